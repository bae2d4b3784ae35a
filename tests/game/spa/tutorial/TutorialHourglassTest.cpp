// The hourglass of the garden room's first day on the game's own content, through its
// tutorial: the glass stands still while the player follows the notes, its sand all in
// the upper bulb as it was made; the day's countdown runs from the entry story on, and
// when it runs out under a long tutorial the stopped glass shows all its sand below.
// The day's start turns it over and runs it from full.

#include "engine/graphics/TTexture.h"
#include "game/core/activity/SandClock.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/tutorial/TutorialManager.h"
#include "tests/support/EngineStateTest.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/support/session/DialogAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace YOLT::Velmora {
namespace {

// How much sand each bulb of the glass shows: its pixels that are not transparent.
struct Sand
{
    int upper = 0;
    int lower = 0;
};

Sand ReadSand(const Core::SandClock& clock)
{
    Sand sand;
    const std::shared_ptr<TTexture>& texture = clock.GetSandTexture();
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (texture == nullptr || !texture->Lock(pixels, pitch))
        return sand;
    for (int y = 0; y < Core::SandClock::kLowerBottomRow && y < texture->GetHeight(); ++y) {
        for (int x = 0; x < texture->GetWidth(); ++x) {
            if ((pixels[static_cast<size_t>(y) * pitch + x] >> 24) == 0)
                continue;
            ++(y < Core::SandClock::kUpperBottomRow ? sand.upper : sand.lower);
        }
    }
    texture->Unlock();
    return sand;
}

using TutorialHourglassTest = EngineStateTest;

TEST_F(TutorialHourglassTest, TheGlassWaitsThroughTheTutorialAndRunsWithTheDay)
{
    SpaSession session;
    SpaSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    std::string error;
    ASSERT_TRUE(session.Start(options, error)) << error;
    ASSERT_TRUE(session.StartDay("spa1", 1, error)) << error;
    BaseLevel* level = SpaSession::GetLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->GetSandClock(), nullptr);
    const Core::SandClock& glass = *level->GetSandClock();
    const Sand made = ReadSand(glass);
    EXPECT_GT(made.upper, 0);
    EXPECT_EQ(made.lower, 0) << "made with its sand above";

    // Past the entry story and the tutorial's welcome, into the lesson.
    DialogAnswers answers(session);
    const auto inTheLesson = [level] {
        return level->GetTutorialManager() != nullptr && level->IsTutorialDialogOpened() &&
               SpaSession::IsGameOnTop();
    };
    for (int i = 0; i < 20000 && !inTheLesson(); ++i) {
        answers.Answer(session.GetGameTime());
        session.Update();
    }
    ASSERT_TRUE(inTheLesson());

    // The player takes longer over the notes than the day lasts: the glass never runs.
    bool ran = false;
    bool moved = false;
    while (level->GetRemaining() > 1) {
        ASSERT_TRUE(session.Update());
        ran = ran || glass.IsRunning();
        const Sand now = ReadSand(glass);
        moved = moved || now.upper != made.upper || now.lower != made.lower;
    }
    EXPECT_FALSE(ran);
    EXPECT_FALSE(moved) << "the sand stays above while the lesson goes on";
    // The countdown from the entry story ends under the lesson and stops the glass, which
    // then shows its sand below; the lesson goes on.
    for (int i = 0; i < 200 && level->GetRemaining() > 0; ++i)
        ASSERT_TRUE(session.Update());
    EXPECT_EQ(level->GetRemaining(), 0);
    EXPECT_FALSE(glass.IsRunning());
    const Sand spent = ReadSand(glass);
    EXPECT_EQ(spent.upper, 0);
    EXPECT_GT(spent.lower, 0);
    EXPECT_NE(level->GetTutorialManager(), nullptr);
    EXPECT_FALSE(level->IsRunning()) << "nothing of the day happens at 0";

    // The lesson skipped to its end: the day opens with the glass turned over and running.
    level->FinishTutorial();
    for (int i = 0; i < 20000 && !level->IsRunning(); ++i) {
        answers.Answer(session.GetGameTime());
        session.Update();
    }
    ASSERT_TRUE(level->IsRunning());
    EXPECT_TRUE(glass.IsRunning());
    EXPECT_EQ(level->GetRemaining(), level->GetDuration());
    for (int i = 0; i < 250; ++i)
        session.Update();
    const Sand running = ReadSand(glass);
    EXPECT_GT(running.upper, 0) << "full again";
    EXPECT_LT(running.lower, spent.lower);
}

} // namespace
} // namespace YOLT::Velmora
