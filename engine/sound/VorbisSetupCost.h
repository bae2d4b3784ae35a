#pragma once

// What the Vorbis decoder (libvorbis) will build from a stream's setup header, its third
// header packet, read from the header before the decoder is given the file. The decoder
// builds each codebook's tables and each residue's map of partition values in one go, as
// it opens the stream or starts to decode a link of it, with no read in between that a
// load's work account (TSoundData::kLoadWork) could meter; and a few bits of the header
// set their size: a codebook of 2^18 entries takes a dozen bytes to state, 2 MB and tens
// of milliseconds to build, and a header may hold 256 of them. So a load pays for what
// the header asks for before the decoder reads it (OggPageScan), and refuses a codebook
// larger than the decoder can build at all: it sorts a codebook's entries in its stack
// (12 bytes an entry), so one of a million entries overruns the stack and crashes.
//
// The work is an estimate from above of what the decoder makes, in the account's units
// (about a byte made): kEntryWork for each entry of a codebook (its code, its place in
// the decoding tables, the sort), 4 a value for the values a codebook with a lookup
// holds (a float for each dimension of each used entry, and the list the header states),
// kFloorWork for each floor (its tables for both block sizes) and, for each residue,
// the map from each partition value to its classes. The codebooks the encoders make hold
// a few hundred entries each, a few thousand in all: a stream's setup costs some
// 100,000 units, a few hundred KB of decoded sound.
//
// Reading stops where the header ends or stops making sense (the decoder refuses the
// stream there): what was read up to there is counted. Any thread; no state.

#include <cstddef>
#include <cstdint>

class VorbisSetupCost
{
public:
    // The most entries with a code a codebook may have: the decoder builds one in 12
    // bytes of stack an entry (768 KiB here). The encoders' largest hold a few hundred.
    static constexpr size_t kMostEntries = size_t{1} << 16;
    // Work for each entry of a codebook, each floor, and each residue (beyond its map).
    static constexpr size_t kEntryWork = 32;
    static constexpr size_t kFloorWork = size_t{1} << 10;
    static constexpr size_t kResidueWork = 256;
    // A floor of the older kind (type 0) maps each block size's frequencies: 4,096 ints
    // for the longest blocks.
    static constexpr size_t kCurveFloorWork = size_t{32} << 10;

    struct TCost
    {
        // The header is a Vorbis setup header (its packet type and signature).
        bool isSetup = false;
        // Units of work the decoder's building takes (see the top).
        size_t work = 0;
        // The entries with a code of the largest codebook.
        size_t largestBook = 0;
    };

    // The cost of packet (bytes long) when it is a setup header; nothing otherwise.
    static TCost Of(const uint8_t* packet, size_t bytes);
};
