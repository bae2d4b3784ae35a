/*
 * Checks PlayerName's two string operations with table-driven cases, each labelled by SCOPED_TRACE
 * so a failure names its row. Clean turns raw text, which may be 8-bit or already UTF-8, into a
 * trimmed name of at most sixteen characters with control characters removed. CutToBytes shortens
 * a name to a byte budget and never splits a multi-byte UTF-8 sequence.
 */
#include "game/core/data/PlayerName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::Core::PlayerName;

// Appends text to itself times times, so a count of zero or less gives an empty string. The tests
// use it to build names longer than the limit out of one multi-byte character.
std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

TEST(PlayerName, CleaningKeepsWhatANameMayHold)
{
    struct TCase
    {
        const char* what;
        std::string text;
        std::string name;
    };
    const TCase cases[] = {
        {"a plain name", "Mira", "Mira"},
        {"letters beyond ASCII", "Zo\xC3\xAB \xC3\x85ng", "Zo\xC3\xAB \xC3\x85ng"},
        {"8-bit characters become UTF-8", "Zo\xEB", "Zo\xC3\xAB"},
        {"blanks at either end", "  Mira \xC2\xA0", "Mira"},
        {"blanks inside stay", "Mira  Jade", "Mira  Jade"},
        {"control characters", "Mi\tra\x7F\n", "Mira"},
        {"C1 control characters", "Mi\xC2\x85ra", "Mira"},
        {"sixteen characters", "abcdefghijklmnop", "abcdefghijklmnop"},
        {"cut to sixteen characters", std::string(1000, 'x'), std::string(16, 'x')},
        {"characters, not bytes", Repeat("\xC3\xA9", 20), Repeat("\xC3\xA9", 16)},
        {"blanks after the cut go", std::string(15, 'x') + "  y", std::string(15, 'x')},
        {"nothing but blanks", "   ", ""},
        {"nothing", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The explicit length makes the TString take exactly the case's bytes, the empty case
        // included.
        const TString text(c.text.data(), static_cast<int>(c.text.size()));
        EXPECT_EQ(std::string(PlayerName::Clean(text).CStr()), c.name);
    }
}

TEST(PlayerName, CuttingToBytesNeverSplitsACharacter)
{
    struct TCase
    {
        std::string name;
        size_t bytes;
        std::string cut;
    };
    // In the fourth row the two-byte character ends exactly on byte 15, so it stays. In the last
    // row, five bytes hold one three-byte character and two bytes of the next, so only the first
    // survives.
    const TCase cases[] = {
        {"Mira", 15, "Mira"},
        {"abcdefghijklmnop", 15, "abcdefghijklmno"},
        {"abcdefghijklmn\xC3\xA9", 15, "abcdefghijklmn"},       // é would take bytes 15 and 16
        {"abcdefghijklm\xC3\xA9", 15, "abcdefghijklm\xC3\xA9"}, // ends on byte 15
        {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(PlayerName::CutToBytes(c.name.c_str(), c.bytes).CStr()), c.cut);
    }
}

} // namespace
