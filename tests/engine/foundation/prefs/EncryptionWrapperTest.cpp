/*
 * Tests EncryptionWrapper, a key-initialised cipher over 8-byte blocks that always adds padding
 * and can give its output as NUL-ended Base64 text. Encrypt and Decrypt are called twice: with no
 * room they return the size needed, and with enough room they fill the buffer and return 0. The
 * Encrypt and Decrypt helpers follow that order. The tests cover round trips at every length up to
 * 33, the padding sizes, which key characters count, garbage input, damaged padding and a wrong
 * key.
 */
#include "engine/foundation/prefs/EncryptionWrapper.h"

#include "engine/foundation/core/Base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Encrypt(EncryptionWrapper& cipher, const std::vector<uint8_t>& in, bool base64)
{
    // The first call, with no buffer, only reports the size needed.
    size_t size = cipher.Encrypt(in.data(), in.size(), nullptr, 0, base64);
    std::vector<uint8_t> out(size);
    EXPECT_EQ(cipher.Encrypt(in.data(), in.size(), out.data(), out.size(), base64), 0u);
    EXPECT_EQ(cipher.GetLastSize(), size);
    return out;
}

std::vector<uint8_t> Decrypt(EncryptionWrapper& cipher, const std::vector<uint8_t>& in, bool base64)
{
    // Base64 output ends in a NUL, which is not passed back to Decrypt.
    size_t n = base64 && !in.empty() ? in.size() - 1 : in.size(); // without the NUL
    size_t size = cipher.Decrypt(in.data(), n, nullptr, 0, base64);
    std::vector<uint8_t> out(size);
    EXPECT_EQ(cipher.Decrypt(in.data(), n, out.data(), out.size(), base64), 0u);
    return out;
}

TEST(EncryptionWrapperTest, RoundTripsEveryLengthWithAndWithoutBase64)
{
    EncryptionWrapper cipher;
    cipher.Init("tqzrwvxkMJHP");
    for (bool base64 : {false, true}) {
        for (size_t n = 0; n <= 33; ++n) {
            SCOPED_TRACE(n);
            std::vector<uint8_t> plain(n);
            for (size_t i = 0; i < n; ++i)
                plain[i] = uint8_t(i * 37 + 1);
            std::vector<uint8_t> sealed = Encrypt(cipher, plain, base64);
            // Padding always adds bytes: 0 bytes seal to 8, 7 to 8 and 8 to 16.
            size_t blocks = (n / 8 + 1) * 8;
            if (base64) {
                // 8 cipher bytes make 12 Base64 characters plus the NUL, 13 in all.
                EXPECT_EQ(sealed.size(), (blocks + 2) / 3 * 4 + 1);
                EXPECT_EQ(sealed.back(), 0);
            } else {
                EXPECT_EQ(sealed.size(), blocks);
            }
            EXPECT_EQ(Decrypt(cipher, sealed, base64), plain);
        }
    }
}

TEST(EncryptionWrapperTest, SizesFollowThePaddingRule)
{
    EncryptionWrapper cipher;
    cipher.Init("key");
    uint8_t bytes[8] = {};
    EXPECT_EQ(cipher.Encrypt(bytes, 8, nullptr, 0, false), 16u);
    EXPECT_EQ(cipher.Encrypt(bytes, 0, nullptr, 0, false), 8u);
    EXPECT_EQ(cipher.Encrypt(bytes, 5, nullptr, 0, true), 13u);
    uint8_t small[12];
    // A 12-byte buffer cannot hold the 13 needed, so the size comes back instead of 0.
    EXPECT_EQ(cipher.Encrypt(bytes, 5, small, sizeof(small), true), 13u) << "too small: size only";
}

TEST(EncryptionWrapperTest, OnlyTheFirstNineKeyCharactersMatter)
{
    const char* plain = "the same text";
    auto seal = [&](const char* key) {
        EncryptionWrapper cipher;
        cipher.Init(key);
        std::vector<uint8_t> in(plain, plain + std::strlen(plain));
        return Encrypt(cipher, in, false);
    };
    // Characters after the ninth do not change the output, while a change in the ninth does.
    EXPECT_EQ(seal("abcdefghi"), seal("abcdefghiXYZ"));
    EXPECT_EQ(seal("abcdefghiXYZ"), seal("abcdefghi0123456789"));
    EXPECT_NE(seal("abcdefghi"), seal("abcdefghj"));
    EXPECT_EQ(seal(""), seal("ZZZZZZZZZ"));
}

TEST(EncryptionWrapperTest, GarbageAndEmptyInputDecipherToNothingOrBytesWithoutCrashing)
{
    EncryptionWrapper cipher;
    cipher.Init("tqzrwvxkMJHP");
    EXPECT_EQ(cipher.Decrypt(nullptr, 0, nullptr, 0, false), 0u);
    EXPECT_EQ(cipher.Decrypt("", 0, nullptr, 0, true), 0u);
    EXPECT_EQ(cipher.DecryptString(""), TString(""));
    EXPECT_EQ(cipher.DecryptString(nullptr), TString(""));
    for (const char* junk :
         {"!!!!", "A", "\x80\x81\x82", "AAAAAAAAAAA=", "zzzzzzzzzzzzzzzzzzzzzzzz"}) {
        // Junk of up to 24 characters never asks for more than 24 bytes.
        size_t size = cipher.Decrypt(junk, std::strlen(junk), nullptr, 0, true);
        EXPECT_LE(size, 24u);
        (void)cipher.DecryptString(junk);
    }
    uint8_t odd[5] = {1, 2, 3, 4, 5};
    // Five raw bytes are less than one block, yet the size stays within a block.
    EXPECT_LE(cipher.Decrypt(odd, sizeof(odd), nullptr, 0, false), 8u);
}

// Input cut inside a block is zero-extended to whole blocks and deciphered; the padding
// count is the deciphered byte at n - 1 (the last byte given), read as signed, and the
// result the first n - count bytes, or nothing when the count is negative or above n.
TEST(EncryptionWrapperTest, DamagedInputTakesItsPaddingCountFromItsLastByte)
{
    EncryptionWrapper cipher;
    cipher.Init("tqzrwvxkMJHP");
    std::vector<uint8_t> plain(20);
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = uint8_t(i * 11 + 3);
    // 20 bytes seal to 24, three blocks.
    const std::vector<uint8_t> sealed = Encrypt(cipher, plain, false);

    int kept = 0, negative = 0, oversized = 0, unlikeTheBlockEnd = 0;
    // Only lengths cut inside a block are tried: 1 to 23, skipping 8 and 16.
    for (size_t n = 1; n < sealed.size(); ++n) {
        if (n % 8 == 0)
            continue;
        for (int last = 0; last < 256; last += 3) {
            std::vector<uint8_t> damaged(sealed.begin(), sealed.begin() + n);
            damaged[n - 1] = uint8_t(last);
            std::vector<uint8_t> extended = damaged;
            extended.resize((n + 7) / 8 * 8, 0);
            std::vector<uint8_t> clear(extended.size());
            ASSERT_EQ(cipher.DecryptBlocks(extended.data(), extended.size(), clear.data()),
                      extended.size());
            // The count is read as signed, so a byte of 0xF0 gives -16 and an empty result.
            const int count = int8_t(clear[n - 1]);
            std::vector<uint8_t> expected;
            if (count < 0) {
                ++negative;
            } else if (size_t(count) > n) {
                ++oversized;
            } else {
                ++kept;
                expected.assign(clear.begin(), clear.begin() + (n - size_t(count)));
            }
            // Counts the cases where the byte at n - 1 differs from the last byte of the
            // zero-extended block, which shows the count is not read from the block end.
            unlikeTheBlockEnd += clear[n - 1] != clear.back() ? 1 : 0;

            SCOPED_TRACE("length " + std::to_string(n) + ", last byte " + std::to_string(last));
            EXPECT_EQ(Decrypt(cipher, damaged, false), expected);
            // The same damaged bytes given as Base64 text must give the same result.
            std::string text(Base64EncodedSize(n), '\0');
            text.resize(Base64Encode(damaged.data(), n, text.data()));
            const std::vector<uint8_t> base64(text.c_str(), text.c_str() + text.size() + 1);
            EXPECT_EQ(Decrypt(cipher, base64, true), expected);
        }
    }
    // The cases cover every branch, and many where the padded end holds another byte.
    EXPECT_GT(kept, 0);
    EXPECT_GT(negative, 0);
    EXPECT_GT(oversized, 0);
    EXPECT_GT(unlikeTheBlockEnd, kept / 2);
}

TEST(EncryptionWrapperTest, WrongKeyDoesNotGiveThePlainTextBack)
{
    EncryptionWrapper writer;
    writer.Init("rightkey1");
    const char* text = "secret settings";
    // The 15 characters are sealed without their NUL, so the Base64 output ends in the only NUL.
    std::vector<uint8_t> sealed = Encrypt(writer, std::vector<uint8_t>(text, text + 15), true);
    EncryptionWrapper reader;
    reader.Init("wrongkey1");
    EXPECT_NE(reader.DecryptString(reinterpret_cast<const char*>(sealed.data())), TString(text));
    EXPECT_EQ(writer.DecryptString(reinterpret_cast<const char*>(sealed.data())), TString(text));
}

} // namespace
