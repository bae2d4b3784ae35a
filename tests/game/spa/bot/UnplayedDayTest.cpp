// A spa day that nobody plays, on the game's own content: the guests wait on their chairs
// until they run out of hearts, and the day is lost. After its time the day tells the
// player why it does not end (how many guests are left to see out and how long until they
// are sent home), sends them home when the overtime runs out, and its results count them
// apart from the guests who paid out of hearts. With VELMORA_FRAMES set, the day's frames
// go there: its moments and one every twenty seconds (the note over the overtime among
// them).

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/ui/widgets/TText.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/level/LastGuestsNotice.h"
#include "tests/engine/EngineStateTest.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/BotMove.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/day/SpaBot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

// Reads the note over the overtime on each of the (idle) bot's turns: its texts, and
// whether every guest left was out of hearts whenever it stood.
class ReadTheNote final : public BotMove
{
public:
    void Play(BaseLevel& level, BotHands& /*hands*/) override
    {
        TWindow* note = level.GetLastGuestsNotice().GetNote();
        if (note == nullptr)
            return;
        const TText* text = note->FindChild<TText>(LastGuestsNotice::kTextName);
        if (text != nullptr && (texts.empty() || texts.back() != text->GetText().CStr()))
            texts.emplace_back(text->GetText().CStr());
        if (!LastGuestsNotice::IsDue(level.GetCustomers()) || !level.IsTimeUpShown())
            outOfPlace = true;
        guests = level.GetCustomers().size();
    }

    std::vector<std::string> texts;
    size_t guests = 0;
    bool outOfPlace = false;
};

using UnplayedDay = EngineStateTest;

TEST_F(UnplayedDay, TellsWhyItWaitsAfterItsTimeAndCountsTheGuestsSentHome)
{
    SpaSession session;
    SpaSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    std::string error;
    ASSERT_TRUE(session.Start(options, error)) << error;
    SpaBot bot;
    auto watch = std::make_unique<ReadTheNote>();
    ReadTheNote& note = *watch;
    bot.AddMove(std::move(watch));
    DayPlayer player(session, bot);
    player.SetSkipTutorial(true);
    if (const char* frames = std::getenv("VELMORA_FRAMES"))
        player.SetShots({std::filesystem::path(frames), 20000});
    const DayResult result = player.Play("spa1", 1);
    ASSERT_TRUE(result.finished) << result.error;
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.rank, 1) << "nobody served, the day is lost";
    EXPECT_EQ(result.served, 0);
    EXPECT_EQ(result.angry, 0) << "nobody paid out of hearts";
    EXPECT_GT(result.sentHome, 0);

    ASSERT_FALSE(note.texts.empty()) << "the overtime had its note";
    EXPECT_FALSE(note.outOfPlace) << "only after the time, with every guest out of hearts";
    const TStringTable& strings = TPlatform::GetInstance()->GetStringTable();
    const std::string many = strings.GetString(LastGuestsNotice::kGuestsKey).CStr();
    const std::string one = strings.GetString(LastGuestsNotice::kOneGuestKey).CStr();
    const std::string& first = note.texts.front();
    const std::string expected =
        result.sentHome == 1 ? one : std::to_string(result.sentHome) + " " + many;
    EXPECT_EQ(first.rfind(expected + " 2:", 0), 0u) << first;
    EXPECT_EQ(note.texts.back(), expected + " 0:01.") << "it counts down to the end";
    EXPECT_GT(note.texts.size(), 100u) << "a text a second";
    EXPECT_EQ(note.guests, static_cast<size_t>(result.sentHome));
}

} // namespace
} // namespace YOLT::Velmora
