/*
 * Wraps a Blowfish cipher in ECB mode: Init keys it, Encrypt pads and enciphers block by block,
 * and Decrypt reverses that and strips the padding. Every result leaves through CopyOut, which
 * gives a two-call protocol: a call without room returns the size needed, and a second call with
 * room copies the result and returns 0. mDeciphered counts every byte passed through DecryptBlock,
 * padding blocks included.
 */
#include "engine/foundation/prefs/EncryptionWrapper.h"

#include "engine/foundation/core/Base64.h"
#include "engine/foundation/prefs/TBlowfish.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t kBlock = TBlowfish::kBlockSize;

std::vector<uint8_t> DecodeBase64Input(const void* bytes, size_t n)
{
    std::vector<uint8_t> decoded(Base64DecodedSize(n));
    decoded.resize(Base64Decode(static_cast<const char*>(bytes), n, decoded.data()));
    return decoded;
}

} // namespace

EncryptionWrapper::EncryptionWrapper() : mCipher(std::make_unique<TBlowfish>()) {}

EncryptionWrapper::~EncryptionWrapper() = default;

void EncryptionWrapper::Init(const TString& keyText)
{
    // Twelve characters: the given text is cut or filled with 'Z', then characters 10 to 12 are
    // overwritten, so "abc" becomes "abcZZZZZZ" followed by kKeySuffix.
    char text[kKeyTextLength];
    const char* given = keyText.CStr();
    size_t givenLength = std::strlen(given);
    for (size_t i = 0; i < kKeyTextLength; ++i)
        text[i] = i < givenLength ? given[i] : 'Z';
    std::memcpy(text + 9, kKeySuffix, 3);

    uint8_t key[9];
    // Twelve base64 characters decode to nine bytes, which fills key exactly.
    size_t keyLength = Base64Decode(text, kKeyTextLength, key);
    mCipher->SetKey(key, keyLength);
}

size_t EncryptionWrapper::Encrypt(const void* bytes, size_t n, void* out, size_t capacity,
                                  bool base64)
{
    // Padding is always 1 to 8 bytes: n = 13 gives 3, while n = 16 gives a whole extra block of
    // value 8.
    size_t padding = kBlock - n % kBlock;
    std::vector<uint8_t> data(n + padding, uint8_t(padding));
    if (n > 0)
        std::memcpy(data.data(), bytes, n);
    for (size_t i = 0; i < data.size(); i += kBlock)
        mCipher->EncryptBlock(data.data() + i);
    if (!base64)
        return CopyOut(data.data(), data.size(), out, capacity);

    // One extra byte for the NUL, which is part of the size returned and copied.
    std::vector<uint8_t> text(Base64EncodedSize(data.size()) + 1);
    size_t length = Base64Encode(data.data(), data.size(), reinterpret_cast<char*>(text.data()));
    text[length] = 0;
    return CopyOut(text.data(), text.size(), out, capacity);
}

size_t EncryptionWrapper::Decrypt(const void* bytes, size_t n, void* out, size_t capacity,
                                  bool base64)
{
    std::vector<uint8_t> data;
    if (base64) {
        data = DecodeBase64Input(bytes, n);
    } else if (n > 0) {
        const uint8_t* begin = static_cast<const uint8_t*>(bytes);
        data.assign(begin, begin + n);
    }
    if (data.empty())
        return CopyOut(nullptr, 0, out, capacity);

    // Damaged input may end inside a block: it is zero-extended to whole blocks, but the
    // padding count is still the last byte given, at given - 1, not the padded end.
    const size_t given = data.size();
    data.resize((given + kBlock - 1) / kBlock * kBlock, 0);
    // Counted after rounding up, so 13 given bytes add 16.
    mDeciphered += data.size();
    for (size_t i = 0; i < data.size(); i += kBlock)
        mCipher->DecryptBlock(data.data() + i);

    // The padding byte is read as signed: a negative or oversized count means garbage.
    const int padding = int(int8_t(data[given - 1]));
    // Sixteen bytes ending in 3 give 13 bytes; a count larger than the data gives an empty result,
    // and a count of 0 keeps every byte.
    if (padding < 0 || size_t(padding) > given)
        return CopyOut(nullptr, 0, out, capacity);
    return CopyOut(data.data(), given - size_t(padding), out, capacity);
}

size_t EncryptionWrapper::DecryptBlocks(const uint8_t* bytes, size_t n, uint8_t* out)
{
    // Bytes past the last whole block are neither copied nor deciphered; n = 20 deciphers 16 bytes
    // and returns 16.
    const size_t whole = n / kBlock * kBlock;
    mDeciphered += whole;
    // out may equal bytes, which deciphers in place; the copy is skipped then.
    if (whole > 0 && out != bytes)
        std::memcpy(out, bytes, whole);
    for (size_t i = 0; i < whole; i += kBlock)
        mCipher->DecryptBlock(out + i);
    return whole;
}

TString EncryptionWrapper::DecryptString(const char* base64Text)
{
    size_t length = base64Text ? std::strlen(base64Text) : 0;
    // The first call gets the size, and the second copies into a buffer one byte larger, whose
    // extra zero ends the string even when the result has no NUL.
    size_t size = Decrypt(base64Text, length, nullptr, 0, true);
    if (size == 0)
        return TString();
    std::vector<char> buffer(size + 1, 0);
    Decrypt(base64Text, length, buffer.data(), size, true);
    return TString(buffer.data());
}

// When out is given and the result is empty, this returns 0 and sets mLastSize to 0, so
// GetLastSize tells an empty result apart from a copied one; a sizing call leaves mLastSize at the
// previous result.
size_t EncryptionWrapper::CopyOut(const uint8_t* result, size_t size, void* out, size_t capacity)
{
    if (out == nullptr || capacity < size)
        return size;
    if (size > 0)
        std::memcpy(out, result, size);
    mLastSize = size;
    return 0;
}
