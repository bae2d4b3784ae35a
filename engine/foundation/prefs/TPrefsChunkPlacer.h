#pragma once

// The second step of reading the chunk form of the player file (TPrefsChunkReader): puts
// each value of the scanned pieces (TPrefsScan) under its section and user, and lists
// what the damage cost.
//
// Values are never placed under a player they may not belong to: when a damaged span may
// have held "USER" chunks, the values after it are placed only when the next "USER"
// chunk's index, or the end marker's count, tells which player they belong to; otherwise
// they are left out and listed (TPrefsLoss::shown), so a caller can name whose they were.
// A "USER" chunk of a user already read in the section (a part of the file repeated) is
// read on only when the end marker proves no chunk is missing, so that it cannot begin
// another installation's part whose install key chunk was lost: then the values after it
// are compared with those read (a differing one is left out and listed, the first kept)
// and the users after it are read; otherwise the rest is left out.
//
// Placing visits each piece a bounded number of times (the look-aheads after damage
// remember where they stopped) and copies each plain text at most twice, so its work is
// paid for by what the scan charged for the pieces. Past kMostLosses losses, or once the
// store holds TPrefsFormat::kMostItems sections, entries and values, the rest of the file
// is left out, so the memory a read takes is bounded too. It hears the stop request as
// the scan does.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/prefs/TPrefsFormat.h"
#include "engine/foundation/prefs/TPrefsPieces.h"

#include <cstddef>
#include <vector>

class TPrefsDamageLog;
class TWorkAccount;

class TPrefsChunkPlacer
{
public:
    static constexpr size_t kMostLosses = 4096;

    struct TPlaced
    {
        // The leading install key was read: what follows it was placed.
        bool read = false;
        // Damage met that cost nothing.
        bool repaired = false;
        // A stop was asked for while placing: what was placed is part of the file only.
        bool stopped = false;
        // The first install key, lower case.
        TString leadingKey;
    };

    // Everything given stays the caller's and must outlive the placer.
    TPrefsChunkPlacer(const TPrefsScan& scan, size_t fileSize, TPrefsSections& sections,
                      std::vector<TPrefsLoss>& losses, TWorkAccount& account, TPrefsDamageLog& log);

    TPlaced Place();

private:
    // What placing a piece came to.
    enum class TStep
    {
        kGoOn,
        kRepaired, // damage met that cost nothing
        kEnd,      // reading ends here
    };
    // Where placing stands.
    struct TPlace
    {
        TString section;
        // The section's entries, once looked up (a section's name may be long).
        TPrefsSection* entries = nullptr;
        size_t entry = 0;
        TString lastKey;
        // The highest "USER" index read in this section, -1 before any.
        long lastUser = -1;
        // The values that follow repeat the entry's (a "USER" chunk came again).
        bool repeated = false;
    };
    // Where the last look for the key after a piece stopped (NextKey).
    struct TKeyLook
    {
        size_t from = size_t(-1);
        size_t stop = 0;
        TString key;
    };

    // The index of the leading install key's piece, or npos (logged).
    size_t LeadingPiece() const;
    // Places the pieces from index on; false when reading ended before the last.
    bool PlaceFrom(size_t index, TPlace& place, TPlaced& placed);
    // Why the rest is to be left out, a limit being passed; null while none is.
    const char* LimitPassed() const;
    void PlaceTail(const TPlace& place);

    TStep PlaceChunk(const TPrefsPiece& piece, TPlace& place);
    TStep PlaceInstall(const TPrefsPiece& piece, TPlace& place);
    TStep PlaceUser(const TPrefsPiece& piece, TPlace& place);
    TStep PlaceRepeatedUser(const TPrefsPiece& piece, TPlace& place, long index);
    TStep PlacePair(const TPrefsPiece& piece, TPlace& place);
    TStep PlaceRepeatedPair(TPlace& place, const TString& key, TPrefsValue value, size_t at);

    // The damaged piece at index; may leave out the pieces after it (index then moves
    // past them).
    TStep PlaceDamage(TPlace& place, size_t& index);
    TStep PlaceDamagedValue(const TPlace& place, size_t index);
    TStep PlaceDamagedUser(const TPrefsPiece& piece, TPlace& place);
    TStep PlaceUnknown(TPlace& place, size_t& index);
    // An unknown span whose values after it are known to be entry after's.
    TStep PlaceKnownSpan(TPlace& place, size_t index, TPrefsLoss loss, long after);

    // The entry the values after a span of unknown content at index belong to (-1: none
    // yet in the section; kUntold: it cannot be told).
    long EntryAfter(size_t index, const TPlace& place);
    // The same when no user chunk follows the span in its section: from the end marker.
    long EntryByEndMarker(size_t index, const TPlace& place, bool anotherUser) const;
    // The key of the first value after index before any user or section chunk, or "".
    TString NextKey(size_t index);
    // Leaves out the values after index up to the next user, section or end; they are
    // listed in loss.
    void LeaveOut(size_t& index, TPrefsLoss& loss);
    // Whether a repeated "USER" chunk cannot begin a part whose install key was lost: the
    // end marker, read whole, counts fewer chunks than were read, and no span of unknown
    // content or damaged "USER" chunk leaves the users' order in doubt.
    bool RepeatsAreSafe() const;

    // A loss of values of the current user after the last key, for the piece's span.
    TPrefsLoss LossAt(const TPlace& place, const TPrefsPiece& piece) const;
    TString KeyOf(const TPrefsPiece& piece) const;
    // A whole "USER" chunk's entry index, -1 when it holds none the file may have.
    long UserIndexOf(const TPrefsPiece& piece) const;
    void Lose(TPrefsLoss loss, const char* why, size_t at);
    void LoseRest(const TPlace& place, const char* why, size_t at);
    // Every value of users from to through (losses kValues), the last one's before
    // lastBefore.
    void LoseUsers(const TString& section, int from, int through, const TString& lastBefore,
                   const char* why, size_t at);
    // The section's entries, grown to hold the current entry.
    TPrefsSection& SectionOf(TPlace& place);
    // A loss in words, for the log.
    static TString Words(const TPrefsLoss& loss);
    // " with keys after \"a\" and before \"b\"", each side said only when it has a key.
    static TString KeyRange(const TPrefsLoss& loss);

    const TPrefsScan& mScan;
    size_t mSize;
    TPrefsSections& mSections;
    std::vector<TPrefsLoss>& mLosses;
    TWorkAccount& mAccount;
    TPrefsDamageLog& mLog;
    TKeyLook mKeyLook;
    // Sections, entries and values the store holds.
    size_t mItems = 0;
};
