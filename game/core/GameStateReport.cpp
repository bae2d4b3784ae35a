#include "game/core/GameStateReport.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TButton.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/game/BaseGame.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndStoryActivity.h"
#include "game/core/windows/WndTransition.h"

#include <cstdlib>
#include <cstring>

namespace YOLT::Core {

namespace {

std::FILE* AskedOutput()
{
    const char* value = std::getenv(GameStateReport::kVariable);
    return value != nullptr && std::strcmp(value, "1") == 0 ? stdout : nullptr;
}

const char* PhaseOf(const BaseActivity& activity)
{
    const auto* minigame = KindCast<BaseMiniGame>(&activity);
    if (minigame == nullptr)
        return "running";
    switch (minigame->GetPhase()) {
    case ActivityPhase::EntryStory:
    case ActivityPhase::Ready:
        return "start";
    case ActivityPhase::Tutorial:
        return minigame->IsTutorialRunning() ? "tutorial" : "start";
    case ActivityPhase::Playing:
        return "play";
    case ActivityPhase::TimeUp:
    case ActivityPhase::LastGuests:
        return "timeup";
    case ActivityPhase::Results:
    case ActivityPhase::ExitStory:
    case ActivityPhase::Done:
        return "results";
    }
    return "start";
}

void AppendActivity(std::string& line)
{
    BaseGame* game = BaseGame::Instance();
    auto* activity =
        game != nullptr ? dynamic_cast<BaseActivity*>(game->GetCurrentActivity()) : nullptr;
    if (activity == nullptr) {
        line += " activity=- phase=- clock=-";
        return;
    }
    line += " activity=";
    line += activity->GetClassName();
    line += " phase=";
    line += PhaseOf(*activity);
    line += " clock=" + std::to_string(activity->GetRemaining());
}

void AppendButtons(const TWindow& window, std::string& line)
{
    for (const std::unique_ptr<TWindow>& child : window.GetChildren()) {
        if (!child->IsShown())
            continue;
        const bool button =
            child->IsKindOf(TButton::ClassId()) || child->IsKindOf(YoltButton::ClassId());
        if (button && child->GetName().Length() > 0) {
            const TRect rect = child->GetScreenRect();
            line += " button:";
            line += child->GetName().CStr();
            line += "=" + std::to_string((rect.left + rect.right) / 2) + "," +
                    std::to_string((rect.top + rect.bottom) / 2);
        }
        AppendButtons(*child, line);
    }
}

} // namespace

GameStateReport::GameStateReport() : mOut(AskedOutput()) {}

void GameStateReport::Update()
{
    if (mOut == nullptr)
        return;
    std::string line = Describe();
    if (line == mLast)
        return;
    std::fprintf(mOut, "%s\n", line.c_str());
    std::fflush(mOut);
    mLast = std::move(line);
}

std::string GameStateReport::Describe()
{
    TWindowManager* windows = GetWindowManager();
    TModalWindow* top = windows != nullptr ? windows->GetTopModal() : nullptr;
    std::string line = "state top=";
    line += top != nullptr && top->GetName().Length() > 0 ? top->GetName().CStr() : "-";
    AppendActivity(line);
    const WndStoryActivity* story = WndStoryActivity::GetOpen();
    line += " page=";
    line += story != nullptr ? std::to_string(story->GetCurrentPage()) : "-";
    line += WndTransition::IsTransitionActive() ? " fade=1" : " fade=0";
    if (top != nullptr)
        AppendButtons(*top, line);
    return line;
}

} // namespace YOLT::Core
