// The garden room's tutorial on the game's own content, followed by the spa bot through
// the player's mouse, as a player who rests on the treatment table's step (the jar to
// click) until the guest has no heart left, then gives her the jar her balloon shows: the
// note that follows holds as it stands (no heart comes back to a guest whose hearts have
// run out), and the Janitor's note later names the booth that is out of robes by the side
// it stands on. With VELMORA_FRAMES set, the frames of those moments go there.

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"
#include "game/spa/tutorial/TutorialManager.h"
#include "game/spa/tutorial/TutorialWindowView.h"
#include "game/spa/workers/Jade.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/FramesFolder.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/ApplyTreatments.h"
#include "tools/spabot/bot/day/BotHands.h"
#include "tools/spabot/bot/day/BotMove.h"
#include "tools/spabot/bot/day/CallStaff.h"
#include "tools/spabot/bot/day/SeatCustomers.h"
#include "tools/spabot/bot/day/SpaBot.h"
#include "tools/support/session/DialogAnswers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace YOLT::Velmora {
namespace {

// The tutorial's steps this test waits for: the first (to the robes' booth), the jar to
// click, the answer to a liked jar, the Janitor's call.
constexpr int kRobesStep = 1;
constexpr int kJarStep = 10;
constexpr int kLikedJarStep = 11;
constexpr int kJanitorStep = 16;
// The lesson, the rest included, is over well within this much game time.
constexpr int64_t kMostLessonMs = 6 * 60 * 1000;

// The bot's jars, held back while the tutorial's guest has a heart left and for a while
// after (the full bot takes a turn on every update).
class RestBeforeTheJar final : public BotMove
{
public:
    static constexpr int kTurnsOutOfHearts = 2000 / SpaSession::kStepMs;

    void Play(BaseLevel& level, BotHands& hands) override
    {
        const Customer* pupil = level.GetTutorialCustomer();
        if (pupil != nullptr && !pupil->IsOutOfHearts())
            return;
        if (++mTurnsOut < kTurnsOutOfHearts)
            return;
        mJars.Play(level, hands);
    }

private:
    ApplyTreatments mJars;
    int mTurnsOut = 0;
};

// The bot's calls for the staff, but the robes' booth stays out of robes until the
// tutorial's note asks for the Janitor (once the guest has paid), as a player who waits
// for the notes does.
class CallTheJanitorWhenAsked final : public BotMove
{
public:
    void Play(BaseLevel& level, BotHands& hands) override
    {
        const TutorialManager* tutorial = level.GetTutorialManager();
        mAsked = mAsked || (tutorial != nullptr && tutorial->GetOpenStep() == kJanitorStep);
        for (Station* station : level.GetStations()) {
            const bool robes = station->GetKind() == StationKind::ChangingRoomIn;
            if ((robes && !mAsked) || !CallStaff::NeedsWorker(*station) || !hands.CanAct())
                continue;
            Jade* jade = level.GetJade();
            if (jade == nullptr || !BotHands::IsCalled(*jade, *station))
                hands.Click(*station);
        }
    }

private:
    bool mAsked = false;
};

// The text of the tutorial's note as it stands under the game window, "" when none shows.
std::string TutorialNoteText()
{
    TModalWindow* top = SpaSession::GetTopModal();
    TWindow* note = top != nullptr ? top->FindChild(TutorialWindowView::kPopUpName) : nullptr;
    if (note == nullptr || (note->GetFlags() & TWindow::kShown) == 0)
        return "";
    const TText* text = note->FindChild<TText>(TutorialWindowView::kTextName);
    return text != nullptr ? std::string(text->GetText().CStr()) : std::string();
}

std::string GameText(const char* key)
{
    return TPlatform::GetInstance()->GetStringTable().GetString(key).CStr();
}

float FirstStationX(const BaseLevel& level, StationKind kind)
{
    for (const Station* station : level.GetStations())
        if (station->GetKind() == kind)
            return station->GetPosition().x;
    ADD_FAILURE() << "no station of kind " << ToNumber(kind);
    return 0.0f;
}

class TutorialOnTheGame : public EngineStateTest
{
protected:
    void TearDown() override { mSession.Stop(); }

    void WriteFrame(const char* name)
    {
        if (const std::filesystem::path frames = FramesFolder(); !frames.empty())
            mSession.WriteFrame(frames / name);
    }

    SpaSession mSession;
};

TEST_F(TutorialOnTheGame, AGuestOutOfHeartsGetsTheJarSheWishedForAndTheNotesHold)
{
    SpaSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    std::string error;
    ASSERT_TRUE(mSession.Start(options, error)) << error;
    ASSERT_TRUE(mSession.StartDay("spa1", 1, error)) << error;
    SpaBot bot;
    bot.AddMove(std::make_unique<CallTheJanitorWhenAsked>());
    bot.AddMove(std::make_unique<SeatCustomers>());
    bot.AddMove(std::make_unique<RestBeforeTheJar>());
    bot.Begin(mSession);
    DialogAnswers dialogs(mSession);

    bool robesNoteSeen = false;
    bool restedOut = false; // she ran out of hearts while the jar's note stood
    bool likedNoteSeen = false;
    bool janitorNoteSeen = false;
    const int64_t start = mSession.GetGameTime();
    while (!janitorNoteSeen && mSession.GetGameTime() - start < kMostLessonMs) {
        BaseLevel* level = SpaSession::GetLevel();
        ASSERT_NE(level, nullptr);
        const TutorialManager* tutorial = level->GetTutorialManager();
        const Customer* pupil = level->GetTutorialCustomer();
        const int step = tutorial != nullptr ? tutorial->GetOpenStep() : 0;
        if (!robesNoteSeen && step == kRobesStep) {
            robesNoteSeen = true;
            WriteFrame("tutorial-first-note.png");
        }
        if (!restedOut && step == kJarStep && pupil != nullptr && pupil->IsOutOfHearts()) {
            restedOut = true;
            WriteFrame("tutorial-rest-out-of-hearts.png");
        }
        if (!likedNoteSeen && step == kLikedJarStep) {
            likedNoteSeen = true;
            WriteFrame("tutorial-liked-jar-note.png");
            ASSERT_NE(pupil, nullptr);
            EXPECT_TRUE(pupil->IsOutOfHearts()) << "the jar brings no heart back";
            EXPECT_EQ(pupil->GetHearts(), 0);
            EXPECT_EQ(TutorialNoteText(), GameText("reminder_tutorial_11"));
        }
        if (step == kJanitorStep) {
            janitorNoteSeen = true;
            WriteFrame("tutorial-janitor-note.png");
            const std::string note = TutorialNoteText();
            EXPECT_EQ(note, GameText("reminder_tutorial_16"));
            const bool robesLeft = FirstStationX(*level, StationKind::ChangingRoomIn) <
                                   FirstStationX(*level, StationKind::ChangingRoomOut);
            EXPECT_NE(note.find(robesLeft ? "on the left" : "on the right"), std::string::npos)
                << note;
        }
        if (SpaSession::IsGameOnTop() && tutorial != nullptr)
            bot.Turn(mSession, mSession.GetGameTime() - start);
        else
            dialogs.Answer(mSession.GetGameTime());
        ASSERT_TRUE(mSession.Update());
    }
    EXPECT_TRUE(robesNoteSeen);
    EXPECT_TRUE(restedOut) << "the guest's hearts ran out during the rest";
    EXPECT_TRUE(likedNoteSeen) << "she liked the jar her balloon showed";
    EXPECT_TRUE(janitorNoteSeen) << "the lesson came to the Janitor's call";
}

} // namespace
} // namespace YOLT::Velmora
