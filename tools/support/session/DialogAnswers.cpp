/*
 * Presses the one button that carries an activity on when a dialog stands over the game window,
 * after the dialog has shown for kReadMs of game time. FindAnswer picks the button; Answer times
 * each dialog through mSeen and mSeenAtMs.
 */
#include "tools/support/session/DialogAnswers.h"

#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindow.h"
#include "tools/support/session/GameSession.h"

namespace YOLT::Velmora {

namespace {

constexpr const char* kStoryFinish = "btnFinish";
constexpr const char* kTutorialStart = "btnStart";
constexpr const char* kTutorialSkip = "btnSkip";
constexpr const char* kTutorialDone = "btnDone";

} // namespace

TWindow* DialogAnswers::FindAnswer() const
{
    if (GameSession::IsGameOnTop())
        return nullptr;
    // The first shown button in this order wins.
    for (const char* name :
         {mSkipTutorial ? kTutorialSkip : kTutorialStart, kTutorialDone, kStoryFinish}) {
        if (TWindow* button = GameSession::FindShownOnTop(name))
            return button;
    }
    return nullptr;
}

bool DialogAnswers::Answer(int64_t nowMs)
{
    TWindow* button = FindAnswer();
    if (button == nullptr) {
        // Forgetting the dialog gives the next one its full read time.
        mSeen.Reset();
        return false;
    }
    TModalWindow* dialog = GameSession::GetTopModal();
    // A new top modal window restarts the timer: seen at 1000 ms, it is pressed at 1400 ms or
    // later.
    if (dialog != mSeen.Get()) {
        mSeen = TWindowRef(dialog);
        mSeenAtMs = nowMs;
    }
    if (nowMs - mSeenAtMs < kReadMs)
        return true;
    mSession.Click(*button);
    ++mAnswered;
    // A dialog that stays (a button that did not close it) is pressed again after a while.
    mSeenAtMs = nowMs;
    return true;
}

} // namespace YOLT::Velmora
