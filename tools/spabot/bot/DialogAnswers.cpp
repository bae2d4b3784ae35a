#include "tools/spabot/bot/DialogAnswers.h"

#include "engine/ui/window/TModalWindow.h"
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
    TModalWindow* top = SpaSession::GetTopModal();
    if (top == nullptr || SpaSession::IsGameOnTop())
        return nullptr;
    for (const char* name :
         {mSkipTutorial ? kTutorialSkip : kTutorialStart, kTutorialDone, kStoryFinish}) {
        TWindow* button = top->FindChild(name);
        if (button != nullptr && button->IsShown())
            return button;
    }
    return nullptr;
}

bool DialogAnswers::Answer(int64_t nowMs)
{
    TWindow* button = FindAnswer();
    if (button == nullptr) {
        mSeen = nullptr;
        return false;
    }
    const TWindow* dialog = SpaSession::GetTopModal();
    if (dialog != mSeen) {
        mSeen = dialog;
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
