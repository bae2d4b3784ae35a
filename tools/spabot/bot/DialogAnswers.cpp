/*
 * Answers the modal dialogs that cover the game. FindAnswer takes the first shown button among the
 * tutorial's start or skip, its done, and the story's finish on the top modal, and finds none
 * while the game window is on top. Answer waits kReadMs after a new dialog appears before it
 * clicks, counts each click, and forgets the dialog when no answer shows.
 */
#include "tools/spabot/bot/DialogAnswers.h"

#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindow.h"
#include "tools/spabot/bot/SpaSession.h"

namespace YOLT::Velmora {

namespace {

constexpr const char* kStoryFinish = "btnFinish";
constexpr const char* kTutorialStart = "btnStart";
constexpr const char* kTutorialSkip = "btnSkip";
constexpr const char* kTutorialDone = "btnDone";

} // namespace

TWindow* DialogAnswers::FindAnswer() const
{
    if (SpaSession::IsGameOnTop())
        return nullptr;
    for (const char* name :
         {mSkipTutorial ? kTutorialSkip : kTutorialStart, kTutorialDone, kStoryFinish}) {
        if (TWindow* button = SpaSession::FindShownOnTop(name))
            return button;
    }
    return nullptr;
}

bool DialogAnswers::Answer(int64_t nowMs)
{
    TWindow* button = FindAnswer();
    if (button == nullptr) {
        mSeen.Reset();
        return false;
    }
    TModalWindow* dialog = SpaSession::GetTopModal();
    // A different top modal restarts the reading wait, and the same one keeps its first-seen time.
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
