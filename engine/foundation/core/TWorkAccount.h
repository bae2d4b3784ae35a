#pragma once

// The one account a piece of bounded work pays from, so that the work stays within a
// bound fixed from its input's size before it starts, whatever the input holds:
//
//     Spent() <= Limit() = rate.perByte * inputBytes + rate.allowance      (TWorkRate)
//
// A unit is about one byte read, deciphered, decoded or made: a user's rate says what its
// input may cost a byte, and its header says what each step charges. Every step charges
// its units before it does the work: Charge for a step that is done whole or not at all,
// ChargeUpTo for one that can do part of it (a read gets what is left); a step that did
// less than it paid for may Refund the rest, so that Spent() tells the work done. The
// first charge the account cannot pay in full closes it: from then on it pays for nothing,
// so the work ends there, and the user refuses its input with one line. A refusal is the
// input's doing, never a fault of the program.
//
// The account hears the stop request (TStopRequest: SIGTERM, SIGINT): it looks once every
// kStopLookEvery units, before the first unit too, and a stop closes it as the bound does
// (IsStopped tells which). Work paid for at once and done later asks IsStopAsked now and
// then.
//
// An account made without an input (the default) has no bound: it pays for everything,
// counts nothing and hears no stop. It is for the same steps run where their work is
// bounded otherwise (the engine's own content, a sound decoding as it plays).
//
// One piece of work's, on one thread. An account without a bound changes nothing when it
// pays, so steps on other threads may pay from it.

#include <cstddef>
#include <cstdint>

// What a piece of work may cost: perByte units for each byte of its input, and a fixed
// allowance for what does not grow with the input.
struct TWorkRate
{
    size_t perByte;
    size_t allowance;

    // The bound of an input of inputBytes (the largest size_t when that does not fit).
    constexpr size_t LimitFor(size_t inputBytes) const
    {
        if (perByte != 0 && inputBytes > (SIZE_MAX - allowance) / perByte)
            return SIZE_MAX;
        return perByte * inputBytes + allowance;
    }
};

class TWorkAccount
{
public:
    static constexpr size_t kStopLookEvery = size_t(64) << 10;

    // Without a bound: pays for everything and hears no stop.
    TWorkAccount() = default;
    // The bound of an input of inputBytes at rate.
    TWorkAccount(size_t inputBytes, TWorkRate rate)
        : mBounded(true), mLimit(rate.LimitFor(inputBytes))
    {
    }

    // Pays for units of work about to be done. False, paying nothing, when they would pass
    // the limit or a stop was asked for: the account is then closed.
    bool Charge(size_t units)
    {
        if (!mBounded)
            return true;
        if (mClosed || units > mLimit - mSpent || !HearsNoStop())
            return Close();
        mSpent += units;
        return true;
    }
    // Pays for up to wanted units of a step that can do part of its work, and returns what
    // it paid: all of wanted, or what is left, closing the account when that is less (0
    // once it is closed). The step does no more than it was paid for.
    size_t ChargeUpTo(size_t wanted);
    // Gives back units paid for and not used (a read that met its input's end). A closed
    // account stays closed.
    void Refund(size_t units);

    // Whether a stop was asked for, looking now; a stop closes the account.
    bool IsStopAsked();

    // The account has a bound (it was made from an input).
    bool IsBounded() const { return mBounded; }
    size_t Spent() const { return mSpent; }
    size_t Limit() const { return mLimit; }
    // It refused work, and pays for nothing more: IsStopped tells whether a stop was the
    // reason, else the limit was.
    bool IsClosed() const { return mClosed; }
    bool IsStopped() const { return mStopped; }

private:
    // False, the account closed, when the look that is due finds a stop.
    bool HearsNoStop() { return mSpent < mNextStopLook || LookForStop(); }
    bool LookForStop();
    // Closes the account; false, for the refusing caller to return.
    bool Close();

    bool mBounded = false;
    size_t mLimit = SIZE_MAX;
    size_t mSpent = 0;
    size_t mNextStopLook = 0;
    bool mClosed = false;
    bool mStopped = false;
};
