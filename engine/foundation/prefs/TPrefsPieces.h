#pragma once

// What the first step of reading the chunk form (TPrefsChunkScanner) hands the second
// (TPrefsChunkPlacer): the file cut into pieces, each a whole chunk with its plain text
// or a damaged span, and what the scan learnt of the file as a whole. Pieces are small
// and hold no memory of their own (their texts are kept together), so a file of tiny
// chunks costs a small multiple of its size.

#include <cstddef>
#include <cstdint>
#include <vector>

enum class TPrefsTag : uint8_t
{
    kInstall,
    kUser,
    kPair,
    kEnd,
    kOther,
};

// What a piece of the file is.
enum class TPrefsDamage : uint8_t
{
    kNone,    // a whole chunk
    kValue,   // one "KVPR" chunk whose bytes fail
    kUser,    // one "USER" chunk whose bytes fail
    kInstall, // one "IKEY" chunk whose bytes fail
    kUnknown, // one or more chunks, what they were cannot be told
};

struct TPrefsPiece
{
    // Bytes [at, end) of the file (which is at most TPrefsFormat::kMaxFileSize long).
    uint32_t at = 0;
    uint32_t end = 0;
    // Bytes [text, text + textSize) of TPrefsScan::texts: a whole chunk's plain text, or
    // a damaged value's key when it can still be read (empty when not).
    uint32_t text = 0;
    uint32_t textSize = 0;
    TPrefsTag tag = TPrefsTag::kOther;
    TPrefsDamage damage = TPrefsDamage::kNone;
    // Its tag is one the file is written with ("IKEY", "USER", "KVPR", "ENDS").
    bool exactTag = false;
    // A chunk that carries its owner: a whole one's text ends with it (TPrefsFormat::TOwner);
    // a damaged one's header says so.
    bool owned = false;
};

struct TPrefsScan
{
    std::vector<TPrefsPiece> pieces;
    std::vector<uint8_t> texts;
    // The file is written with checksums and the end marker.
    bool checked = false;
    // The end marker: met (whole or damaged), read whole, and the count it gives.
    bool endSeen = false;
    bool ended = false;
    size_t endCount = 0;
    // Pieces that are one chunk each (whole or damaged), and spans of unknown content.
    size_t chunks = 0;
    size_t unknown = 0;
    // "USER" chunks whose bytes fail (their index is taken from the file's order).
    size_t damagedUsers = 0;
    // Why the scan ended before the file did, and where (a file without checksums
    // damaged there, the work account spent, too many damaged spans); null when it read
    // to the end or to the end marker.
    const char* cut = nullptr;
    size_t cutAt = 0;
    // A stop was asked for: nothing of the file is to be placed.
    bool stopped = false;
    // Damage met that cost nothing (a chunk read again with the length the next one
    // gives, a damaged tag, a damaged end marker).
    bool repaired = false;

    const uint8_t* Text(const TPrefsPiece& piece) const { return texts.data() + piece.text; }
};
