#pragma once

// The command a level selector gives the button of a level whose introduction has not
// been seen: it opens the story window (wndstoryactivity.lua), runs the level's story
// script in the window script, hands the minigame to play after the story to the level
// selector, and clears the current player's newly unlocked level.
//
// The level selector is reached through PendingMinigameTarget, which it implements; it
// outlives the buttons it gives this action to (they are its children). Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/widgets/YoltButtonAction.h"

namespace YOLT::Core {

// Whoever starts the minigame a story leads into (the level selector).
class PendingMinigameTarget
{
public:
    virtual ~PendingMinigameTarget() = default;
    virtual void SetPendingMinigame(const TString& name) = 0;
};

class LevelButtonOverrideAction final : public YoltButton::Action
{
public:
    static constexpr const char* kStoryWindow = "wndstoryactivity.lua";

    explicit LevelButtonOverrideAction(const TString& storyScript);

    // Not owned; null leaves the minigame with nobody.
    void SetTarget(PendingMinigameTarget* target) { mTarget = target; }
    void SetMinigame(const TString& name) { mMinigame = name; }

    // The story, when the story window opened; then, in every case, the player's newly
    // unlocked level becomes 0 (while a game object exists).
    void Execute(YoltButton& button) override;

private:
    PendingMinigameTarget* mTarget = nullptr;
    TString mMinigame;
    TString mStoryScript;
};

} // namespace YOLT::Core
