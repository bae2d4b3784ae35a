// The game's event rules during a spa day, on the game's own content played by a spa
// session from its front screen: a close request asks the question over every state of
// the first day and the answer holds (stay: the day goes on where it stood; quit: the game
// ends, and the player's stored record holds nothing of the day), and a guest picked up
// and let go where the game window cannot place her (a release outside the window, the
// application losing the focus) is dropped on nothing.

#include "engine/foundation/app/TEvent.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/platform/TKeyCode.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/GameLoop.h"
#include "game/core/data/GameUserData.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/states/StateCustomerWaiting.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/support/EngineStateTest.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/SpaBot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace YOLT::Velmora {
namespace {

constexpr const char* kGardenRoom = "spa1";
// A minute of game time in session updates: long enough for any step of a day's start.
constexpr int kMostUpdates = 60 * 1000 / GameSession::kStepMs;

class GameLoopDayTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora_loopday_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mData = pattern;
        std::string error;
        ASSERT_TRUE(StartSession(error)) << error;
        ASSERT_TRUE(mSession.StartDay(TString(kGardenRoom), 1, error)) << error;
    }
    void TearDown() override
    {
        mSession.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(mData, ignored);
    }

    // The game on the test's data folder, which outlives the session.
    bool StartSession(std::string& error)
    {
        SpaSession::Options options;
        options.content = VELMORA_BINARY_DIR;
        options.data = mData;
        return mSession.Start(options, error);
    }

    // Updates until ready holds; false when a minute of game time passed first or the
    // game's loop ended.
    bool UpdateUntil(const std::function<bool()>& ready)
    {
        for (int i = 0; i < kMostUpdates; ++i) {
            if (ready())
                return true;
            if (!mSession.Update())
                return false;
        }
        return ready();
    }
    bool UpdateUntilShown(const char* button)
    {
        return UpdateUntil([button] { return SpaSession::FindShownOnTop(button) != nullptr; });
    }
    // Presses the button of the top modal window once it shows.
    void Press(const char* button)
    {
        ASSERT_TRUE(UpdateUntilShown(button)) << button;
        mSession.Click(*SpaSession::FindShownOnTop(button));
    }
    static void Send(int type, int param = 0)
    {
        TEvent event;
        event.type = type;
        event.param = param;
        Core::GameLoop::HandleEvent(event);
    }

    // The player closes the window over what stands there (what), is asked, and stays:
    // the same window is on top again and the day's clock stands where it stood.
    void CloseAndStay(const char* what)
    {
        TModalWindow* before = SpaSession::GetTopModal();
        const TString name = SpaSession::GetTopName();
        BaseLevel* level = SpaSession::GetLevel();
        ASSERT_NE(level, nullptr) << what;
        const int32_t remaining = level->GetRemaining();
        Send(TEvent::kClose);
        ASSERT_TRUE(UpdateUntilShown("btnQuitNo")) << what << ": no question over " << name.CStr();
        EXPECT_EQ(level->GetRemaining(), remaining) << what << ": the day stops while asked";
        mSession.Click(*SpaSession::FindShownOnTop("btnQuitNo"));
        EXPECT_TRUE(UpdateUntil([before] { return SpaSession::GetTopModal() == before; }))
            << what << ": " << name.CStr() << " is not on top again";
        EXPECT_EQ(level->GetRemaining(), remaining) << what;
    }

    // The player closes the window and answers quit; whether the game's loop ended
    // within a minute of game time.
    bool CloseAndQuit()
    {
        Send(TEvent::kClose);
        Press("btnQuitYes");
        for (int updates = 0; updates < kMostUpdates; ++updates) {
            if (!mSession.Update())
                return true;
        }
        return false;
    }

    std::filesystem::path mData;
    SpaSession mSession;
};

TEST_F(GameLoopDayTest, ACloseRequestAsksOverTheStoryTheWelcomeAndTheTutorial)
{
    ASSERT_TRUE(UpdateUntilShown("btnFinish"));
    CloseAndStay("the day's story");
    Press("btnFinish");
    ASSERT_TRUE(UpdateUntilShown("btnStart"));
    CloseAndStay("the tutorial's welcome");
    Press("btnStart");
    ASSERT_TRUE(UpdateUntil([] {
        return SpaSession::IsGameOnTop() && SpaSession::GetLevel()->GetTutorialManager() != nullptr;
    }));
    CloseAndStay("the running tutorial");
}

TEST_F(GameLoopDayTest, ACloseRequestAsksOverTheRunningDayAndThePauseAndQuitEndsTheGame)
{
    Press("btnFinish");
    Press("btnSkip");
    BaseLevel* level = SpaSession::GetLevel();
    ASSERT_TRUE(UpdateUntil([level] { return SpaSession::IsGameOnTop() && level->IsRunning(); }));
    CloseAndStay("the running day");
    const int32_t remaining = level->GetRemaining();
    ASSERT_TRUE(UpdateUntil([level, remaining] { return level->GetRemaining() < remaining; }))
        << "the day goes on after the answer";

    mSession.PressKey(TKeyCode::kEscape);
    ASSERT_TRUE(UpdateUntilShown("btnResume"));
    CloseAndStay("the pause window");
    // Asked again as soon as the answer was given.
    CloseAndStay("the pause window, again at once");

    Press("btnResume");
    ASSERT_TRUE(UpdateUntil([level, remaining] { return level->GetRemaining() < remaining - 1; }))
        << "the day goes on after the pause";
    EXPECT_TRUE(CloseAndQuit()) << "the answer quit ends the game's loop";
}

// The player quits while the day runs and guests have paid: the game ends, and started
// again on the same data its record holds nothing of the day, neither the day won nor
// its takings (only the results store a day).
TEST_F(GameLoopDayTest, QuitDuringTheDayStoresNothingOfIt)
{
    Press("btnFinish");
    Press("btnSkip");
    BaseLevel* level = SpaSession::GetLevel();
    ASSERT_TRUE(UpdateUntil([level] { return SpaSession::IsGameOnTop() && level->IsRunning(); }));
    const Core::GameUserData before = Core::BaseGame::Instance()->GetUserData();
    SpaBot bot = SpaBot::MakeFull();
    bot.Begin(mSession);
    const int64_t start = mSession.GetGameTime();
    ASSERT_TRUE(UpdateUntil([&] {
        bot.Turn(mSession, mSession.GetGameTime() - start);
        return level->GetMoneyTotal() > 0.0f;
    })) << "no guest paid";
    ASSERT_GT(level->GetRemaining(), 0);

    ASSERT_TRUE(CloseAndQuit()) << "the answer quit ends the game's loop";
    mSession.Stop();

    std::string error;
    ASSERT_TRUE(StartSession(error)) << error;
    const Core::GameUserData& after = Core::BaseGame::Instance()->GetUserData();
    EXPECT_LT(after.GetSublevelState(0, 0), Core::GameUserData::kPassed);
    EXPECT_EQ(after.GetMoney(), before.GetMoney());
    EXPECT_EQ(after.ToBytes(), before.ToBytes()) << "the record as it stood when the day began";
}

// A waiting guest picked up by the player, let go in each way the game window cannot place
// her: each time she is no longer held and stands where she was picked up.
TEST_F(GameLoopDayTest, AGuestLetGoOutsideTheWindowOrOnFocusLossIsDroppedOnNothing)
{
    Press("btnFinish");
    Press("btnSkip");
    BaseLevel* level = SpaSession::GetLevel();
    Customer* guest = nullptr;
    ASSERT_TRUE(UpdateUntil([level, &guest] {
        for (Customer* customer : level->GetCustomers()) {
            if (SpaSession::IsGameOnTop() && customer->IsDraggable() &&
                customer->GetStateMachine().IsInState(StateCustomerWaiting::Instance())) {
                guest = customer;
                return true;
            }
        }
        return false;
    }));
    const Station* station = guest->GetStation();
    const TVec3 start = guest->GetPosition();
    const int middle = static_cast<int>(guest->GetFigure().GetRoot().GetPosition().y);
    const TPoint feet = GameSession::ScreenPoint(*guest);
    const TPoint press{feet.x, feet.y + middle};

    struct LetGo
    {
        const char* name;
        TPoint away; // where the pointer goes before the release; unused on focus loss
        bool focusLost;
    };
    const LetGo cases[] = {
        {"released left of the window", {-40, 300}, false},
        {"released below the window", {400, 650}, false},
        {"released right of the window", {900, press.y}, false},
        {"the focus lost", {}, true},
    };
    for (const LetGo& c : cases) {
        mSession.MouseMove(press);
        mSession.MouseDown(press);
        ASSERT_EQ(Core::DraggableEntity::GetDragged(), guest) << c.name << ": picked up";
        if (c.focusLost) {
            Send(TEvent::kActivation, 0);
        } else {
            mSession.MouseMove(c.away);
            mSession.Update();
            mSession.MouseUp(c.away);
        }
        EXPECT_EQ(Core::DraggableEntity::GetDragged(), nullptr) << c.name;
        EXPECT_EQ(guest->GetPosition().x, start.x) << c.name;
        EXPECT_EQ(guest->GetPosition().y, start.y) << c.name;
        EXPECT_EQ(guest->GetStation(), station) << c.name;
        mSession.Update();
    }
    EXPECT_NE(SpaSession::FindShownOnTop("btnResume"), nullptr) << "the focus loss paused the day";
}

} // namespace
} // namespace YOLT::Velmora
