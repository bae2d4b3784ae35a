// A spa day that nobody plays, on the game's own content: the guests wait on their chairs
// until they run out of hearts, and the day is lost. After its time the day tells the
// player why it does not end, for as long as it waits (how many guests are left to see
// out and how long until they are sent home), sends them home when the overtime runs out,
// and its results count them apart from the guests who paid out of hearts. A hint raised
// as the time is up shows at once, in its corner beside the time-up notice. With
// VELMORA_FRAMES set, the day's frames go there: its moments (the time-up's with the
// notice and the hint) and one every twenty seconds (the note over the overtime among
// them).

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/math/TRect.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/level/LastGuestsNotice.h"
#include "game/spa/reminders/ReminderManager.h"
#include "game/spa/reminders/WindowReminderView.h"
#include "game/spa/rules/ReminderEvent.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/FramesFolder.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/BotMove.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/day/SpaBot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

// Reads the notes over the overtime on each of the (idle) bot's turns: the texts of the
// note over the last guests, whether it stood only after the time with guests left, and
// the most turns in a row of the wait with no note at all (the time-up notice, the note
// or a hint) to say why.
class ReadTheNote final : public BotMove
{
public:
    void Play(BaseLevel& level, BotHands& /*hands*/) override
    {
        const bool waiting = level.IsTimeUpShown() && !level.GetCustomers().empty();
        silentTurns =
            waiting && WindowReminderView::FindOpenReminder() == nullptr ? silentTurns + 1 : 0;
        mostSilentTurns = std::max(mostSilentTurns, silentTurns);
        TWindow* note = level.GetLastGuestsNotice().GetNote();
        if (note == nullptr)
            return;
        const TText* text = note->FindChild<TText>(WindowReminderView::kTextName);
        if (text != nullptr && (texts.empty() || texts.back() != text->GetText().CStr()))
            texts.emplace_back(text->GetText().CStr());
        if (!LastGuestsNotice::IsDue(level.GetCustomers()) || !level.IsTimeUpShown())
            outOfPlace = true;
        guests = level.GetCustomers().size();
    }

    std::vector<std::string> texts;
    size_t guests = 0;
    bool outOfPlace = false;
    int silentTurns = 0;
    int mostSilentTurns = 0;
};

// As the time is up, raises a hint that shows at once (a treatment used up), and reads
// where it and the time-up notice stand.
class RemindAtTimeUp final : public BotMove
{
public:
    void Play(BaseLevel& level, BotHands& /*hands*/) override
    {
        if (raised || !level.IsTimeUpShown())
            return;
        raised = true;
        level.GetReminders().OnEvent(ReminderEvent::TreatmentUsedUp, nullptr);
        const TStringTable& strings = TPlatform::GetInstance()->GetStringTable();
        const std::string timeUp = strings.GetString("spa_time_up").CStr();
        const std::string usedUp = strings.GetString("reminder_warning_10").CStr();
        for (const auto& child : GetWindowManager()->GetTopModal()->GetChildren()) {
            if (child->GetName() != TString(WindowReminderView::kWindowName))
                continue;
            const auto* text = child->FindChild<TText>(WindowReminderView::kTextName);
            const std::string said = text != nullptr ? text->GetText().CStr() : "";
            if (said == timeUp)
                notice = child->GetScreenRect();
            else if (said == usedUp)
                hint = child->GetScreenRect();
        }
    }

    bool raised = false;
    std::optional<TRect> notice;
    std::optional<TRect> hint;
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
    auto remind = std::make_unique<RemindAtTimeUp>();
    RemindAtTimeUp& reminded = *remind;
    bot.AddMove(std::move(remind));
    DayPlayer player(session, bot);
    player.SetSkipTutorial(true);
    if (const std::filesystem::path frames = FramesFolder(); !frames.empty())
        player.SetShots({frames, 20000});
    const DayResult result = player.Play("spa1", 1);
    ASSERT_TRUE(result.finished) << result.error;
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.rank, 1) << "nobody served, the day is lost";
    EXPECT_EQ(result.headline, TPlatform::LocalText("you_lose").CStr());
    EXPECT_EQ(result.served, 0);
    EXPECT_EQ(result.angry, 0) << "nobody paid out of hearts";
    EXPECT_GT(result.sentHome, 0);

    ASSERT_TRUE(reminded.raised);
    ASSERT_TRUE(reminded.notice.has_value()) << "the time-up notice stands";
    ASSERT_TRUE(reminded.hint.has_value()) << "the hint shows beside it at once";
    const TRect& notice = *reminded.notice;
    const TRect& hint = *reminded.hint;
    EXPECT_EQ(hint.right, WindowReminderView::kRightEdge);
    EXPECT_EQ(hint.top, WindowReminderView::kTop);
    EXPECT_TRUE(notice.IsApartFrom(hint)) << "each in its own place";

    ASSERT_FALSE(note.texts.empty()) << "the overtime had its note";
    EXPECT_FALSE(note.outOfPlace) << "only after the time, with guests left";
    EXPECT_LE(note.mostSilentTurns, 1) << "the wait is told of from its start to its end";
    const auto text = [&](size_t guests, bool outOfHearts, int64_t seconds) {
        return std::string(LastGuestsNotice::MakeText(guests, outOfHearts, seconds * 1000).CStr());
    };
    // It opens as the time-up notice goes, with about three minutes left, and counts down
    // to the end over the guests sent home, all out of hearts by then.
    const std::string& first = note.texts.front();
    bool opened = false;
    for (size_t guests = 1; guests <= static_cast<size_t>(result.sentHome); ++guests)
        for (int64_t seconds = 170; seconds <= 180; ++seconds)
            for (bool outOfHearts : {false, true})
                opened = opened || first == text(guests, outOfHearts, seconds);
    EXPECT_TRUE(opened) << first;
    EXPECT_EQ(note.texts.back(), text(static_cast<size_t>(result.sentHome), true, 1))
        << "it counts down to the end";
    EXPECT_GT(note.texts.size(), 100u) << "a text a second";
    EXPECT_EQ(note.guests, static_cast<size_t>(result.sentHome));
}

} // namespace
} // namespace YOLT::Velmora
