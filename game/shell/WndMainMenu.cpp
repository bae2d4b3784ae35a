#include "game/shell/WndMainMenu.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/Settings.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/TDraw2dScope.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/graphics/text/EscapeMarkup.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltText.h"
#include "game/shell/ShellReport.h"

#include <algorithm>

namespace YOLT::Velmora {

namespace {

constexpr const char* kQueueNameRequest =
    "tempFunction = function()\tDoModal('scripts/windows/dialogs/requestname.lua');end;"
    "table.insert(gCommandQueue, tempFunction);";
constexpr const char* kQueuePlayerFileNotice =
    "table.insert(gCommandQueue, function() "
    "DoModal('scripts/windows/wndplayerfilenotice.lua') end);";
constexpr const char* kQueuePlayers = "table.insert(gCommandQueue, function() "
                                      "DoModal('scripts/windows/dialogs/changeplayer.lua') end);";

} // namespace

WndMainMenu::WndMainMenu()
{
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, mLifeline)
        .Add<&WndMainMenu::SetWelcomeName>("SetWelcomeName");
    for (int i = 1;; ++i) {
        const TString file = TString::Printf(kBubbleFormat, i);
        if (!FileExists(file))
            break;
        auto bubbles = std::make_unique<TLuaParticleSystem>();
        bubbles->Load(file);
        mBubbles.push_back(std::move(bubbles));
    }
}

WndMainMenu::~WndMainMenu() = default;

void WndMainMenu::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    mPace.Apply(*this);
    if (TModalWindow* modal = GetModalParent())
        mPreviousUpdate = static_cast<uint32_t>(modal->GetClock().GetTime());
    if (Core::BaseGame* game = Core::BaseGame::Instance())
        game->GetMusic().SetSound(style.GetString("bgm", TString()));
    Core::UserManager& users = Core::UserManager::Instance();
    // What a damaged or unreadable player file cost is told first, before any name is
    // asked for.
    TScript* script = Core::WindowScript::Get();
    if (users.HasPlayerFileNotice() && script != nullptr)
        script->DoLuaString(kQueuePlayerFileNotice);
    const TString named = GetConfig(kPlayerSetting, TString());
    if (users.UserCount() == 0 && named.Length() > 0) {
        // A scripted run names its player instead of typing the name.
        users.InsertUser(named);
        users.LoadUserData();
    }
    if (users.UserCount() == 0) {
        ShowEndingButton(false);
        if (script != nullptr)
            script->DoLuaString(kQueueNameRequest);
        return;
    }
    // A damaged file that lost the current player leaves none current: who plays is
    // asked before anything is played (and lost, with no record to keep it).
    if (!users.HasCurrentPlayer() && script != nullptr)
        script->DoLuaString(kQueuePlayers);
    SetWelcomeName();
}

bool WndMainMenu::HasSeenEnding()
{
    const std::optional<Core::GameUserData> record = Core::UserManager::Instance().ReadUserData();
    return record && record->GetSublevelState(Core::GameUserData::kLevelCount - 1,
                                              Core::GameUserData::kSublevelCount - 1) >=
                         Core::GameUserData::kPassed;
}

void WndMainMenu::ShowEndingButton(bool shown)
{
    TWindow* button = FindChild(kEndingButton, -1);
    if (button == nullptr)
        return;
    const unsigned int flags = button->GetFlags();
    button->SetFlags(shown ? flags | kShown : flags & ~kShown);
}

void WndMainMenu::SetWelcomeName()
{
    ShowEndingButton(HasSeenEnding());
    auto* label = FindChild<Core::YoltText>("lblWelcome");
    if (label == nullptr)
        return;
    // Nobody to greet while no player is current (the last one was deleted).
    const TString player = Core::UserManager::Instance().GetCurrentUser();
    label->SetText(player.Length() == 0
                       ? TString()
                       : TString::Printf("%s %s", TPlatform::LocalText("welcomeplayer").CStr(),
                                         EscapeMarkup(player).CStr()));
    ReportWelcome(player);
}

void WndMainMenu::ReportWelcome(const TString& player)
{
    if (player.Length() == 0) {
        ShellReport::Say("menu: no player");
        return;
    }
    const std::optional<Core::GameUserData> record = Core::UserManager::Instance().ReadUserData();
    int won = 0;
    for (int level = 0; record && level < Core::GameUserData::kLevelCount; ++level)
        for (int day = 0; day < Core::GameUserData::kSublevelCount; ++day)
            won += record->GetSublevelState(level, day) >= Core::GameUserData::kPassed ? 1 : 0;
    ShellReport::Say(TString::Printf("menu: welcome %s: %d days won, money %.0f", player.CStr(),
                                     won, record ? static_cast<double>(record->GetMoney()) : 0.0));
}

void WndMainMenu::Draw()
{
    TDraw2dScope scope;
    if (!scope.HasBegun())
        return;
    for (const auto& bubbles : mBubbles)
        bubbles->Draw(TVec3(0.0f, 0.0f, 0.0f));
}

bool WndMainMenu::Update()
{
    TModalWindow* modal = GetModalParent();
    const uint32_t now = modal != nullptr ? static_cast<uint32_t>(modal->GetClock().GetTime()) : 0;
    // A clock that went back (a new modal clock) counts as no time passed.
    mUnstepped += now >= mPreviousUpdate ? now - mPreviousUpdate : 0;
    mPreviousUpdate = now;
    mPace.Apply(*this);
    if (mUnstepped < static_cast<uint32_t>(kPeriodMs))
        return true;
    // The bubbles move by whole periods, all that passed, so they rise at the same pace
    // however often the window is updated; at the rest pace one step covers a frame's.
    while (mUnstepped >= static_cast<uint32_t>(kPeriodMs)) {
        const uint32_t step =
            std::min(mUnstepped / kPeriodMs * kPeriodMs, static_cast<uint32_t>(kMostStepMs));
        for (const auto& bubbles : mBubbles)
            bubbles->Update(static_cast<int>(step));
        mUnstepped -= step;
    }
    if (TWindowManager* windows = GetWindowManager())
        windows->Invalidate();
    return true;
}

} // namespace YOLT::Velmora
