/*
 * Checks MixerResult::Apply against a fresh GameUserData record: how many treatments each kind
 * earns and stores for a tier, and when the mini-game's best result changes. Each case fills the
 * result's fields, calls Apply once, then compares both the earned array Apply writes and the
 * record afterwards. The stock cap and the rank rule are worked through in the case tables.
 */
#include "game/minigames/mixer/MixerResult.h"

#include "game/core/data/GameUserData.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using YOLT::Core::GameUserData;
using YOLT::Core::MiniGame;
using YOLT::MixerMinigame::MixerResult;

TEST(MixerResult, TreatmentsGoToTheKindsTheTierAllowsCappedAtFifty)
{
    const struct
    {
        uint32_t bottles;
        float multiplier;
        int32_t tier;
        int32_t stockBefore;
        std::array<int32_t, 3> earned;
        std::array<int32_t, 3> stocks;
    } cases[] = {
        // 7 x 1.5 = 10.5: ten treatments.
        {7, 1.5f, 1, 0, {10, 0, 0}, {10, 0, 0}},
        {7, 1.5f, 2, 0, {10, 10, 0}, {10, 10, 0}},
        {7, 1.5f, 3, 0, {10, 10, 10}, {10, 10, 10}},
        // 45 and 10 more is stored as 50.
        {7, 1.5f, 2, 45, {10, 10, 0}, {50, 50, 45}},
        {0, 2.0f, 3, 3, {0, 0, 0}, {3, 3, 3}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.tier);
        GameUserData record;
        for (int kind = 0; kind < 3; ++kind)
            record.SetTreatmentStock(kind, test.stockBefore);
        MixerResult result;
        result.rank = 2;
        result.bottles = test.bottles;
        result.multiplier = test.multiplier;
        result.tier = test.tier;
        // Filled with 9 so that any kind Apply left unwritten would show. The tier-1 case expects
        // 0 for kinds 1 and 2, so Apply must write every kind, not only the earned ones.
        std::array<int32_t, 3> earned{9, 9, 9};
        result.Apply(record, earned);
        EXPECT_EQ(earned, test.earned);
        for (int kind = 0; kind < 3; ++kind) {
            EXPECT_EQ(record.GetTreatmentStock(kind), test.stocks[static_cast<size_t>(kind)])
                << kind;
            // Only kinds below the tier are marked added. This holds even when nothing is earned:
            // the zero-bottle, tier-3 case marks all three.
            EXPECT_EQ(record.IsTreatmentStockAdded(kind), kind < test.tier) << kind;
        }
    }
}

TEST(MixerResult, TheBestResultRisesOnlyForAWinThatBeatsIt)
{
    const struct
    {
        int32_t rank;
        float before;
        float score;
        size_t index;
        float after;
        float answered; // the best from before the game
    } cases[] = {
        {2, -1.0f, 12.0f, 0, 12.0f, -1.0f},
        {3, 10.0f, 12.0f, 0, 12.0f, 10.0f},
        {2, 12.0f, 12.0f, 0, 12.0f, 12.0f}, // equal: kept
        {2, 15.0f, 12.0f, 0, 15.0f, 15.0f},
        {1, 5.0f, 12.0f, 0, 5.0f, 5.0f},
        {0, 5.0f, 12.0f, 0, 5.0f, 5.0f},
        {2, 5.0f, 12.0f, 2, 12.0f, 5.0f},
        // A place the record has no best result for (no "Mixer" in the catalogue).
        {2, 5.0f, 12.0f, 1000, 5.0f, -1.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.rank << " " << test.before << " " << test.index);
        GameUserData record;
        // For the nullopt case the best is set at place 0 to show that Apply, having no place to
        // write, leaves it at 5 and answers -1.
        const auto place = static_cast<MiniGame>(test.index < 3 ? test.index : 0);
        record.SetMiniGameBest(place, test.before);
        MixerResult result;
        result.miniGame =
            test.index < 3 ? std::optional(static_cast<MiniGame>(test.index)) : std::nullopt;
        result.rank = test.rank;
        result.score = test.score;
        // With multiplier and tier left at their defaults, three bottles must give kind 0 a stock
        // of 3 in every case.
        result.bottles = 3;
        std::array<int32_t, 3> earned{};
        EXPECT_EQ(result.Apply(record, earned), test.answered);
        EXPECT_EQ(record.GetMiniGameBest(place), test.after);
        // Treatments are stored whatever the rank.
        EXPECT_EQ(record.GetTreatmentStock(0), 3);
    }
}

} // namespace
