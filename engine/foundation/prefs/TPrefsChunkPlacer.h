#pragma once

// The second step of reading the chunk form of the player file (TPrefsChunkReader): puts
// each value of the scanned pieces (TPrefsScan) under its section and user, and lists
// what the damage cost.
//
// No value is ever placed under a player the file does not prove it belongs to:
// - A chunk that carries its owner (TPrefsFormat::kOwnedFlag, every chunk written now)
//   proves it wherever it stands: it is placed under that section (when the file names
//   the section) and entry, whatever came before it. A copy of a value read before
//   repeats nothing; two values for one owner's key keep the one that also stands in its
//   place in the file's order, the other is left out (listed).
// - A chunk without its owner (files written before owners) is placed by the file's
//   order, and only where that order proves it: the values after a "USER" chunk are that
//   user's when they follow each other in key order and the next user chunk is the next
//   user's. A run of values whose keys break that order, that follows a user chunk whose
//   next one skips users, or that stands in a section before any user chunk has no
//   proven owner: it is left out and listed (TPrefsLoss::shown, so a caller can name whose
//   they were), with the users it may have belonged to. When a damaged span may have held
//   "USER" chunks, the values after it are placed only when the next user chunk's index,
//   or the end marker's count, tells whose they are.
// - A part of the file written twice in a row (a run of at most kMostRepeatedPieces whole
//   chunks and its copy) repeats nothing: its copy is passed over. A "USER" chunk of a user
//   already read in the section otherwise (a part of the file repeated further on) is
//   read on only when the end marker proves no chunk is missing: the values after it are
//   compared with those read (one that differs is left out and listed, the one read in
//   its place kept); otherwise the rest is left out.
// - A section begins with no user: its install key chunk says nothing of whose the values
//   after it are. A section entered again goes on from the users read in it. A damaged
//   install key chunk is the section that the owners of the chunks after it name, or,
//   right after a whole leading copy equal to the key the store reads, that key.
// What the end marker counts and the file does not hold is listed as unplaced chunks,
// users whose "USER" chunk alone is missing left out of the count.
//
// Placing visits each piece a bounded number of times (the look-aheads remember where
// they stopped, the look for repeats compares each piece with at most kMostRepeatedPieces
// before it) and copies each plain text at most twice, so its work is paid for by what
// the scan charged for the pieces. Past kMostLosses losses the rest of the file is left
// out, and so it is from the first piece that would make the store hold more than
// TPrefsFormat::kMostItems sections, entries and values (never after it: a store holding
// more would lose the rest when its own file is read again), so the memory a read takes
// is bounded too. It hears the stop request as the scan does.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/prefs/TPrefsFormat.h"
#include "engine/foundation/prefs/TPrefsLossList.h"
#include "engine/foundation/prefs/TPrefsPieces.h"

#include <cstddef>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

class TPrefsDamageLog;
class TWorkAccount;

class TPrefsChunkPlacer
{
public:
    static constexpr size_t kMostLosses = TPrefsLossList::kMostLosses;
    static constexpr size_t kMostRepeatedPieces = 16;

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

    // Everything given stays the caller's and must outlive the placer. installKey is the
    // section the store reads (lower case): a damaged install key chunk right after a
    // whole leading copy of it is taken as it.
    TPrefsChunkPlacer(const TPrefsScan& scan, size_t fileSize, const TString& installKey,
                      TPrefsSections& sections, TPrefsLossList& losses, TWorkAccount& account,
                      TPrefsDamageLog& log);

    TPlaced Place();

private:
    // What placing a piece came to.
    enum class TStep
    {
        kGoOn,
        kRepaired, // damage met that cost nothing
        kEnd,      // reading ends here
    };
    // No user chunk read since the section began: whose the values are is not known.
    static constexpr long kNoEntry = -1;
    // Where placing stands.
    struct TPlace
    {
        TString section;
        // The section's entries, once looked up (a section's name may be long).
        TPrefsSection* entries = nullptr;
        uint32_t tag = 0;
        long entry = kNoEntry;
        TString lastKey;
        // The highest "USER" index read in this section, -1 before any.
        long lastUser = -1;
        // The values that follow repeat the entry's (a "USER" chunk came again).
        bool repeated = false;
        // The run of values that follows was looked at: its order proves its owner.
        bool runProven = false;
    };
    // Where the last look for the key after a piece stopped (NextKey).
    struct TKeyLook
    {
        size_t from = size_t(-1);
        size_t stop = 0;
        TString key;
    };
    // A whole chunk's text without its owner, and the owner.
    struct TContent
    {
        const uint8_t* text = nullptr;
        size_t size = 0;
        TPrefsFormat::TOwner owner;
    };
    // A value placed by this read: whether it stood in its place in the file's order.
    using TPlacedKey = std::tuple<const TPrefsSection*, size_t, TString>;

    // The index of the leading install key's piece, or npos (logged).
    size_t LeadingPiece() const;
    // Marks the second copies of parts of the file written twice in a row.
    void MarkRepeats(size_t from);
    // Whether the pieces at a and b are the same whole chunk.
    bool SamePiece(size_t a, size_t b) const;
    // Places the pieces from index on; false when reading ended before the last.
    bool PlaceFrom(size_t index, TPlace& place, TPlaced& placed);
    // Why the rest is to be left out, too many losses being listed; null while not.
    const char* LimitPassed() const;
    void PlaceTail(const TPlace& place);
    // Users of the section with values but no "USER" chunk read: chunks the end marker
    // counts that held nothing.
    size_t UsersWithoutChunks() const;

    TStep PlaceChunk(size_t& index, TPlace& place);
    TStep PlaceInstall(const TPrefsPiece& piece, TPlace& place);
    void EnterSection(TPlace& place, const TString& section);
    TStep PlaceUser(const TPrefsPiece& piece, TPlace& place);
    TStep PlaceRepeatedUser(const TPrefsPiece& piece, TPlace& place, long index);
    TStep PlaceOwnedUser(const TPrefsPiece& piece, TPlace& place);
    TStep PlacePair(size_t& index, TPlace& place);
    TStep PlaceOwnedPair(const TPrefsPiece& piece, TPlace& place);
    // A run of user and value chunks without their owners in a file whose chunks carry
    // them (index moves to its last piece).
    TStep PlaceUnmarked(size_t& index, TPlace& place);
    // A whole value chunk's key and value (without an owner); false when its key length
    // is beyond it.
    bool PairOf(const TPrefsPiece& piece, std::pair<TString, TPrefsValue>& pair) const;
    TStep PlaceRepeatedPair(TPlace& place, const TString& key, TPrefsValue value, size_t at);
    // Places a value under entry of entries; inPlace: the file's order puts it there too.
    void PlaceValue(const TString& section, TPrefsSection& entries, size_t entry,
                    const TString& key, TPrefsValue value, bool inPlace, size_t at);
    // Whether the run of values from index on has an owner the order proves (see the top).
    bool RunIsProven(size_t index, const TPlace& place);

    // The damaged piece at index; may leave out the pieces after it (index then moves
    // past them).
    TStep PlaceDamage(TPlace& place, size_t& index);
    TStep PlaceDamagedValue(const TPlace& place, size_t index);
    TStep PlaceDamagedUser(const TPrefsPiece& piece, TPlace& place);
    TStep PlaceDamagedInstall(TPlace& place, size_t index);
    TStep PlaceUnknown(TPlace& place, size_t& index);
    // An unknown span whose values after it are known to be entry after's.
    TStep PlaceKnownSpan(TPlace& place, size_t index, TPrefsLoss loss, long after);
    // Placing goes on with entry's values (users up to it were in a damaged span).
    void MoveTo(TPlace& place, long entry);
    // The chunks the one span of unknown content held, by the end marker's count; -1 when
    // it cannot tell.
    long ChunksHeld() const;

    // The entry the values after a span of unknown content at index belong to (-1: none
    // yet in the section; kUntold: it cannot be told).
    long EntryAfter(size_t index, const TPlace& place);
    // The same when no user chunk follows the span in its section: from the end marker.
    long EntryByEndMarker(size_t index, const TPlace& place, bool anotherUser) const;
    // The same from the first value after the span, which carries its owner.
    long OwnedEntryAfter(const TPrefsPiece& piece, const TPlace& place, long damagedUsers) const;
    // The owner of the nearest whole chunk on one side of index, when it carries one.
    struct TNeighbour
    {
        // No whole chunk on that side.
        bool none = true;
        bool owned = false;
        bool user = false;
        uint32_t section = 0;
        long entry = -1;
    };
    TNeighbour NeighbourOf(size_t index, bool before) const;
    // Whether the chunks that carry their owner on either side of the damaged piece at
    // index prove it the current user's (span: a span that may hold the users up to the
    // next one's), as those without do by their order. sameSection: they are all of the
    // current section.
    bool PlaceIsProven(size_t index, const TPlace& place, bool span, bool& sameSection) const;
    // Whether the first whole chunk after index is a value without its owner (one whose
    // owner the order must prove).
    bool NextIsUnowned(size_t index) const;
    // The key of the first value after index before any user or section chunk, or "".
    TString NextKey(size_t index);
    // Leaves out the values from index on (after it, when after) up to the next user,
    // section, owned chunk or end, listed in loss; the users they may have belonged to up
    // to the next user chunk lose their values too. lastUser: the section's highest user
    // read, for values before any user chunk of it.
    void LeaveOut(size_t& index, TPrefsLoss& loss, bool after, long lastUser);
    // Whether a repeated "USER" chunk cannot begin a part whose install key was lost: the
    // end marker, read whole, counts fewer chunks than were read, and no span of unknown
    // content or damaged "USER" chunk leaves the users' order in doubt.
    bool RepeatsAreSafe() const;

    // A loss of values of the current user after the last key, for the piece's span.
    TPrefsLoss LossAt(const TPlace& place, const TPrefsPiece& piece) const;
    TString KeyOf(const TPrefsPiece& piece) const;
    TContent ContentOf(const TPrefsPiece& piece) const;
    // A whole "USER" chunk's entry index, -1 when it holds none the file may have.
    long UserIndexOf(const TPrefsPiece& piece) const;
    // The section an owned chunk names by tag; null when the file names none with it.
    const TString* SectionByTag(uint32_t tag) const;
    // Pays for going to section by an owner (its name is looked up); false, the rest
    // left out, when the account refused.
    bool PaySwitch(const TPlace& place, const TString& section, size_t at);
    // Notes the highest "USER" index each section shows in the whole file (mShownUsers),
    // and whether its chunks carry their owners (mOwnedFile, mUnmarked).
    void NoteShownUsers(size_t from);
    // Whether the file proves entry of section (by tag) a user: its entries (null: not
    // looked up) already hold it, or the file shows a "USER" chunk of it or of a later
    // user, or it is the user right after the last one shown (its own chunk alone
    // missing). A value naming another
    // makes no entry: it is left out, so an owner mark never grows a section unpaid.
    bool IsEntryShown(uint32_t section, const TPrefsSection* entries, size_t entry) const;
    void NameSection(const TString& section);
    void LoseRest(const TPlace& place, const char* why, size_t at);
    // Whether the store has room for what placing at entry (kNoEntry: none) of the place's
    // section, or of section, adds: the section, the entries up to entry, and key's value
    // when key is given. Every growth is asked for first, so a read never ends holding more
    // than TPrefsFormat::kMostItems (a store that holds more would lose the rest when its
    // own file is read again).
    bool HasRoom(TPlace& place, long entry, const TString* key);
    bool HasRoom(const TString& section, long entry, const TString* key) const;
    // What placing at entry of entries (null: a section still to be made) adds.
    static size_t Growth(const TPrefsSection* entries, long entry, const TString* key);
    // Leaves out the rest from the piece at byte at on: the store has no room for it.
    TStep Refuse(const TPlace& place, size_t at);
    // The section's entries, grown to hold the current entry.
    TPrefsSection& SectionOf(TPlace& place);
    TPrefsSection& SectionNamed(const TString& section);
    // entries grown to hold entry; an entry reached so is one whose "USER" chunk is still
    // to be read (UsersWithoutChunks).
    TPrefsSection& Grown(TPrefsSection& entries, size_t entry);
    // Notes entry's "USER" chunk read; false when it was read before (a copy).
    bool MarkUserRead(TPrefsSection& entries, size_t entry);

    const TPrefsScan& mScan;
    size_t mSize;
    TString mInstallKey;
    TPrefsSections& mSections;
    TPrefsLossList& mLosses;
    TWorkAccount& mAccount;
    TPrefsDamageLog& mLog;
    TKeyLook mKeyLook;
    // Sections, entries and values the store holds.
    size_t mItems = 0;
    // The leading install key's piece, and its key.
    size_t mLeading = 0;
    TString mLeadingKey;
    // The pieces that are the second copy of a part written twice in a row (mMarked of
    // them), and the whole pieces' fingerprints that tell them.
    std::vector<bool> mRepeat;
    std::vector<uint32_t> mPrints;
    size_t mMarked = 0;
    // Other whole chunks that repeat one read before (their copies count once).
    size_t mCopies = 0;
    // The sections the file names, by tag (false: a tag two names share names neither).
    std::map<uint32_t, std::pair<TString, bool>> mTags;
    // The highest "USER" index each section (by tag) shows anywhere in the file.
    std::map<uint32_t, long> mShownUsers;
    // Whole "USER" or "KVPR" chunks were read with their owners, and without.
    bool mOwnedFile = false;
    bool mUnmarked = false;
    // The sections entered, and the highest user read in each one left (a section may be
    // entered again).
    std::set<TString> mEntered;
    std::map<TString, long> mLastUsers;
    // The values this read placed, and the users whose "USER" chunk it read, by section.
    std::map<TPlacedKey, bool> mPlaced;
    std::map<const TPrefsSection*, std::vector<bool>> mUsersRead;
};
