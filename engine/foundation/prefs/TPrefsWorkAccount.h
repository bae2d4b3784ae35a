#pragma once

// The one account a read of the player file pays all its work from, so the work is
// bounded whatever the file's bytes:
//
//     work <= kFactor * size + kAllowance        (size: the bytes read, 64 MiB at most)
//
// Every byte deciphered, checksummed or looked at for the start of a chunk is charged
// before it is touched, and so is a fixed sum for each chunk header examined
// (kHeaderLook) and for each piece of the file kept for placing (kPiece: placing visits
// a piece a bounded number of times). Work the account cannot pay for is not done: the
// reader then ends there and the rest of the file counts as lost. A whole file costs
// about three units a byte (looked at, deciphered, checksummed), so what damage may cost
// beyond that, the search for the next whole chunk above all, is the rest of the limit.
//
// The account also hears the stop request (TStopRequest, a SIGTERM or SIGINT): it looks
// once every kStopLookEvery units, and from a stop on it pays for nothing.
// Main thread only.

#include <cstddef>

class TPrefsWorkAccount
{
public:
    static constexpr size_t kFactor = 8;
    static constexpr size_t kAllowance = size_t(64) << 10;
    static constexpr size_t kHeaderLook = 8;
    static constexpr size_t kPiece = 16;
    static constexpr size_t kStopLookEvery = size_t(64) << 10;

    explicit TPrefsWorkAccount(size_t fileSize) : mLimit(LimitFor(fileSize)) {}

    static constexpr size_t LimitFor(size_t fileSize) { return kFactor * fileSize + kAllowance; }

    // Pays for n units of work about to be done. False, paying nothing, when they would
    // pass the limit or a stop was asked for; from then on it pays for nothing.
    bool Charge(size_t n)
    {
        if (mClosed || n > mLimit - mSpent || (mSpent >= mNextStopLook && !LookForStop()))
            return Close();
        mSpent += n;
        return true;
    }

    // Whether a stop was asked for, looking now (work paid for before, such as placing
    // the pieces, asks this now and then); from a stop on the account pays for nothing.
    bool IsStopAsked();

    size_t Spent() const { return mSpent; }
    size_t Limit() const { return mLimit; }
    // It refused work: IsStopped tells whether a stop was the reason, else the limit was.
    bool IsClosed() const { return mClosed; }
    bool IsStopped() const { return mStopped; }

private:
    // False when a stop was asked for.
    bool LookForStop();
    bool Close();

    size_t mLimit;
    size_t mSpent = 0;
    size_t mNextStopLook = 0;
    bool mClosed = false;
    bool mStopped = false;
};
