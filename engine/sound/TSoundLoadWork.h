#pragma once

// The work one sound's load may do, bounded by construction: at most kWorkPerByte times
// the file's bytes plus kBaseWork units, a unit being about one byte read or decoded.
// Every step of a load pays for itself before it works, out of this one account: the page
// scan and the copy into memory for each byte they read, the decoder's data source for
// each byte it hands over and each seek (OggMeteredSource), the decoding for each byte of
// sound it may give and each call. A step the account cannot pay for in full gets what
// is left (a read meets an end, a seek fails) and leaves the account spent; the load that
// spent it is refused with one line (TSoundData::kWorkLog).
//
// Outside a load (before Begin, after End) nothing is counted and every step is paid: a
// playback's decoding is bounded by its buffer, not by this account.
//
// The bound: a file of whole pages is read by the scan and copied once, then read by the
// decoder about once more (the game's music takes 2 to 4 times its bytes, a short effect
// decoded whole its bytes and its sound); the decoder's search for the links of a chain
// reads some 15 to 20 times the file (a chain of 300 links, 19 times). What a load
// decodes is at most 32 MiB (a sound whose length cannot be told) or 2.1 s (one decoded
// whole), which kBaseWork covers; kWorkPerByte covers the reading with room to spare.
// A file full of false pages (capture patterns whose checksums fail, each checked over
// the body its header claims) costs thousands of times its bytes to search, and is
// refused: 4 MB of them in 0.1 s, where the search alone took 6 s.
//
// One sound's, on the main thread during its load.

#include <cstdint>

class TSoundLoadWork
{
public:
    static constexpr int64_t kWorkPerByte = 32;
    static constexpr int64_t kBaseWork = int64_t{40} << 20;
    // A call to the decoder, or a seek: work beyond the bytes it moves.
    static constexpr int64_t kStepWork = 64;

    // The most a load of a file of fileBytes bytes may do.
    static constexpr int64_t Bound(int64_t fileBytes)
    {
        return kWorkPerByte * (fileBytes > 0 ? fileBytes : 0) + kBaseWork;
    }

    // A load of a file of fileBytes bytes starts: the account holds Bound(fileBytes).
    void Begin(int64_t fileBytes);
    // The load ended: nothing is counted any more (the account's figures stay).
    void End();

    // Pays units for a step; false, with nothing paid and the account spent, when they
    // are more than is left.
    bool Charge(int64_t units);
    // What is left for a step that takes up to wanted units (all of it outside a load);
    // the account is spent when that is less than wanted. Nothing is paid: the step pays
    // what it did with Charge.
    int64_t Allow(int64_t wanted);

    // The load ran out of work: some step was cut short or not done.
    bool IsSpent() const { return mSpent; }
    // The units the load paid for.
    int64_t GetUsed() const { return mUsed; }
    int64_t GetBudget() const { return mBudget; }

private:
    bool mCounting = false;
    bool mSpent = false;
    int64_t mBudget = 0;
    int64_t mUsed = 0;
};
