/*
 * Holds the byte-level helpers of the chunk form: CRC-32 checksums, section tags made from install
 * keys, the owner bytes at the end of a chunk's plain text, and the recovery of readable text and
 * keys from plain text that may be damaged.
 */
#include "engine/foundation/prefs/TPrefsFormat.h"

#include "engine/foundation/core/LittleEndian.h"

#include <array>

uint32_t TPrefsFormat::Checksum(const uint8_t* data, size_t size)
{
    // The reflected CRC-32 table is built once, on first use; entry n is n run through eight
    // shift-and-xor steps.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starts from all ones and inverts at the end, so an empty input gives 0.
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

uint32_t TPrefsFormat::SectionTag(const TString& installKey)
{
    return Checksum(reinterpret_cast<const uint8_t*>(installKey.CStr()),
                    size_t(installKey.Length()));
}

bool TPrefsFormat::SplitOwner(const uint8_t* plain, size_t size, bool pair, TOwner& owner,
                              size_t& ownerAt)
{
    // The owner sits at the very end: a value chunk's text of 20 bytes gives ownerAt 14, the
    // section tag at 14 to 17 and the entry index at 18 and 19.
    const size_t ownerSize = kSectionTagSize + (pair ? kEntryIndexSize : 0);
    if (size < ownerSize)
        return false;
    // Cannot underflow: the size check above keeps ownerAt at 0 or more.
    ownerAt = size - ownerSize;
    owner.section = ReadLE32(plain + ownerAt);
    owner.entry = pair ? ReadLE16(plain + ownerAt + kSectionTagSize) : 0;
    return true;
}

void TPrefsFormat::AppendOwner(std::vector<uint8_t>& plain, const TOwner& owner, bool pair)
{
    // Same order SplitOwner reads: tag first, then the u16 entry index for a pair.
    AppendLE32(plain, owner.section);
    if (pair)
        AppendLE16(plain, uint16_t(owner.entry));
}

TString PrefsText(const uint8_t* p, size_t n)
{
    size_t length = 0;
    while (length < n && p[length] != 0)
        ++length;
    return TString(reinterpret_cast<const char*>(p), int(length));
}

TString PrefsReadableKey(const uint8_t* plain, size_t size)
{
    if (size < 3)
        return TString();
    const size_t keySize = ReadLE16(plain);
    // keySize counts the key's NUL, so 2 to 64 means 1 to 63 characters; for "ab" the text starts
    // 03 00 'a' 'b' 0, with the NUL at index 1 + keySize.
    if (keySize < 2 || keySize > 64 || size < 2 + keySize || plain[1 + keySize] != 0)
        return TString();
    // Only printable ASCII passes; any control or high byte means the key cannot be told.
    for (size_t i = 2; i < 1 + keySize; ++i)
        if (plain[i] < 0x20 || plain[i] > 0x7e)
            return TString();
    return PrefsText(plain + 2, keySize - 1);
}
