/*
 * Collects the losses found while reading a damaged file. Each one is put in a line of the damage
 * log as it is added, until the log is full; after that the log only counts it.
 */
#include "engine/foundation/prefs/TPrefsLossList.h"

#include "engine/foundation/prefs/TPrefsDamageLog.h"

#include <utility>

void TPrefsLossList::Lose(TPrefsLoss loss, const char* why, size_t at)
{
    // A null why neither logs nor counts. Once the log is full, only counting skips building the
    // loss's words.
    if (why != nullptr && mLog.IsFull())
        mLog.Count();
    else if (why != nullptr)
        mLog.Line(
            "%s at byte %zu; lost %s of \"%s\"%s", why, at, Words(loss).CStr(), loss.section.CStr(),
            loss.shown.empty() ? ""
                               : " (the values the damage left readable are kept in the copy)");
    // Stored whether logged or not: the cap of kMostLosses is left for the reader to check through
    // IsFull.
    mLosses.push_back(std::move(loss));
}

void TPrefsLossList::LoseUsers(const TString& section, int from, int through,
                               const TString& lastBefore, const char* why, size_t at)
{
    // Nothing is listed when from is past through.
    for (int user = from; user <= through; ++user) {
        TPrefsLoss loss;
        loss.kind = TPrefsLoss::TKind::kValues;
        loss.section = section;
        loss.user = user;
        // No user has an after bound, and all but the last lose every value. With from 2, through
        // 4 and lastBefore "k", users 2 and 3 lose everything and user 4 loses its keys before
        // "k". Each user is logged as its own line.
        loss.before = user == through ? lastBefore : TString();
        Lose(loss, why, at);
    }
}

TString TPrefsLossList::Words(const TPrefsLoss& loss)
{
    switch (loss.kind) {
    case TPrefsLoss::TKind::kFile:
        return "the whole file";
    case TPrefsLoss::TKind::kValue:
        return TString::Printf("the value \"%s\" of user %d", loss.key.CStr(), loss.user);
    case TPrefsLoss::TKind::kValues:
        return TString::Printf("%s values of user %d%s", loss.atLeastOne ? "one or more" : "any",
                               loss.user, KeyRange(loss).CStr());
    case TPrefsLoss::TKind::kLater:
        return TString::Printf("every user after user %d", loss.user);
    case TPrefsLoss::TKind::kUnplaced:
        // A count of 0 means the number of missing chunks is unknown, not that none are missing.
        return loss.count > 0 ? TString::Printf("%zu chunk%s, which cannot be told", loss.count,
                                                loss.count == 1 ? "" : "s")
                              : TString("one or more chunks of any user, which cannot be told");
    case TPrefsLoss::TKind::kLeftOut:
        return TString::Printf("%zu value%s whose user cannot be told (left out)",
                               loss.shown.size(), loss.shown.size() == 1 ? "" : "s");
    }
    // Reached only for a kind outside the enum.
    return TString();
}

TString TPrefsLossList::KeyRange(const TPrefsLoss& loss)
{
    // An empty bound is the entry's first or last key: it is left unsaid.
    TString range;
    if (loss.after.Length() > 0)
        range += TString::Printf(" with keys after \"%s\"", loss.after.CStr());
    // With after "a" and before "b" this gives ' with keys after "a" and before "b"'. With only
    // before "b" it gives ' with keys before "b"'.
    if (loss.before.Length() > 0)
        range +=
            TString::Printf("%s before \"%s\"", loss.after.Length() == 0 ? " with keys" : " and",
                            loss.before.CStr());
    return range;
}
