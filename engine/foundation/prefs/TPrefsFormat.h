#pragma once

// The chunk form of the preferences file, as both the store (TPrefs, which writes it) and
// its reader (TPrefsChunkReader) know it, and the values and losses they hand each other.
// A leaf: it includes nothing of the store or the reader. TPrefs.h describes the file.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/core/TWorkAccount.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct TPrefsFormat
{
    // A chunk's header: a 4-byte tag and a u32 little-endian length.
    static constexpr size_t kHeaderSize = 8;
    // Set in a chunk's length field: its plain text ends with the CRC-32 of what precedes it.
    static constexpr uint32_t kCheckedFlag = 0x80000000u;
    static constexpr uint32_t kMaxChunkLength = 0x400000;
    static constexpr size_t kChecksumSize = 4;
    // Set besides kCheckedFlag in the length field of a "USER" or "KVPR" chunk whose plain
    // text ends, before its checksum, with its owner (TOwner): such a chunk says itself
    // whose it is, wherever it stands in the file. Files written before this carry no
    // owners; they are read by their order alone.
    static constexpr uint32_t kOwnedFlag = 0x40000000u;
    // A length field's flags.
    static constexpr uint32_t kFlags = kCheckedFlag | kOwnedFlag;
    // Enciphered payloads are whole blocks of this many bytes (EncryptionWrapper).
    static constexpr size_t kCipherBlock = 8;
    // The owner as a chunk carries it: the section's tag (SectionTag, u32 little-endian),
    // and in a "KVPR" chunk then the entry index (u16 little-endian).
    static constexpr size_t kSectionTagSize = 4;
    static constexpr size_t kEntryIndexSize = 2;
    // The end marker as written: header, chunk count, checksum.
    static constexpr size_t kEndMarkerSize = kHeaderSize + 4 + kChecksumSize;
    // A "USER" chunk as written: header, entry index, section tag, checksum; before owners
    // were written, header, entry index and checksum.
    static constexpr size_t kUserChunkSize =
        kHeaderSize + kEntryIndexSize + kSectionTagSize + kChecksumSize;
    static constexpr size_t kOlderUserChunkSize = kHeaderSize + kEntryIndexSize + kChecksumSize;
    // Entry n + 1 is user n's; entry 0 the shared one.
    static constexpr int kMaxEntryIndex = 1024;
    // No real file comes near this; anything beyond it is never read.
    static constexpr size_t kMaxFileSize = size_t(64) << 20;
    // The most a store holds, counting each section, each entry and each value once: far
    // beyond any player file, and what bounds the memory a read may take (a "USER" chunk
    // of 14 bytes may ask for 1025 entries).
    static constexpr size_t kMostItems = size_t(1) << 17;
    // The work a read of the file may take, in either form (TWorkAccount): a whole file
    // takes about three units a byte, so what damage may cost beyond that, the search for
    // the next whole chunk above all, is the rest of the bound.
    static constexpr TWorkRate kReadWork{8, size_t(64) << 10};
    // What the chunk form pays beyond its bytes: each chunk header examined, and each
    // piece of the file kept for placing (placing visits a piece a bounded number of times).
    static constexpr size_t kHeaderLookWork = 8;
    static constexpr size_t kPieceWork = 16;
    // What each entry a read makes costs, paid by the "USER" chunk that asks for it: its
    // map. A "USER" chunk as written (14 bytes) pays for its own with room to spare.
    static constexpr size_t kEntryWork = 48;

    // CRC-32 (the polynomial of zip and PNG) of a chunk's plain text.
    static uint32_t Checksum(const uint8_t* data, size_t size);
    // The checksum a chunk carries: an owned chunk's is sealed with kOwnedSeal, so that a
    // length field whose owned flag was damaged never passes (the owner would be read
    // from a value's bytes, or a value would keep its owner's).
    static constexpr uint32_t kOwnedSeal = 0x444e574fu;
    static uint32_t ChunkChecksum(const uint8_t* data, size_t size, bool owned)
    {
        return Checksum(data, size) ^ (owned ? kOwnedSeal : 0u);
    }

    // Whose a "USER" or "KVPR" chunk is: the section (by its tag) and, for a value, the
    // entry.
    struct TOwner
    {
        uint32_t section = 0;
        size_t entry = 0;
    };
    // The tag of a section: the CRC-32 of its install key as stored (lower case, no NUL).
    static uint32_t SectionTag(const TString& installKey);
    // The owner's bytes at the end of a plain text of size bytes (its checksum taken off),
    // and where they begin; false when the text is too short to hold them.
    static bool SplitOwner(const uint8_t* plain, size_t size, bool pair, TOwner& owner,
                           size_t& ownerAt);
    // Appends owner to a plain text about to be checksummed.
    static void AppendOwner(std::vector<uint8_t>& plain, const TOwner& owner, bool pair);

    // The bytes the chunk of a value takes in the file: the header, then the enciphered
    // plain text (u16 key length, key, NUL, value, the owner when owned, checksum) padded
    // to whole blocks by 1 to kCipherBlock bytes.
    static constexpr size_t PairChunkSize(size_t keyLength, size_t valueSize, bool owned = true)
    {
        const size_t plain = 2 + keyLength + 1 + valueSize +
                             (owned ? kSectionTagSize + kEntryIndexSize : 0) + kChecksumSize;
        return kHeaderSize + plain + kCipherBlock - plain % kCipherBlock;
    }
};

// Text of at most n bytes, ending early at a NUL.
TString PrefsText(const uint8_t* p, size_t n);
// The key a "KVPR" plain text shows when its key length and text look whole (at most 64
// printable characters and their NUL), "" when it cannot be told: damage to an
// enciphered chunk stays inside the 8-byte block it hit, so a damaged value's key often
// survives.
TString PrefsReadableKey(const uint8_t* plain, size_t size);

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
        kLater,    // every user after `user` in the section, and (`laterSections`) every
                   // later section
        kUnplaced, // `count` chunks are missing, which ones cannot be told; 0: one or more
                   // chunks of any user of the section
        kLeftOut,  // values read whole whose user the file does not prove, or that differ
                   // from the one kept for their user (all in `shown`): left out
    };
    TKind kind = TKind::kFile;
    TString section;
    int user = -1;
    TString key;
    TString after;
    TString before;
    bool atLeastOne = false;
    bool laterSections = true;
    size_t count = 0;
    // Bytes of the damaged span (0 when not known). `sizeExact`: they are the bytes of the
    // chunks it held, damaged where they stood (none put in or taken out), so the size
    // tells what they can have been; otherwise damage may have put bytes in or taken
    // them out, and the size tells nothing.
    size_t size = 0;
    bool sizeExact = false;
    // Its chunks were written with their owners (TPrefsFormat::kOwnedFlag), which their
    // sizes count.
    bool owned = true;
    // kValues: the value chunks the span held, when the end marker tells (else 0).
    size_t chunks = 0;
    // Whole values read in the damaged part whose user cannot be told (left out).
    std::vector<std::pair<TString, TPrefsValue>> shown;
};
