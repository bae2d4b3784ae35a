/*
 * Builds the state line the header describes and prints it when it changes. Describe splits the
 * line into a head (top modal, activity, page, fade, display) and a tail (buttons and named
 * texts), so that Update can put the frame number between the two. Update compares both parts with
 * those printed last. On a change it prints the line with frame "-" and asks for a redraw. Once
 * the window manager's frame count has passed the count at the change, it prints the line again
 * with that count. The environment is read once, at construction; without an output stream Update
 * does nothing.
 */
#include "game/core/GameStateReport.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TButton.h"
#include "engine/ui/widgets/TSlider.h"
#include "engine/ui/window/TLabelWindow.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/display/DisplaySettings.h"
#include "game/core/game/BaseGame.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/widgets/YoltText.h"
#include "game/core/windows/WndStoryActivity.h"
#include "game/core/windows/WndTransition.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace YOLT::Core {

namespace {

std::FILE* AskedOutput()
{
    // Only the exact value "1" turns the report on, and it goes to the standard output; any other
    // value, or none, leaves it off.
    const char* value = std::getenv(GameStateReport::kVariable);
    return value != nullptr && std::strcmp(value, "1") == 0 ? stdout : nullptr;
}

// The window names the environment asks the texts of.
std::vector<std::string> AskedTexts()
{
    std::vector<std::string> names;
    const char* value = std::getenv(GameStateReport::kTextsVariable);
    std::string name;
    // The walk goes up to and including the terminating null, so the last name is flushed too; an
    // unset variable reads as empty and gives no names.
    for (const char* at = value != nullptr ? value : "";; ++at) {
        if (*at != '\0' && *at != ' ' && *at != ',') {
            name += *at;
            continue;
        }
        // Runs of separators give empty names, which are dropped: "a, b" gives "a" and "b".
        if (!name.empty())
            names.push_back(std::move(name));
        // The moved-from string is cleared so that the next name starts empty.
        name.clear();
        if (*at == '\0')
            return names;
    }
}

// Any activity that is not a minigame reads as "running"; a minigame's tutorial phase reads as
// "start" until its tutorial actually runs.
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
    // A phase outside the cases above reads as "start".
    return "start";
}

void AppendActivity(std::string& line)
{
    BaseGame* game = BaseGame::Instance();
    // With no game, or a current activity that is not a BaseActivity, all three fields read "-".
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

void AppendDisplay(std::string& line)
{
    TPlatform* platform = TPlatform::GetInstance();
    // Asks the platform for the mode it actually runs in rather than the one asked for; without a
    // platform the display reads "window".
    line += platform != nullptr && platform->IsFullScreen() ? " display=full" : " display=window";
    line += " switches=" + std::to_string(DisplaySettings::Instance().GetSwitchCount());
}

// ":over", ":down" and ":on" as the button shows them.
std::string LookOf(TWindow& button)
{
    std::string look;
    // For engine buttons, Down and Pressed both show as ":down", and a toggled button adds ":on"
    // after that, as in ":over:on". Game buttons give ":down" before ":over" and never ":on".
    if (auto* engineButton = KindCast<TButton>(&button)) {
        const TButton::State state = engineButton->GetState();
        if (state == TButton::State::Over)
            look = ":over";
        else if (state == TButton::State::Down || state == TButton::State::Pressed)
            look = ":down";
        if (engineButton->GetToggleState())
            look += ":on";
    } else if (auto* gameButton = KindCast<YoltButton>(&button)) {
        if (gameButton->IsPressed())
            look = ":down";
        else if (gameButton->IsOver())
            look = ":over";
    }
    return look;
}

void AppendButtons(const TWindow& window, std::string& line)
{
    // Depth-first, in child order. A hidden child is skipped together with its whole subtree,
    // because the check comes before the recursion; an unnamed button is not listed, but its
    // children are still searched.
    for (const std::unique_ptr<TWindow>& child : window.GetChildren()) {
        if (!child->IsShown())
            continue;
        const bool button =
            child->IsKindOf(TButton::ClassId()) || child->IsKindOf(YoltButton::ClassId());
        if (button && child->GetName().Length() > 0) {
            const TRect rect = child->GetScreenRect();
            line += " button:";
            line += child->GetName().CStr();
            // The middle is the integer mean of the edges: left 100 and right 151 give x 125.
            line += "=" + std::to_string((rect.left + rect.right) / 2) + "," +
                    std::to_string((rect.top + rect.bottom) / 2) + LookOf(*child);
        }
        AppendButtons(*child, line);
    }
}

// The text between quotes, with '"' and '\' escaped and line ends as "\n".
std::string Quoted(const char* text)
{
    std::string quoted = "\"";
    // Only '"', '\' and line ends are changed: He said "hi" becomes "He said \"hi\"".
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at == '"' || *at == '\\')
            quoted += '\\';
        if (*at == '\n')
            quoted += "\\n";
        else
            quoted += *at;
    }
    return quoted + "\"";
}

// The window of that name nearest the top: in the top modal window, then in each modal
// below it.
TWindow* FindFromTop(TModalWindow& top, const std::string& name)
{
    // Climbs GetParent from the top modal up to the root; the first level whose FindChild returns
    // a window wins.
    for (TWindow* level = &top; level != nullptr; level = level->GetParent()) {
        if (TWindow* found = level->FindChild(TString(name.c_str())))
            return found;
    }
    return nullptr;
}

void AppendTexts(TModalWindow& top, const std::vector<std::string>& names, std::string& line)
{
    for (const std::string& name : names) {
        TWindow* window = FindFromTop(top, name);
        // A name that was not found matches none of the kinds below and adds nothing.
        if (auto* slider = KindCast<TSlider>(window)) {
            char value[32];
            // Two decimals: a value of 0.5 prints as "0.50".
            std::snprintf(value, sizeof value, "%.2f", static_cast<double>(slider->GetValue()));
            line += " value:" + name + "=" + value;
        } else if (auto* labelled = dynamic_cast<TLabelWindow*>(window)) {
            line += " text:" + name + "=" + Quoted(labelled->GetLabel().CStr());
        } else if (auto* typed = KindCast<YoltText>(window)) {
            // What the typewriter shows so far (all of it once it is done).
            const std::string full = typed->GetFullText().CStr();
            line +=
                " text:" + name + "=" +
                Quoted(full.substr(0, std::min<size_t>(typed->GetShown(), full.size())).c_str());
        }
    }
}

} // namespace

// The environment is read here only; later changes to it are not seen.
GameStateReport::GameStateReport() : mOut(AskedOutput()), mTexts(AskedTexts()) {}

void GameStateReport::Update()
{
    if (mOut == nullptr)
        return;
    std::string head;
    std::string tail;
    Describe(mTexts, head, tail);
    TWindowManager* windows = GetWindowManager();
    // Without a window manager the count stays 0.
    const int frames = windows != nullptr ? windows->GetFrameCount() : 0;
    if (head != mHead || tail != mTail) {
        mHead = std::move(head);
        mTail = std::move(tail);
        mFramesAtChange = frames;
        mShown = false;
        Print("-");
        // A frame of this turn may have been drawn before the change; the next one, asked
        // for here, is drawn after it, also where the change itself asks for none.
        if (windows != nullptr)
            windows->Invalidate();
    } else if (!mShown && frames > mFramesAtChange) {
        mShown = true;
        Print(std::to_string(frames));
    }
}

void GameStateReport::Print(const std::string& frame)
{
    // The head, then the frame, then the tail; each tail part brings its own leading space. The
    // flush lets a script reading through a pipe see the line at once.
    std::fprintf(mOut, "%s frame=%s%s\n", mHead.c_str(), frame.c_str(), mTail.c_str());
    std::fflush(mOut);
}

// Head and tail joined without a frame; it is static, so it needs no report object.
std::string GameStateReport::Describe(const std::vector<std::string>& texts)
{
    std::string head;
    std::string tail;
    Describe(texts, head, tail);
    return head + tail;
}

void GameStateReport::Describe(const std::vector<std::string>& texts, std::string& head,
                               std::string& tail)
{
    TWindowManager* windows = GetWindowManager();
    TModalWindow* top = windows != nullptr ? windows->GetTopModal() : nullptr;
    head = "state top=";
    // An unnamed top modal reads as "-", like a missing one.
    head += top != nullptr && top->GetName().Length() > 0 ? top->GetName().CStr() : "-";
    AppendActivity(head);
    const WndStoryActivity* story = WndStoryActivity::GetOpen();
    head += " page=";
    head += story != nullptr ? std::to_string(story->GetCurrentPage()) : "-";
    head += WndTransition::IsTransitionActive() ? " fade=1" : " fade=0";
    AppendDisplay(head);
    // The tail is only appended to below, so it starts empty.
    tail.clear();
    // Without a top modal there are no buttons or texts to list.
    if (top == nullptr)
        return;
    AppendButtons(*top, tail);
    AppendTexts(*top, texts, tail);
}

} // namespace YOLT::Core
