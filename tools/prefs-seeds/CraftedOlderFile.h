#pragma once

// Player files of the older XML form made to cost its reader much, for the reader's tests,
// the fuzz target's seeds and measuring the game with such a file. With a key the file
// is sealed as the form was (the inner document enciphered and base64 in "data1", its
// checksum in "data2"); without one the file is the document itself.
// - kPacked: the inner text is a packed ("ZXML") block that unpacks to `size` bytes of
//   "<a/>" elements (at most kMostPacked). The text ends at its first NUL byte, so the
//   block holds none: its header claims sizes without one (an unpacked size below 16 MiB
//   has one) and its deflate stream codes each match of 258 bytes in two bits, 0 and 1,
//   which never make a zero byte. 64 MiB of elements come from a file of 87 KB; the
//   reader once unpacked and parsed them all (43 s, 3.1 GB).
// - kElements: a document of `size` bytes of "<a/>" elements: the most elements a byte.
// - kAttributes: one element of `size` bytes of attributes without names ("=b"): the
//   most attributes a byte.

#include "engine/foundation/core/LittleEndian.h"
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/prefs/TPrefsXmlReader.h"
#include "engine/foundation/xml/TXmlNode.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

enum class TCraftedOlder
{
    kPacked,
    kElements,
    kAttributes,
};

// A raw deflate stream written bit by bit: values least significant bit first, Huffman
// codes most significant bit first, as the format has them.
class TDeflateBits
{
public:
    void Put(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            mByte = uint8_t(mByte | (((value >> i) & 1u) << mFill));
            if (++mFill == 8)
                Flush();
        }
    }
    void Code(std::pair<uint32_t, int> code)
    {
        for (int i = code.second - 1; i >= 0; --i)
            Put(code.first >> i, 1);
    }
    // The last byte, its unused bits zero.
    std::string Bytes()
    {
        if (mFill > 0)
            Flush();
        return mBytes;
    }

private:
    void Flush()
    {
        mBytes += char(mByte);
        mByte = 0;
        mFill = 0;
    }

    std::string mBytes;
    uint8_t mByte = 0;
    int mFill = 0;
};

// The canonical Huffman codes (code, length) of the symbols given their lengths.
inline std::map<int, std::pair<uint32_t, int>> CanonicalCodes(const std::map<int, int>& lengths)
{
    int longest = 0;
    for (const auto& [symbol, length] : lengths)
        longest = length > longest ? length : longest;
    std::vector<uint32_t> count(size_t(longest) + 1, 0);
    for (const auto& [symbol, length] : lengths)
        ++count[size_t(length)];
    count[0] = 0;
    // The first code of each length follows the last code one bit shorter.
    std::vector<uint32_t> next(size_t(longest) + 1, 0);
    uint32_t code = 0;
    for (size_t length = 1; length <= size_t(longest); ++length) {
        code = (code + count[length - 1]) << 1;
        next[length] = code;
    }
    std::map<int, std::pair<uint32_t, int>> codes;
    for (const auto& [symbol, length] : lengths)
        codes[symbol] = {next[size_t(length)]++, length};
    return codes;
}

// A raw deflate stream of "<a/>" and then `matches` copies of 258 bytes at distance 4, in
// one block with codes of its own: a match is the length code's bit 0 and the distance
// code's bit 1. The block's header is chosen to hold no zero byte either.
inline std::string CraftedDeflate(size_t matches)
{
    const std::map<int, int> literals = {{'/', 3}, {'<', 3}, {'>', 3},
                                         {'a', 4}, {256, 4}, {285, 1}};
    const std::map<int, int> distances = {{2, 1}, {3, 1}};
    // The code lengths' own code: every code of 4 or 5 bits but the unused 2's, of 3, so
    // that no code used is all zeros.
    std::map<int, int> lengthLengths = {{2, 3}};
    for (int symbol : {0, 1, 3, 4, 6, 7, 8, 9, 10, 17, 18})
        lengthLengths[symbol] = 4;
    for (int symbol : {5, 11, 12, 13, 14, 16})
        lengthLengths[symbol] = 5;
    const auto literalCodes = CanonicalCodes(literals);
    const auto distanceCodes = CanonicalCodes(distances);
    const auto lengthCodes = CanonicalCodes(lengthLengths);

    TDeflateBits bits;
    bits.Put(1, 1); // the last block
    bits.Put(2, 2); // with codes of its own
    bits.Put(286 - 257, 5);
    bits.Put(4 - 1, 5);
    bits.Put(18 - 4, 4);
    for (int symbol : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1})
        bits.Put(uint32_t(lengthLengths[symbol]), 3);
    std::vector<int> sequence(286 + 4, 0);
    for (const auto& [symbol, length] : literals)
        sequence[size_t(symbol)] = length;
    for (const auto& [symbol, length] : distances)
        sequence[286 + size_t(symbol)] = length;
    for (size_t i = 0; i < sequence.size();) {
        size_t run = 0;
        while (i + run < sequence.size() && sequence[i + run] == 0)
            ++run;
        if (run == 0) {
            bits.Code(lengthCodes.at(sequence[i++]));
            continue;
        }
        i += run;
        // Runs of zeros: 18 for 12 to 138, 17 for 4 to 10 (their extra bits never zero),
        // 0 one at a time for the rest.
        for (; run >= 12; run -= run < 138 ? run : 138) {
            bits.Code(lengthCodes.at(18));
            bits.Put(uint32_t((run < 138 ? run : 138) - 11), 7);
        }
        if (run == 11) {
            bits.Code(lengthCodes.at(0));
            --run;
        }
        if (run >= 4) {
            bits.Code(lengthCodes.at(17));
            bits.Put(uint32_t(run - 3), 3);
            run = 0;
        }
        for (; run > 0; --run)
            bits.Code(lengthCodes.at(0));
    }
    for (char c : std::string("<a/>"))
        bits.Code(literalCodes.at(c));
    for (size_t m = 0; m < matches; ++m) {
        bits.Code(literalCodes.at(285));
        bits.Code(distanceCodes.at(3));
    }
    bits.Code(literalCodes.at(256));
    return bits.Bytes();
}

// The Adler-32 of "<a/>" repeated over bytes bytes.
inline uint32_t CraftedAdler(size_t bytes)
{
    const char pattern[] = "<a/>";
    uint32_t a = 1;
    uint32_t b = 0;
    for (size_t i = 0; i < bytes; ++i) {
        a = (a + uint8_t(pattern[i % 4])) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

// The most kPacked unpacks to: the unpacked size its header claims (no zero byte in it).
constexpr size_t kMostPacked = 0x03ffffff;

// A "ZXML" block without a zero byte that unpacks to about unpacked bytes (at most
// kMostPacked) of "<a/>" elements.
inline std::string CraftedPackedText(size_t unpacked)
{
    unpacked = unpacked < kMostPacked ? unpacked : kMostPacked;
    size_t matches = unpacked > 4 ? (unpacked - 4) / 258 : 0;
    // One match fewer until the stream's checksum holds no zero byte either.
    auto hasZeroByte = [](uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            if (((value >> (8 * i)) & 0xffu) == 0)
                return true;
        }
        return false;
    };
    while (matches > 0 && hasZeroByte(CraftedAdler(4 + 258 * matches)))
        --matches;
    const uint32_t adler = CraftedAdler(4 + 258 * matches);
    std::string block = "ZXML";
    AppendLE32(block, 0x7f7f7f7fu); // more than the stream: read up to the block's end
    AppendLE32(block, uint32_t(kMostPacked));
    block += "\x78\x01"; // zlib's header: deflate, a 32 KiB window
    block += CraftedDeflate(matches);
    for (int shift = 24; shift >= 0; shift -= 8)
        block += char((adler >> shift) & 0xffu);
    return block;
}

// The older form's file of inner text: sealed with key, or the text itself without one.
inline std::string OlderFormFile(const std::string& inner, const char* key)
{
    if (key == nullptr || key[0] == '\0')
        return inner;
    EncryptionWrapper cipher;
    cipher.Init(key);
    std::vector<char> sealed(cipher.Encrypt(inner.data(), inner.size(), nullptr, 0, true));
    cipher.Encrypt(inner.data(), inner.size(), sealed.data(), sealed.size(), true);
    TXmlNode root;
    root.AddChild("data1")->SetAttribute("data", sealed.data());
    root.AddChild("data2")->SetAttribute(
        "data", TString::Printf("%d", int32_t(TPrefsXmlReader::Checksum(inner.c_str()))));
    return root.ToString().CStr();
}

// A crafted file of the older form (size: see TCraftedOlder), read with key (the game's
// own by default; "" for the form without one). kPacked is always sealed: only the sealed
// text was ever handed to the reader's unpacking.
inline std::string CraftedOlderFile(size_t size, TCraftedOlder kind,
                                    const char* key = "tqzrwvxkMJHP")
{
    const bool sealed = key != nullptr && key[0] != '\0';
    if (kind == TCraftedOlder::kPacked)
        return OlderFormFile(CraftedPackedText(size), sealed ? key : "tqzrwvxkMJHP");
    // Without a key the document is the file, which begins with "<>".
    std::string inner = sealed ? "" : "<>";
    inner += kind == TCraftedOlder::kElements ? "" : "<install hvinstallkey=velmora><u ";
    const char* unit = kind == TCraftedOlder::kElements ? "<a/>" : "=b";
    while (inner.size() < size)
        inner += unit;
    return OlderFormFile(inner, key);
}
