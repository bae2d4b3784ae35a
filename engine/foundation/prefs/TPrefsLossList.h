#pragma once

// The losses a read of the player file lists (TPrefsLoss), each said in one log line as it
// is listed (TPrefsDamageLog: the first ones in full, then a count). At most kMostLosses
// are listed; the reader leaves the rest of the file out once they are (IsFull).
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/prefs/TPrefsFormat.h"

#include <cstddef>
#include <vector>

class TPrefsDamageLog;

class TPrefsLossList
{
public:
    static constexpr size_t kMostLosses = 4096;

    // log stays the caller's and must outlive the list.
    explicit TPrefsLossList(TPrefsDamageLog& log) : mLog(log) {}

    // Lists loss, logged as "<why> at byte <at>; lost <what>" (not logged when why is null:
    // the caller said it).
    void Lose(TPrefsLoss loss, const char* why, size_t at);
    // Every value of users from to through (losses kValues), the last one's before
    // lastBefore.
    void LoseUsers(const TString& section, int from, int through, const TString& lastBefore,
                   const char* why, size_t at);
    bool IsFull() const { return mLosses.size() >= kMostLosses; }
    bool IsEmpty() const { return mLosses.empty(); }
    std::vector<TPrefsLoss> Take() { return std::move(mLosses); }

    // A loss in words, for the log.
    static TString Words(const TPrefsLoss& loss);

private:
    // " with keys after \"a\" and before \"b\"", each side said only when it has a key.
    static TString KeyRange(const TPrefsLoss& loss);

    TPrefsDamageLog& mLog;
    std::vector<TPrefsLoss> mLosses;
};
