// The human pace: actions at most about the profile's interval apart, a thing acted on
// only after the reaction time in sight (new again after it was out of sight), the
// pointer within the aim's error; the same seed gives the same play.

#include "tools/spabot/bot/common/HumanPace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace YOLT::Velmora {
namespace {

TEST(HumanPaceTest, ProfilesAreNamedAndPaced)
{
    const struct
    {
        const char* name;
        int64_t actionMs;
        int64_t reactionMs;
        int32_t aimErrorPx;
    } cases[] = {{"casual", 1500, 400, 15}, {"skilled", 600, 250, 6}};
    for (const auto& test : cases) {
        HumanProfile profile;
        ASSERT_TRUE(HumanProfile::Find(test.name, profile)) << test.name;
        EXPECT_EQ(profile.actionMs, test.actionMs) << test.name;
        EXPECT_EQ(profile.reactionMs, test.reactionMs) << test.name;
        EXPECT_EQ(profile.aimErrorPx, test.aimErrorPx) << test.name;
    }
    HumanProfile none;
    EXPECT_FALSE(HumanProfile::Find("expert", none));
}

TEST(HumanPaceTest, ActionsComeAboutAnIntervalApart)
{
    for (const HumanProfile& profile : {HumanProfile::Casual(), HumanProfile::Skilled()}) {
        HumanPace pace(profile, 7);
        int64_t now = 0;
        int actions = 0;
        int64_t last = -1;
        for (; now < 600000; now += 16) {
            if (!pace.MayAct(now))
                continue;
            if (last >= 0) {
                EXPECT_GE(now - last, profile.actionMs * 3 / 4) << profile.name;
                EXPECT_LE(now - last, profile.actionMs * 5 / 4 + 16) << profile.name;
            }
            pace.Acted(now);
            last = now;
            ++actions;
        }
        // Ten minutes: about 600000 / actionMs actions, within a tenth.
        const double expected = 600000.0 / static_cast<double>(profile.actionMs);
        EXPECT_NEAR(actions, expected, expected / 10.0) << profile.name;
    }
}

TEST(HumanPaceTest, AThingIsNoticedAfterTheReactionTimeInSight)
{
    HumanPace pace(HumanProfile::Casual(), 1);
    int thing = 0;
    int other = 0;
    EXPECT_FALSE(pace.Noticed(&thing, 1000));
    EXPECT_FALSE(pace.Noticed(&thing, 1399));
    EXPECT_TRUE(pace.Noticed(&thing, 1400));
    EXPECT_EQ(pace.SeenFor(&thing, 1400), 400);
    EXPECT_EQ(pace.SeenFor(&other, 1400), 0);
    // Out of sight longer than kForgetMs: new again.
    EXPECT_FALSE(pace.Noticed(&thing, 1400 + HumanPace::kForgetMs + 1));
    pace.Reset();
    EXPECT_FALSE(pace.Noticed(&other, 5000));
}

TEST(HumanPaceTest, ThePointerLandsWithinTheAimsErrorAndTheSeedRepeatsIt)
{
    for (const HumanProfile& profile : {HumanProfile::Casual(), HumanProfile::Skilled()}) {
        HumanPace pace(profile, 3);
        HumanPace again(profile, 3);
        bool off = false;
        for (int i = 0; i < 500; ++i) {
            const TPoint point = pace.Aim(TPoint{400, 300});
            const TPoint repeat = again.Aim(TPoint{400, 300});
            EXPECT_EQ(point.x, repeat.x);
            EXPECT_EQ(point.y, repeat.y);
            EXPECT_LE(std::abs(point.x - 400), profile.aimErrorPx) << profile.name;
            EXPECT_LE(std::abs(point.y - 300), profile.aimErrorPx) << profile.name;
            off = off || point.x != 400 || point.y != 300;
        }
        EXPECT_TRUE(off) << profile.name;
    }
}

} // namespace
} // namespace YOLT::Velmora
