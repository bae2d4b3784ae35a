/*
 * Pays, refuses and refunds the units of a bounded TWorkAccount, and closes it at the first
 * shortfall or heard stop.
 */
#include "engine/foundation/core/TWorkAccount.h"

#include "engine/platform/TStopRequest.h"

size_t TWorkAccount::ChargeUpTo(size_t wanted)
{
    if (!mBounded)
        return wanted;
    if (mClosed || !HearsNoStop()) {
        Close();
        return 0;
    }
    // Spent never passes the limit, so this cannot wrap: with a limit of 100, 90 spent and 25
    // wanted, it pays 10 and closes.
    const size_t left = mLimit - mSpent;
    const size_t paid = wanted < left ? wanted : left;
    mSpent += paid;
    if (paid < wanted)
        Close();
    return paid;
}

void TWorkAccount::Refund(size_t units)
{
    mSpent -= units < mSpent ? units : mSpent;
}

bool TWorkAccount::IsStopAsked()
{
    if (mBounded && !mStopped && !LookForStop())
        Close();
    return mStopped;
}

bool TWorkAccount::LookForStop()
{
    mNextStopLook = mSpent + kStopLookEvery;
    mStopped = TStopRequest::IsRequested();
    return !mStopped;
}

bool TWorkAccount::Close()
{
    mClosed = true;
    return false;
}
