/*
 * Looks at the stop request and closes the account. Close returns false so Charge can refuse by
 * returning it. A stop that IsStopAsked sees closes the account too.
 */
#include "engine/foundation/prefs/TPrefsWorkAccount.h"

#include "engine/platform/TStopRequest.h"

bool TPrefsWorkAccount::LookForStop()
{
    mNextStopLook = mSpent + kStopLookEvery;
    mStopped = TStopRequest::IsRequested();
    return !mStopped;
}

bool TPrefsWorkAccount::IsStopAsked()
{
    if (!mStopped && !LookForStop())
        Close();
    return mStopped;
}

bool TPrefsWorkAccount::Close()
{
    mClosed = true;
    return false;
}
