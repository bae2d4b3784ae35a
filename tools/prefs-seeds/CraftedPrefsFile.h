#pragma once

// Player files made to cost the reader much, for the reader's test, its benchmark and the
// fuzz target's seeds. Each fills exactly the size asked for.
// - kToTheEnd: the leading chunk's length damaged, so the reader looks for the next whole
//   chunk, then a "KVPR" header every 8 bytes, each length reaching the file's end.
// - kChained: the same, each length leading to an "ENDS" tag at the end of its stretch of
//   bytes (at most TPrefs::kMaxChunkLength), where a chunk as written would be followed
//   by another, so every such place has to be deciphered to be refused.
// - kUserUnits: a whole leading install key, then units of a whole "USER" chunk (plain,
//   so anyone can write one) and a "KVPR" header whose length (up to 4 MiB) lands inside
//   a later unit: once, each of these was deciphered whole before the reader saw that it
//   led nowhere.
// - kClaimsOverChunks: a whole leading install key, then "KVPR" headers claiming up to
//   4 MiB over whole tiny chunks, each claim leading to a header: a claim is looked
//   through before it is deciphered.
// - kDamagedUnits: a whole leading install key, then units of two whole "USER" chunks
//   (the first leads to a header, so it is found again after damage) and a stray byte:
//   a damaged span every 29 bytes.
// - kWholeUsers, kWholePairs, kWholeSections: whole chunks only, as small as they come:
//   "USER" chunks (14 bytes), values under distinct keys (24 bytes) and install keys of
//   distinct sections (24 bytes); what a file of tiny chunks costs in memory.
// - kSectionsOfUsers: whole chunks only, install keys of distinct sections each followed
//   by the "USER" chunk of the highest index (38 bytes asking for 1,025 entries, 49 KB
//   of maps): what the entries a file asks for cost in memory.

#include "engine/foundation/core/LittleEndian.h"
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/prefs/TPrefs.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum class TCraftedPrefs
{
    kToTheEnd,
    kChained,
    kUserUnits,
    kClaimsOverChunks,
    kDamagedUnits,
    kWholeUsers,
    kWholePairs,
    kWholeSections,
    kSectionsOfUsers,
};

// Writes chunks as the store does (with checksums), or only their headers.
class TCraftedChunks
{
public:
    explicit TCraftedChunks(const char* key) { mCipher.Init(key); }

    void Header(const char* tag, size_t length)
    {
        mFile += tag;
        AppendLE32(mFile, uint32_t(length) | TPrefs::kCheckedFlag);
    }
    void Plain(const char* tag, std::string plain)
    {
        AppendLE32(plain, Checksum(plain));
        Header(tag, plain.size());
        mFile += plain;
    }
    void Sealed(const char* tag, std::string plain)
    {
        AppendLE32(plain, Checksum(plain));
        std::string sealed(mCipher.Encrypt(plain.data(), plain.size(), nullptr, 0, false), '\0');
        mCipher.Encrypt(plain.data(), plain.size(), sealed.data(), sealed.size(), false);
        Header(tag, sealed.size());
        mFile += sealed;
    }
    void Install(const std::string& key) { Sealed("IKEY", key + '\0'); }
    void User(uint16_t index)
    {
        std::string plain;
        AppendLE16(plain, index);
        Plain("USER", plain);
    }
    void Pair(const std::string& key, const std::string& value)
    {
        std::string plain;
        AppendLE16(plain, uint16_t(key.size() + 1));
        Sealed("KVPR", plain + key + '\0' + value);
    }
    std::string& File() { return mFile; }

private:
    static uint32_t Checksum(const std::string& plain)
    {
        return TPrefs::ChunkChecksum(reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
    }

    EncryptionWrapper mCipher;
    std::string mFile;
};

// Eight letters of the number n (distinct for distinct n).
inline std::string CraftedName(size_t n)
{
    std::string name(8, 'a');
    for (size_t i = 0; i < name.size(); ++i, n /= 26)
        name[i] = char('a' + n % 26);
    return name;
}

// The damaged lead and the headers every 8 bytes (kToTheEnd, kChained).
inline void CraftHeaders(TCraftedChunks& chunks, size_t size, TCraftedPrefs kind, size_t stretch)
{
    std::string& file = chunks.File();
    chunks.Header("IKEY", TPrefs::kMaxChunkLength); // longer than anything that follows
    while (file.size() + 8 <= size) {
        const size_t at = file.size();
        const size_t stretchEnd = (at / stretch + 1) * stretch;
        if (kind == TCraftedPrefs::kChained && stretchEnd <= size && at + 8 == stretchEnd)
            chunks.Header("ENDS", 8);
        else if (kind == TCraftedPrefs::kChained && stretchEnd <= size)
            chunks.Header("KVPR", stretchEnd - 8 - at - 8);
        else
            chunks.Header("KVPR", size - at - 8);
    }
}

// A "USER" chunk and a header whose claim ends 3 bytes into a later unit (kUserUnits),
// or claims over whole "USER" chunks up to a header (kClaimsOverChunks).
inline void CraftClaims(TCraftedChunks& chunks, size_t size, TCraftedPrefs kind)
{
    constexpr size_t kUnit = TPrefs::kChunkHeaderSize + 6 + TPrefs::kChunkHeaderSize;
    std::string& file = chunks.File();
    for (uint16_t n = 0; file.size() + kUnit <= size; ++n) {
        const size_t at = file.size();
        chunks.User(n);
        size_t reach = size - at - kUnit;
        reach = reach < TPrefs::kMaxChunkLength ? reach : TPrefs::kMaxChunkLength;
        // Whole units claimed: on a unit's header, or 3 bytes past it.
        const size_t units = reach / kUnit;
        if (kind == TCraftedPrefs::kUserUnits)
            chunks.Header("KVPR", units > 0 ? (units - 1) * kUnit + 3 : 3);
        else
            chunks.Header("KVPR", units > 0 ? units * kUnit - kUnit : kUnit);
    }
}

inline void CraftWhole(TCraftedChunks& chunks, size_t size, TCraftedPrefs kind)
{
    std::string& file = chunks.File();
    chunks.Install("velmora");
    if (kind == TCraftedPrefs::kDamagedUnits) {
        for (uint16_t n = 0; file.size() + 29 <= size; n = uint16_t(n + 2)) {
            chunks.User(n);
            chunks.User(uint16_t(n + 1));
            file += 'j';
        }
        return;
    }
    if (kind == TCraftedPrefs::kWholePairs) {
        chunks.Install("velmora");
        chunks.User(0);
    }
    const size_t unit = kind == TCraftedPrefs::kSectionsOfUsers ? 38 : 24;
    for (size_t n = 0; file.size() + unit <= size; ++n) {
        if (kind == TCraftedPrefs::kWholeUsers) {
            chunks.User(uint16_t(n % (TPrefs::kMaxEntryIndex + 1)));
        } else if (kind == TCraftedPrefs::kWholePairs) {
            chunks.Pair(CraftedName(n), "");
        } else {
            chunks.Install(CraftedName(n));
            if (kind == TCraftedPrefs::kSectionsOfUsers)
                chunks.User(uint16_t(TPrefs::kMaxEntryIndex));
        }
    }
}

// A crafted file of size bytes (at least 64), read with key (the game's own by default).
inline std::string CraftedPrefsFile(size_t size, TCraftedPrefs kind,
                                    size_t stretch = TPrefs::kMaxChunkLength,
                                    const char* key = "tqzrwvxkMJHP")
{
    TCraftedChunks chunks(key);
    chunks.File().reserve(size);
    if (kind == TCraftedPrefs::kToTheEnd || kind == TCraftedPrefs::kChained) {
        CraftHeaders(chunks, size, kind, stretch);
    } else if (kind == TCraftedPrefs::kUserUnits || kind == TCraftedPrefs::kClaimsOverChunks) {
        chunks.Install("velmora");
        CraftClaims(chunks, size, kind);
    } else {
        CraftWhole(chunks, size, kind);
    }
    std::string& file = chunks.File();
    file.resize(size, 'j');
    return file;
}
