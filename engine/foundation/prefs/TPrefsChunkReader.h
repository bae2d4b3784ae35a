#pragma once

// Reads the chunk form of the preferences file (the layout is described in TPrefs.h) in
// two steps: TPrefsChunkScanner cuts the bytes into pieces, each a whole chunk or a
// damaged span, and TPrefsChunkPlacer puts each value under its section and user and
// lists what the damage cost (TPrefsLoss).
//
// The work is bounded by construction, whatever the bytes: one account pays for the
// whole read (TWorkAccount), every byte deciphered, checksummed or looked at and a
// fixed sum for each header examined and each piece kept, so
//
//     Work() <= WorkLimit(size) = 8 * size + 64 KiB      (size: at most 64 MiB are read)
//
// and what the account cannot pay for is not done: the rest of the file counts as lost.
// A whole file takes about three units a byte. The memory is a small multiple of the
// size too: the file, the plain texts (at most its size) and 20 bytes a piece (a chunk
// takes at least 14 bytes), besides the values read and the entries "USER" chunks ask
// for, each paid for as it is asked (TPrefsFormat::kEntryWork); at most
// kMostDamagedSpans damaged spans are read, and at most kMostLosses losses listed. The
// log names the first damaged spans and then only how many lines more there were
// (TPrefsDamageLog).
//
// The read hears the stop request (TStopRequest): once a stop is asked for it ends
// within 64 KiB of work, and Stopped() says so; nothing is to be kept of it then.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/prefs/TPrefsChunkScanner.h"
#include "engine/foundation/prefs/TPrefsFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class EncryptionWrapper;

class TPrefsChunkReader
{
public:
    static constexpr size_t kMostDamagedSpans = TPrefsChunkScanner::kMostDamagedSpans;

    // What a read came to.
    struct TResult
    {
        // The leading install key was read: what follows it was placed. False when not
        // even the first chunk could be (nothing loaded).
        bool read = false;
        // It ended because a stop was asked for: part of the file may be placed, and
        // nothing of it is to be kept.
        bool stopped = false;
        // Damage met that cost nothing (a chunk read again with the length the next one
        // gives, a damaged tag, a damaged end marker, a repeated part, ...).
        bool repaired = false;
        // The work it took, in the account's units.
        size_t work = 0;
        // The first install key, lower case.
        TString leadingKey;
        // What the damage cost (empty for a whole file).
        std::vector<TPrefsLoss> losses;

        // Read, and neither stopped nor damaged.
        bool IsWhole() const { return read && !stopped && !repaired && losses.empty(); }
    };

    TPrefsChunkReader(EncryptionWrapper& cipher, const TString& fileName);

    // Reads data into sections (what the file holds replaces what they held under the
    // same section, user and key). installKey: the section the store reads, lower case.
    TResult Read(const uint8_t* data, size_t size, const TString& installKey,
                 TPrefsSections& sections);
    // The most a read of size bytes may take.
    static constexpr size_t WorkLimit(size_t size)
    {
        return TPrefsFormat::kReadWork.LimitFor(
            size < TPrefsFormat::kMaxFileSize ? size : TPrefsFormat::kMaxFileSize);
    }

private:
    EncryptionWrapper& mCipher;
    TString mFileName;
};
