#pragma once

// The first step of reading the chunk form of the player file (TPrefsChunkReader): cuts
// the bytes into pieces, each a whole chunk (deciphered, its checksum checked) or a
// damaged span, and says what it learnt of the file (TPrefsScan).
//
// A chunk's claimed length is trusted only as far as the bytes bear it out: before a
// chunk is deciphered, the bytes it claims are looked through for the start of another
// whole chunk (a length damaged to lead past it), so what is deciphered and looked at
// never exceeds the bytes the scan then moves past. After damage the next whole chunk
// is looked for at every byte; a place is deciphered only when its header and the header
// its length leads to both look sound. Everything is paid from the read's work account
// (TWorkAccount): when it refuses, the scan ends there (a stop asked for, or the
// limit reached by a file made to cost much) and the rest is not read.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/prefs/TPrefsPieces.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class EncryptionWrapper;
class TPrefsDamageLog;
class TWorkAccount;

class TPrefsChunkScanner
{
public:
    // Past this many damaged spans the file is garbage: the rest is not read.
    static constexpr size_t kMostDamagedSpans = 1024;

    // data stays the caller's and must outlive the scanner.
    TPrefsChunkScanner(EncryptionWrapper& cipher, TWorkAccount& account, TPrefsDamageLog& log,
                       const uint8_t* data, size_t size);

    TPrefsScan Scan();

private:
    // Whether the file is read as written with checksums (see the .cpp).
    static bool IsCheckedForm(const uint8_t* data, size_t size);
    // A step reads what begins at offset into scan and returns where the next begins, or
    // offset itself when the account refused the work (nothing is added then).
    size_t ReadAt(TPrefsScan& scan, size_t offset);
    size_t ReadChunk(TPrefsScan& scan, size_t offset, uint32_t length);
    size_t ReadUncheckedChunk(TPrefsScan& scan, size_t offset, uint32_t length);
    // A chunk whose bytes fail its checksum: one damaged chunk, or a damaged length.
    size_t ReadFailedChunk(TPrefsScan& scan, size_t offset, uint32_t length, TPrefsTag tag,
                           const char* fault);
    // The span from offset to next (the next whole chunk, or the file's end): read with
    // the length that gives when its bytes then check out, else of unknown content.
    size_t ReadDamage(TPrefsScan& scan, size_t offset, size_t next, const char* why);
    void ReadEndMarker(TPrefsScan& scan, size_t offset);
    // Whether the whole end marker at offset is a copy of the file's end put further up:
    // it counts more chunks than were read, and a whole chunk comes after it.
    bool IsStrayEndMarker(const TPrefsScan& scan, size_t offset);
    // Ends the scan at offset, for why (or for what closed the account, when null).
    void Cut(TPrefsScan& scan, size_t offset, const char* why = nullptr);

    // Adds a whole chunk's piece; false, adding nothing, when the account refused the
    // entries it asks for (PayEntries).
    bool AddWhole(TPrefsScan& scan, size_t offset, size_t end, TPrefsTag tag,
                  const std::vector<uint8_t>& plain);
    // Pays for the entries a whole "USER" chunk makes the section hold beyond those paid
    // for since the last install key chunk (its index and those before it; a chunk of 14
    // bytes may ask for 1,025 maps); false when the account refused.
    bool PayEntries(TPrefsTag tag, const std::vector<uint8_t>& plain);
    void AddDamaged(TPrefsScan& scan, TPrefsPiece piece, const TString& key);

    // The first place from from on, before before, where a whole chunk begins; else
    // before (the file's size at most). The file's size when the account refused.
    size_t FindNextChunk(size_t from, size_t before = size_t(-1));
    // Whether a whole chunk with an exact tag begins at offset (deciphered when it might).
    bool IsChunkAt(size_t offset);
    // Whether a header with an exact tag and a sane length begins at offset.
    bool HeaderAt(size_t offset) const;
    // Whether what begins at offset is the end marker, damaged or cut short.
    bool IsEndMarkerAt(size_t offset) const;
    // The plain text of the chunk at offset with this length into plain; the fault, or
    // null. The account pays first (check IsClosed after a fault).
    const char* Decode(size_t offset, size_t length, TPrefsTag tag, std::vector<uint8_t>& plain);
    // The tag a chunk at offset with this length is read as, its tag damaged or not.
    TPrefsTag ClaimedTag(size_t offset, size_t length) const;
    // What a whole chunk whose tag is damaged is, from its plain text.
    TPrefsTag TagOfWhole(size_t offset, TPrefsTag claimed, const std::vector<uint8_t>& plain);
    // The key the first blocks of a damaged value's payload still show.
    TString KeyOfDamaged(size_t payloadAt, size_t length);
    TPrefsTag TagAt(size_t offset) const;
    bool ExactTagAt(size_t offset) const;
    // Whether the header at offset says its chunk carries its owner.
    bool IsOwnedAt(size_t offset) const;
    bool IsClosed() const;

    EncryptionWrapper& mCipher;
    TWorkAccount& mAccount;
    TPrefsDamageLog& mLog;
    const uint8_t* mData;
    size_t mSize;
    bool mChecked;
    size_t mDamagedSpans = 0;
    // The entries of the current section paid for (PayEntries).
    size_t mSectionEntries = 0;
    // The buffer the steps decipher into, kept from one to the next only to save
    // allocations (each step fills it before it reads it).
    std::vector<uint8_t> mPlain;
};
