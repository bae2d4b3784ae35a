/*
 * Checks ApplyLevelResult byte by byte against the saved record. Each case prepares a
 * GameUserData, takes its bytes as the expected record, writes the case's edits into that copy at
 * the record's fixed little-endian offsets, then applies the day's result and compares every byte.
 * The returned value must equal the previous best score. A case whose changes write nothing
 * expects the day to leave the record untouched.
 */
#include "game/spa/level/LevelResult.h"

#include "game/core/data/GameUserData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Core::GameUserData;
using Bytes = std::vector<uint8_t>;

// The record's offsets, as its file format gives them.
constexpr size_t kHighestLevel = 4;
constexpr size_t kHighestSublevel = 8;
constexpr size_t kEarnings = 16;
constexpr size_t kMoney = 20;
constexpr size_t kSwatches = 940;
constexpr size_t kDressDetail = 992; // the detail part's entry
constexpr size_t kNewCustomization = 1108;
constexpr size_t kNewLevel = 1124;

// One 4-byte float per sublevel, five per level, from offset 28: level 1 sublevel 4 is 28 + 4 × 9
// = 64, and the fifty slots end at 228, where State begins.
size_t BestScore(int level, int sublevel)
{
    return 28 + 4 * static_cast<size_t>(5 * level + sublevel);
}

// The same grid of int32 states from 228; level 9 sublevel 4 is 228 + 4 × 49 = 424.
size_t State(int level, int sublevel)
{
    return 228 + 4 * static_cast<size_t>(5 * level + sublevel);
}

// Little-endian: 0x01020304 goes in as 04 03 02 01.
void Put32(Bytes& bytes, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutInt(Bytes& bytes, size_t offset, int32_t value)
{
    Put32(bytes, offset, static_cast<uint32_t>(value));
}

void PutFloat(Bytes& bytes, size_t offset, float value)
{
    // memcpy gives the float's bit pattern without breaking aliasing rules.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Put32(bytes, offset, bits);
}

void PutShort(Bytes& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

struct Case
{
    const char* name;
    std::function<void(GameUserData&)> before;
    LevelResult result;
    // What ApplyLevelResult must return: -1 where the case sets no earlier best, else that best.
    float previousBest;
    std::function<void(Bytes&)> changes; // on the bytes of the record before the day
};

// nextLevel, swatch and detail default to -1, and the cases that keep these defaults expect no
// next sublevel, swatch or detail written.
LevelResult Result(int32_t rank, float score, int32_t level, int32_t sublevel,
                   int32_t nextLevel = -1, int16_t swatch = -1, int16_t detail = -1)
{
    LevelResult r;
    r.rank = rank;
    r.score = score;
    r.level = level;
    r.sublevel = sublevel;
    r.nextLevel = nextLevel;
    r.colorSwatch = swatch;
    r.dressDetail = detail;
    r.script = "scripts/levels/test";
    return r;
}

void Nothing(GameUserData&) {}

TEST(LevelResultTest, TheDayIsWrittenAtTheRecordsOffsets)
{
    const Case cases[] = {
        {"a failed day writes nothing", Nothing, Result(1, 50.0f, 0, 0, 1, 2, 3), -1.0f,
         [](Bytes&) {}},
        {"a passed day: best, state, next sublevel, rewards", Nothing,
         Result(2, 120.5f, 0, 0, 1, 2, 3), -1.0f,
         [](Bytes& b) {
             // Earnings and money both start at 0, so each becomes the score.
             PutFloat(b, kEarnings, 120.5f);
             PutFloat(b, kMoney, 120.5f);
             PutFloat(b, BestScore(0, 0), 120.5f);
             PutInt(b, State(0, 0), 2);
             // nextLevel 1 opens sublevel 1 of the same level: state 1 there, and the highest
             // sublevel becomes 1.
             PutInt(b, State(0, 1), 1);
             PutInt(b, kHighestSublevel, 1);
             // Swatch 2 is the 16-bit entry at 940 + 2 × 2 = 944, set to 1; detail 3 is stored as
             // the value of the detail entry.
             PutShort(b, kSwatches + 2 * 2, 1);
             PutShort(b, kDressDetail, 3);
             PutInt(b, kNewCustomization, 1);
         }},
        {"an expert fifth sublevel opens the next level",
         [](GameUserData& d) {
             d.SetSublevelState(1, 4, 1);
             d.OnNotifyNewSublevelReached(1, 4);
         },
         Result(3, 250.0f, 1, 4, 2), -1.0f,
         [](Bytes& b) {
             PutFloat(b, kEarnings, 250.0f);
             PutFloat(b, kMoney, 250.0f);
             PutFloat(b, BestScore(1, 4), 250.0f);
             PutInt(b, State(1, 4), 3);
             // From the fifth sublevel nextLevel counts as a level: level 2 sublevel 0 opens, the
             // highest level becomes 2, the highest sublevel goes back to 0 and level 2 is flagged
             // new.
             PutInt(b, State(2, 0), 1);
             PutInt(b, kHighestLevel, 2);
             PutInt(b, kHighestSublevel, 0);
             PutInt(b, kNewLevel, 2);
         }},
        {"a lower second win only adds earnings and money",
         [](GameUserData& d) {
             d.SetBestScore(0, 0, 300.0f);
             d.SetSublevelState(0, 0, 3);
             d.SetSublevelState(0, 1, 1);
             d.SetEarnings(300.0f);
             d.SetMoney(40.0f);
         },
         Result(2, 150.0f, 0, 0, 1), 300.0f,
         [](Bytes& b) {
             // 300 + 150 and 40 + 150; the best and the state stay, since 150 is below 300 and
             // rank 2 below state 3.
             PutFloat(b, kEarnings, 450.0f);
             PutFloat(b, kMoney, 190.0f);
         }},
        {"a higher score at a lower rank keeps the state",
         [](GameUserData& d) {
             d.SetBestScore(0, 2, 100.0f);
             d.SetSublevelState(0, 2, 3);
             d.SetSublevelState(0, 3, 1);
         },
         Result(2, 110.0f, 0, 2), 100.0f,
         [](Bytes& b) {
             PutFloat(b, kEarnings, 110.0f);
             PutFloat(b, kMoney, 110.0f);
             // The best rises to 110, but rank 2 does not lower the state of 3.
             PutFloat(b, BestScore(0, 2), 110.0f);
         }},
        {"the last level's fifth sublevel opens nothing", Nothing, Result(2, 10.0f, 9, 4), -1.0f,
         [](Bytes& b) {
             PutFloat(b, kEarnings, 10.0f);
             PutFloat(b, kMoney, 10.0f);
             PutFloat(b, BestScore(9, 4), 10.0f);
             // Level 9 has no level after it, so no state beyond its own is written.
             PutInt(b, State(9, 4), 2);
         }},
        {"a level outside the record is refused", Nothing, Result(2, 10.0f, 10, 0), -1.0f,
         [](Bytes&) {}},
        {"a sublevel outside the record is refused", Nothing, Result(3, 10.0f, 0, 5), -1.0f,
         [](Bytes&) {}},
        {"a next level outside the record opens nothing", Nothing, Result(2, 10.0f, 3, 4, 12),
         -1.0f,
         [](Bytes& b) {
             PutFloat(b, kEarnings, 10.0f);
             PutFloat(b, kMoney, 10.0f);
             PutFloat(b, BestScore(3, 4), 10.0f);
             PutInt(b, State(3, 4), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameUserData data;
        c.before(data);
        // The bytes before the day are the expected record that changes edits.
        Bytes expected = data.ToBytes();
        ASSERT_EQ(expected.size(), GameUserData::kRecordSize);
        c.changes(expected);
        EXPECT_FLOAT_EQ(ApplyLevelResult(data, c.result), c.previousBest);
        const Bytes actual = data.ToBytes();
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(actual[i], expected[i]) << "byte " << i;
    }
}

} // namespace
} // namespace YOLT::Velmora
