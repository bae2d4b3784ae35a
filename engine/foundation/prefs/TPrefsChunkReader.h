#pragma once

// Reads the chunk form of the preferences file (the layout is described in TPrefs.h) in
// two steps: Scan cuts the bytes into pieces, each a whole chunk or a damaged span, and
// Place puts each value under its section and user and lists what the damage cost.
//
// The work is bounded by a small multiple of the file's size, whatever its bytes: after
// damage, the next whole chunk is looked for at every byte, but a place is deciphered only
// when its header and the header its length leads to both look sound, and all such tries
// together decipher at most kSearchBudgetFactor times the file's size (plus a
// little); past that the rest of the file counts as lost (the file is kept anyway).
//
// Values are never placed under a player they may not belong to: when a damaged span may
// have held "USER" chunks, the values after it are placed only when the next "USER"
// chunk's index, or the end marker's count, tells which player they belong to; otherwise
// they are left out and listed (TPrefsLoss::shown), so a caller can name whose they were.
// Main thread only.

#include "engine/foundation/core/TString.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class EncryptionWrapper;

// Text of at most n bytes, ending early at a NUL.
TString PrefsText(const uint8_t* p, size_t n);

using TPrefsValue = std::vector<uint8_t>;
using TPrefsEntry = std::map<TString, TPrefsValue>;
// Entry 0 is the shared one (user -1), entry n + 1 user n's.
using TPrefsSection = std::vector<TPrefsEntry>;
using TPrefsSections = std::map<TString, TPrefsSection>;

// What a damaged file lost, in section (install key) for user (-1 shared).
struct TPrefsLoss
{
    enum class TKind
    {
        kFile,     // nothing could be read (section "")
        kValue,    // the value under key
        kValues,   // values of user whose keys sort after `after` and before `before`
                   // ("" bounds nothing); `atLeastOne`: at least one such value was there
        kLater,    // every user after `user` in the section, and every later section
        kUnplaced, // `count` chunks are missing, which ones cannot be told
    };
    TKind kind = TKind::kFile;
    TString section;
    int user = -1;
    TString key;
    TString after;
    TString before;
    bool atLeastOne = false;
    size_t count = 0;
    // Bytes of the damaged span (0 when not known).
    size_t size = 0;
    // Whole values read in the damaged part whose user cannot be told (left out).
    std::vector<std::pair<TString, TPrefsValue>> shown;
};

class TPrefsChunkReader
{
public:
    // Speculative deciphering after damage may cost this many times the file's size.
    static constexpr size_t kSearchBudgetFactor = 2;

    TPrefsChunkReader(EncryptionWrapper& cipher, const TString& fileName);

    // Reads data into sections and losses. False when not even the first chunk could be
    // read (nothing loaded). leadingKey gets the first install key, lower case.
    bool Read(const uint8_t* data, size_t size, TPrefsSections& sections,
              std::vector<TPrefsLoss>& losses, TString& leadingKey);
    // The last Read met damage that cost nothing (a chunk read again with the length the
    // next one gives, a damaged tag, a damaged end marker, ...).
    bool Repaired() const { return mRepaired; }
    // Bytes deciphered by the search after damage in the last Read.
    size_t SearchCost() const { return mSearchCost; }

private:
    enum class TTag
    {
        kInstall,
        kUser,
        kPair,
        kEnd,
        kOther,
    };
    // What a damaged span of the file was.
    enum class TDamage
    {
        kNone,    // a whole chunk
        kValue,   // one "KVPR" chunk whose bytes fail
        kUser,    // one "USER" chunk whose bytes fail
        kInstall, // one "IKEY" chunk whose bytes fail
        kUnknown, // one or more chunks, what they were cannot be told
    };
    struct TPiece
    {
        size_t at = 0;
        size_t end = 0;
        TTag tag = TTag::kOther;
        TDamage damage = TDamage::kNone;
        TPrefsValue plain; // a whole chunk's plain text
        TString key;       // a damaged value's key, when it can still be read
    };
    // Where Place stands.
    struct TPlace
    {
        TString section;
        size_t entry = 0;
        TString lastKey;
        // The last "USER" index read in this section, -1 before any.
        long lastUser = -1;
    };

    // Step 1: the pieces of the file.
    void Scan();
    // Step 2: the pieces into the sections; false when nothing could be loaded.
    bool Place();

    // Scan's cases. A whole chunk, or one whose own bytes are damaged where its length
    // leads to the next chunk: the piece, and true.
    bool ScanChunkAt(size_t offset, size_t& next);
    // After damage at offset: the span to the next whole chunk (or the damaged chunk read
    // again with the length that gives).
    void ScanDamageAt(size_t offset, size_t& next);
    void ScanEndMarker(size_t offset);
    // The first place from from on, before before, where a whole chunk begins; else
    // before (the file's size at most).
    size_t FindNextChunk(size_t from, size_t before = size_t(-1));
    // Whether a header of a known tag with a sane length begins at offset.
    bool HeaderAt(size_t offset) const;
    // Whether a whole chunk begins at offset (deciphered within the search budget).
    bool IsChunkAt(size_t offset);
    // Whether what begins at offset is the end marker, damaged or cut short.
    bool IsEndMarkerAt(size_t offset) const;
    // The plain text of the chunk at offset with this length; the fault, or null.
    const char* Decode(size_t offset, uint32_t length, TTag tag, TPrefsValue& plain);
    // The key the first blocks of a damaged value's payload still show.
    TString KeyOfDamaged(size_t payloadAt, size_t length);
    TTag TagAt(size_t offset) const;
    bool ExactTagAt(size_t offset) const;

    // Place's cases.
    bool PlaceLeading(size_t& index);
    // False when reading ends at this piece.
    bool PlaceChunk(const TPiece& piece, TPlace& place);
    // The losses of the damaged piece at index; may leave out the pieces after it (index
    // then moves past them). False when reading ends there.
    bool PlaceDamage(TPlace& place, size_t& index);
    // The entry the values after a span of unknown content at index belong to (-1: none
    // yet in the section; kUntold: it cannot be told).
    long EntryAfter(size_t index, const TPlace& place) const;
    // The key of the first value after index before any user or section chunk, or "".
    TString NextKey(size_t index) const;
    // Pieces that are one chunk each (whole or damaged), and spans of unknown content.
    size_t CountChunks() const;
    size_t CountUnknown() const;
    // Leaves out the values after index up to the next user, section or end; they are
    // listed in loss.
    void LeaveOut(size_t& index, TPrefsLoss& loss);
    void Lose(TPrefsLoss loss, const char* why, size_t at);
    void LoseRest(const TPlace& place, const char* why, size_t at);
    TPrefsSection& SectionOf(const TPlace& place);

    EncryptionWrapper& mCipher;
    TString mFileName;
    const uint8_t* mData = nullptr;
    size_t mSize = 0;
    bool mChecked = false;
    size_t mSearchBudget = 0;
    size_t mSearchCost = 0;
    bool mRepaired = false;
    std::vector<TPiece> mPieces;
    // The end marker: whether it was met, whether it was read whole, and its count.
    bool mEndSeen = false;
    bool mEnded = false;
    size_t mEndCount = 0;
    // Why the last chunk could not be read; in a file without checksums, why the reading
    // ended before the file did.
    const char* mFault = nullptr;
    const char* mTailFault = nullptr;
    TPrefsSections* mSections = nullptr;
    std::vector<TPrefsLoss>* mLosses = nullptr;
    TString mLeadingKey;
};
