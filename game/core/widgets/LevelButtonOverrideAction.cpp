/*
 * Opens the story window through RunDoModal and runs mStoryScript in the window script it returns,
 * using the platform's asset manager. It then hands mMinigame to the target. The player's newly
 * unlocked level is cleared whether or not the window opened.
 */
#include "game/core/widgets/LevelButtonOverrideAction.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/script/TScript.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ModalWindows.h"

namespace YOLT::Core {

LevelButtonOverrideAction::LevelButtonOverrideAction(const TString& storyScript)
    : mStoryScript(storyScript)
{
}

void LevelButtonOverrideAction::Execute(YoltButton&)
{
    // Null means there was no window manager or no window script, so neither the story nor the
    // minigame handoff happens.
    if (TScript* script = RunDoModal(kStoryWindow)) {
        TPlatform* platform = TPlatform::GetInstance();
        script->RunScript(mStoryScript,
                          platform != nullptr ? &platform->GetAssetManager() : nullptr);
        if (mTarget != nullptr)
            mTarget->SetPendingMinigame(mMinigame);
    }
    if (BaseGame* game = BaseGame::Instance())
        game->GetUserData().SetNewLevel(0);
}

} // namespace YOLT::Core
