/*
 * Checks Utf8Next, which reads one code point from a byte buffer at an index and moves that index
 * past what it read. The table covers valid sequences of one to four bytes, stray and cut-short
 * bytes, an 8-bit letter, overlong forms, a surrogate, a value past the last code point, and the
 * last code point itself. Each case lists the value of every read together with the index that
 * read left behind, so the test fixes both what is returned and how far each read moves.
 */
#include "engine/foundation/core/Utf8Next.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each text read with Utf8Next from its start: the code points (kNotUtf8 for a byte that
// begins no whole, shortest sequence) and where each read left the index.
TEST(Utf8Next, ReadsWholeShortestSequencesOnly)
{
    // One input with its expected reads; codes and ends are parallel, one entry for each call.
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<int32_t> codes;
        std::vector<int> ends;
    };
    const Case cases[] = {
        {"ASCII", "Az", {'A', 'z'}, {1, 2}},
        {"two, three and four bytes",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {0xE9, 0x20AC, 0x1F600},
         {2, 5, 9}},
        {"a stray continuation byte",
         "\x80"
         "a",
         {kNotUtf8, 'a'},
         {1, 2}},
        {"a sequence cut short by the end", "a\xC3", {'a', kNotUtf8}, {1, 2}},
        {"a sequence cut short by another character",
         "\xE2\x82z",
         {kNotUtf8, kNotUtf8, 'z'},
         {1, 2, 3}},
        {"an 8-bit letter", "Zo\xEB", {'Z', 'o', kNotUtf8}, {1, 2, 3}},
        {"overlong forms",
         "\xC0\xAF\xE0\x80\xAF",
         {kNotUtf8, kNotUtf8, kNotUtf8, kNotUtf8, kNotUtf8},
         {1, 2, 3, 4, 5}},
        {"a surrogate", "\xED\xA0\x80", {kNotUtf8, kNotUtf8, kNotUtf8}, {1, 2, 3}},
        {"beyond U+10FFFF",
         "\xF4\x90\x80\x80",
         {kNotUtf8, kNotUtf8, kNotUtf8, kNotUtf8},
         {1, 2, 3, 4}},
        {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> codes;
        std::vector<int> ends;
        const int length = static_cast<int>(c.bytes.size());
        // The loop ends only because each read moves index forward. In every case here a rejected
        // byte moves it by exactly one, so "\xE2\x82z" gives two kNotUtf8 and then still reads the
        // 'z', instead of the bad lead swallowing it.
        for (int index = 0; index < length;) {
            codes.push_back(Utf8Next(c.bytes.data(), length, index));
            ends.push_back(index);
        }
        // Comparing whole vectors also catches extra or missing reads, not only wrong values.
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(ends, c.ends);
    }
}

} // namespace
