// The level selector on the in-process engine over the game's own content: the map a
// player's record gives (which days are playable, won or won at the expert mark, the
// current day and the grey countries), scrolling and its pages, the minigames' tiers, the
// saved record, launches that are refused, a day launched from its button that runs and
// comes back to the selector after its results, with the next day open, and ten such
// round trips (fifty in the soak). Then, over a catalogue of its own (newlevels/assets),
// the first button of a newly unlocked level in each way it can lead: straight into the
// day, through the level's story into the day, and through the story into a starting
// minigame (a test warm-up, WarmUpMiniGame.h) that leads into the day.

#include "game/shell/WndLevelSelectorX.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/assets/TAsset.h"
#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/core/TClock.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/platform/TKeyCode.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowRef.h"
#include "engine/ui/window/TWindowSpider.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndTransition.h"
#include "game/shell/ShellTypes.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tests/game/shell/FrontEnd.h"
#include "tests/game/shell/WarmUpMiniGame.h"
#include "tests/support/EngineStateTest.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/day/ShopVisit.h"
#include "tools/spabot/bot/day/SpaBot.h"
#include "tools/support/session/DialogAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace YOLT::Velmora {
namespace {

// Ten round trips take every path a trip has (through the results, and left at once),
// and a dialog or a window that a path leaves behind shows after its first trip. The soak
// (`make soak`, VELMORA_SOAK=1) makes fifty, for what builds up only slowly.
int RoundTripCount()
{
    return std::getenv("VELMORA_SOAK") != nullptr ? 50 : 10;
}

using Core::GameUserData;
using Core::MiniGame;
using Core::WndLevelSelectorX;
using Core::YoltButton;

class LevelSelector : public EngineStateTest
{
protected:
    void SetUp() override
    {
        EngineStateTest::SetUp();
        StartSession();
    }
    void TearDown() override { mSession.Stop(); }

    // The folder whose "assets" folder the game plays.
    virtual std::filesystem::path Content() const { return VELMORA_BINARY_DIR; }
    // A session of its own (any running one stopped first) for a new player.
    virtual void StartSession()
    {
        SpaSession::Options options;
        options.content = Content();
        options.seed = 7;
        std::string error;
        ASSERT_TRUE(mSession.Start(options, error)) << error;
    }

    static GameUserData& Record() { return Core::BaseGame::Instance()->GetUserData(); }

    template <class Done> bool StepUntil(Done done, int maxSteps = 2000)
    {
        return StepSessionUntil(mSession, done, maxSteps);
    }

    static WndLevelSelectorX* Selector()
    {
        TModalWindow* top = SpaSession::GetTopModal();
        return top != nullptr ? top->FindChild<WndLevelSelectorX>("WndLevelSelectorX") : nullptr;
    }

    // Opens the selector over the main menu for the record as it stands, as Play does.
    WndLevelSelectorX* Open()
    {
        Core::UserManager::Instance().SaveUserData(Record());
        TModalWindow* top = SpaSession::GetTopModal();
        mSession.Click(*top->FindChild("btnPlay"));
        EXPECT_TRUE(StepUntil(
            [] { return Selector() != nullptr && !Core::WndTransition::IsTransitionActive(); }));
        return Selector();
    }

    static YoltButton* Day(int level, int sublevel)
    {
        WndLevelSelectorX* selector = Selector();
        return selector != nullptr
                   ? selector->FindChild<YoltButton>(TString::Printf("btn_%i_%i", level, sublevel))
                   : nullptr;
    }

    // Whether every pixel of the texture is grey (red, green and blue alike).
    static bool IsGrey(TTexture& texture)
    {
        uint32_t* pixels = nullptr;
        int pitch = 0;
        if (!texture.Lock(pixels, pitch))
            return false;
        bool grey = true;
        for (int y = 0; y < texture.GetHeight() && grey; ++y) {
            const uint32_t* row = pixels + y * (pitch / 4);
            for (int x = 0; x < texture.GetWidth() && grey; ++x) {
                const uint32_t p = row[x];
                const int r = (p >> 16) & 0xff;
                const int g = (p >> 8) & 0xff;
                const int b = p & 0xff;
                grey = std::abs(r - g) <= 1 && std::abs(g - b) <= 1;
            }
        }
        texture.Unlock();
        return grey;
    }

    SpaSession mSession;
};

TEST_F(LevelSelector, ANewPlayerHasOnePlayableDayCentredWithTheStarAndGreyCountries)
{
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    int enabled = 0;
    for (int level = 0; level < GameUserData::kLevelCount; ++level) {
        for (int sublevel = 0; sublevel < GameUserData::kSublevelCount; ++sublevel) {
            YoltButton* day = Day(level, sublevel);
            ASSERT_NE(day, nullptr);
            enabled += day->IsEnabled() ? 1 : 0;
            EXPECT_EQ(day->GetStateTexture(YoltButton::kDisabled), selector->GetDisabledBadge());
        }
    }
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(selector->GetCurrentButton(), Day(0, 0));
    // The first day lies left of the screen's middle: centring it stops at the map's end.
    EXPECT_EQ(selector->GetScroll(), 0);
    for (int country = 0; country < GameUserData::kLevelCount; ++country) {
        TSprite* sprite = selector->GetCountrySprite(country);
        ASSERT_NE(sprite, nullptr) << country;
        ASSERT_NE(sprite->GetTexture(), nullptr);
        EXPECT_EQ(IsGrey(*sprite->GetTexture()), country > 0) << country;
    }
    // The record was saved with the progress marked as seen.
    const GameUserData shown = Record();
    Core::UserManager::Instance().LoadUserData();
    EXPECT_EQ(Record(), shown);
}

TEST_F(LevelSelector, EachDayShowsItsStateAndTheLastPlayableCarriesTheStar)
{
    const struct
    {
        int level;
        int sublevel;
        int state;
    } days[] = {{0, 0, GameUserData::kPassed},
                {0, 1, GameUserData::kPassedExpert},
                {0, 2, GameUserData::kPassed},
                {0, 3, GameUserData::kPlayable},
                {1, 0, GameUserData::kLocked}};
    for (const auto& day : days)
        Record().SetSublevelState(day.level, day.sublevel, day.state);
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    const auto open = TTexture::Get(WndLevelSelectorX::kOpenBadge, 0);
    const auto expert = TTexture::Get(WndLevelSelectorX::kExpertBadge, 0);
    for (const auto& day : days) {
        SCOPED_TRACE(testing::Message() << day.level << "_" << day.sublevel);
        YoltButton* button = Day(day.level, day.sublevel);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsEnabled(), day.state > 0);
        for (int look = YoltButton::kUp; look <= YoltButton::kDown; ++look) {
            if (day.state == GameUserData::kPassed)
                EXPECT_EQ(button->GetStateTexture(look), open);
            else if (day.state == GameUserData::kPassedExpert)
                EXPECT_EQ(button->GetStateTexture(look), expert);
            else
                EXPECT_NE(button->GetStateTexture(look), open);
        }
    }
    EXPECT_EQ(selector->GetCurrentButton(), Day(0, 3));
}

// A player who won every day: every button open, none grey, every country in colour, the
// star on the last day and the map scrolled to its end.
TEST_F(LevelSelector, AFinishedGameShowsEveryDayWonAndEveryCountryInColour)
{
    for (int level = 0; level < GameUserData::kLevelCount; ++level) {
        for (int sublevel = 0; sublevel < GameUserData::kSublevelCount; ++sublevel) {
            Record().SetSublevelState(level, sublevel,
                                      (level + sublevel) % 2 == 0 ? GameUserData::kPassedExpert
                                                                  : GameUserData::kPassed);
        }
    }
    Record().OnNotifyNewSublevelReached(GameUserData::kLevelCount - 1,
                                        GameUserData::kSublevelCount - 1);
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    for (int level = 0; level < GameUserData::kLevelCount; ++level) {
        for (int sublevel = 0; sublevel < GameUserData::kSublevelCount; ++sublevel)
            EXPECT_TRUE(Day(level, sublevel)->IsEnabled()) << level << "_" << sublevel;
        TSprite* country = selector->GetCountrySprite(level);
        ASSERT_NE(country, nullptr);
        ASSERT_NE(country->GetTexture(), nullptr);
        EXPECT_FALSE(IsGrey(*country->GetTexture())) << level;
    }
    EXPECT_EQ(selector->GetCurrentButton(),
              Day(GameUserData::kLevelCount - 1, GameUserData::kSublevelCount - 1));
    EXPECT_LT(selector->GetScroll(), 0) << "the map moved to its far end, where the last day lies";
}

TEST_F(LevelSelector, ScrollingStopsAtBothEndsAndCutsPagesAsTheyShow)
{
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    const int width = selector->GetBackgroundWidth();
    ASSERT_EQ(width, 4000) << "the map of ten 400-pixel countries";
    const int minimum = WndLevelSelectorX::kViewWidth - width;
    const struct
    {
        int x;
        int offset;
        bool back;
        bool next;
    } cases[] = {{100, 0, false, true},
                 {-500, -500, true, true},
                 {minimum, minimum, true, false},
                 {minimum - 300, minimum, true, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.x);
        selector->SetScrollDirection(1);
        selector->SetScroll(test.x);
        EXPECT_EQ(selector->GetScroll(), test.offset);
        EXPECT_EQ(selector->FindChild("buttonContainer")->GetLeft(), test.offset);
        EXPECT_EQ((selector->FindChild("btnBack")->GetFlags() & TWindow::kShown) != 0, test.back);
        EXPECT_EQ((selector->FindChild("btnNext")->GetFlags() & TWindow::kShown) != 0, test.next);
        if (test.offset != test.x) {
            EXPECT_EQ(selector->GetScrollDirection(), 0) << "the end stops the scroll";
        }
    }
    // Pages 0 (first view), 1 (at -500) and 3 (the far end), what remains of the picture;
    // page 2 never came into view.
    EXPECT_EQ(selector->GetPageWidths(), (std::map<int, int>{{0, 1024}, {1, 1024}, {3, 928}}));

    // Holding the right arrow scrolls forward until the key is let go.
    selector->SetScroll(0);
    EXPECT_TRUE(selector->OnKeyDown(TKeyCode::kRight, 0));
    ASSERT_TRUE(StepUntil([selector] { return selector->GetScroll() < -100; }));
    EXPECT_TRUE(selector->OnKeyUp(TKeyCode::kRight));
    const int stopped = selector->GetScroll();
    for (int i = 0; i < 10; ++i)
        mSession.Update();
    EXPECT_EQ(selector->GetScroll(), stopped);
    EXPECT_FALSE(selector->OnKeyDown('A', 0));
}

// The marker turns a degree and its glow's pulse five degrees every kPeriodMs at either
// pace. While the player acts the selector is updated every kPeriodMs and each update is
// one step, whatever the time between (a late frame is not made up). Once she rests it is
// updated every kRestPeriodMs, and each update turns the marker by the steps its period
// stands for: after N ms the star has turned N / kPeriodMs degrees, give or take a step,
// however long she rests.
TEST_F(LevelSelector, TheMarkerTurnsADegreeEvery16MsAtEitherPace)
{
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    const float degree = std::numbers::pi_v<float> / 180.0f;
    const float turn = 2.0f * std::numbers::pi_v<float>;
    // The whole degrees an update turned the star and the glow's pulse (each below a turn).
    const auto update = [&] {
        const float star = selector->GetStarAngle();
        const float glow = selector->GetGlowPhase();
        selector->Update();
        const auto degrees = [&](float after, float before) {
            const float turned = std::fmod(after - before + turn, turn) / degree;
            EXPECT_NEAR(turned, std::round(turned), 1e-2f) << "whole degrees";
            return static_cast<int>(std::lround(turned)) % 360;
        };
        return std::pair(degrees(selector->GetStarAngle(), star),
                         degrees(selector->GetGlowPhase(), glow));
    };
    // The degrees the star turns (below a turn) while the game's own loop runs for ms of
    // the selector's clock, the mouse moving every 100 ms when moving.
    const TClock& clock = selector->GetModalParent()->GetClock();
    const auto loopTurn = [&](int64_t ms, bool moving) {
        const float star = selector->GetStarAngle();
        const int64_t from = clock.GetTime();
        int64_t moved = from;
        EXPECT_TRUE(StepUntil([&] {
            if (moving && clock.GetTime() - moved >= 100) {
                moved = clock.GetTime();
                mSession.MouseMove(TPoint{400 + static_cast<int>(moved / 100 % 2), 300});
            }
            return clock.GetTime() - from >= ms;
        }));
        return static_cast<double>(std::fmod(selector->GetStarAngle() - star + turn, turn) /
                                   degree);
    };
    ASSERT_EQ(selector->GetUpdatePeriod(), WndLevelSelectorX::kPeriodMs) << "the player acts";
    {
        SCOPED_TRACE("the player acts: a step an update, a whole turn and more");
        for (int i = 0; i < 400; ++i) {
            const auto [star, glow] = update();
            ASSERT_EQ(star, WndLevelSelectorX::kStarDegreesPerStep) << i;
            ASSERT_EQ(glow, WndLevelSelectorX::kGlowDegreesPerStep) << i;
        }
    }
    {
        SCOPED_TRACE("half a second late: still one step");
        const int64_t from = clock.GetTime();
        ASSERT_TRUE(StepUntil([&] { return clock.GetTime() - from >= 500; }));
        ASSERT_EQ(selector->GetUpdatePeriod(), WndLevelSelectorX::kPeriodMs);
        EXPECT_EQ(update(), std::pair(WndLevelSelectorX::kStarDegreesPerStep,
                                      WndLevelSelectorX::kGlowDegreesPerStep));
    }
    {
        SCOPED_TRACE("the player rests: an update stands for the time since the one before");
        ASSERT_TRUE(StepUntil(
            [&] { return selector->GetUpdatePeriod() == WndLevelSelectorX::kRestPeriodMs; }));
        // Five seconds of the game's own loop at rest: a degree per 16 ms, within the steps
        // of one rest update at either end.
        const double fiveSeconds = loopTurn(5000, false);
        EXPECT_NEAR(fiveSeconds, 5000.0 / WndLevelSelectorX::kPeriodMs, 7.0);
        WriteFrameIfAsked(mSession, "map_star_after_5s_rest.png");
        // Two minutes more: at every update, the star's turn since the first one is the
        // time between them on the selector's clock divided by kPeriodMs, give or take a
        // step, however long she rests.
        float last = selector->GetStarAngle();
        int64_t first = -1;
        int64_t turned = 0;
        int updates = 0;
        const int64_t from = clock.GetTime();
        ASSERT_TRUE(StepUntil(
            [&] {
                const float star = selector->GetStarAngle();
                if (star != last) {
                    const int64_t at = clock.GetTime();
                    turned += std::lround(std::fmod(star - last + turn, turn) / degree);
                    last = star;
                    if (first < 0) {
                        first = at;
                        turned = 0;
                    } else {
                        ++updates;
                        EXPECT_LT(std::abs(turned * WndLevelSelectorX::kPeriodMs - (at - first)),
                                  WndLevelSelectorX::kPeriodMs)
                            << at - first << " ms";
                    }
                }
                return clock.GetTime() - from >= 120000;
            },
            30000));
        EXPECT_EQ(selector->GetUpdatePeriod(), WndLevelSelectorX::kRestPeriodMs);
        EXPECT_GT(updates, 1000);
    }
    {
        SCOPED_TRACE("the player moves the mouse: a step an update again");
        mSession.MouseMove(TPoint{400, 300});
        update(); // the rest period this update came after
        ASSERT_EQ(selector->GetUpdatePeriod(), WndLevelSelectorX::kPeriodMs);
        for (int i = 0; i < 20; ++i) {
            const auto [star, glow] = update();
            ASSERT_EQ(star, WndLevelSelectorX::kStarDegreesPerStep) << i;
            ASSERT_EQ(glow, WndLevelSelectorX::kGlowDegreesPerStep) << i;
        }
        // A second of the game's own loop while the mouse moves: the same speed.
        const double oneSecond = loopTurn(1000, true);
        EXPECT_NEAR(oneSecond, 1000.0 / WndLevelSelectorX::kPeriodMs, 2.0);
        WriteFrameIfAsked(mSession, "map_star_moving.png");
    }
}

TEST_F(LevelSelector, MinigameTiersFollowTheHighestLevel)
{
    const Core::MiniGameDifficultyTable table;
    const struct
    {
        const char* name;
        int level;
        int tier;
    } cases[] = {{"Mixer", 0, 0},
                 {"Mixer", 1, 0},
                 {"Mixer", 4, 1},
                 {"Mixer", 9, 2},
                 {"MeditationMiniGame", 1, 0},
                 {"MeditationMiniGame", 5, 1},
                 {"MeditationMiniGame", 8, 2},
                 {"Sandalwood", 5, 0},
                 {"Sandalwood", 6, 1},
                 {"Sandalwood", 9, 2},
                 {"Unknown", 9, 0}};
    for (const auto& test : cases)
        EXPECT_EQ(table.GetTier(test.name, test.level), test.tier) << test.name << test.level;
}

TEST_F(LevelSelector, AKeyTheCatalogueDoesNotKnowIsRefusedAndTheSelectorStays)
{
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    EXPECT_FALSE(selector->LaunchMiniGame("NoSuchMiniGame", false)) << "no such minigame";
    EXPECT_FALSE(selector->StartLevelLoad("spa42", 0, true, false));
    EXPECT_FALSE(selector->StartLevelLoad("", 0, true, false));
    EXPECT_FALSE(selector->LaunchSublevel(12, 0));
    // A story that leads to a minigame the catalogue lacks launches nothing.
    selector->SetPendingMinigame("NoSuchActivity");
    for (int i = 0; i < 30; ++i)
        mSession.Update();
    EXPECT_EQ(Selector(), selector) << "still on the selector";
    EXPECT_EQ(selector->GetPendingMinigame(), TString());
    EXPECT_FALSE(Record().IsMiniGameLaunched(MiniGame::Mixer));
    // ... and goes on as before: the arrow keys scroll it.
    EXPECT_TRUE(selector->OnKeyDown(TKeyCode::kRight, 0));
    EXPECT_TRUE(StepUntil([selector] { return selector->GetScroll() < 0; }, 100));
}

// The launch chain: the first day's button opens the loading window in the selector's
// place, the day runs, its results lead back to the selector, where the day shows won and
// the second day is the current one; its button starts the second day.
TEST_F(LevelSelector, ADayLaunchedFromItsButtonRunsAndTheNextDayFollows)
{
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    YoltButton* first = Day(0, 0);
    ASSERT_NE(first, nullptr);
    mSession.Click(*first);
    ASSERT_TRUE(StepUntil([] { return SpaSession::GetLevel() != nullptr; }));
    EXPECT_EQ(Selector(), nullptr) << "the selector made way for the day";

    SpaBot bot = SpaBot::MakeFull();
    DayPlayer player(mSession, bot);
    const DayResult result = player.PlayStarted(TString("spa1"), 1);
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_GE(result.rank, 2) << "the full bot wins the first day";
    ASSERT_TRUE(StepUntil(
        [] { return Selector() != nullptr && !Core::WndTransition::IsTransitionActive(); }));
    EXPECT_GE(Record().GetSublevelState(0, 0), GameUserData::kPassed);
    EXPECT_EQ(Selector()->GetCurrentButton(), Day(0, 1));
    Core::UserManager::Instance().LoadUserData();
    EXPECT_GE(Record().GetSublevelState(0, 0), GameUserData::kPassed) << "saved";
    EXPECT_GT(Record().GetMoney(), 0.0f);

    mSession.Click(*Day(0, 1));
    ASSERT_TRUE(StepUntil([] {
        return SpaSession::GetLevel() != nullptr || UpgradeActivity::GetCurrent() != nullptr;
    }));
    const DayResult second = player.PlayStarted(TString("spa1"), 2);
    ASSERT_TRUE(second.error.empty()) << second.error;
    EXPECT_TRUE(second.finished);
    EXPECT_GT(Record().GetSublevelState(0, 1), GameUserData::kPlayable) << "the second day ran";
    ASSERT_TRUE(StepUntil([] { return Selector() != nullptr; }));
}

// The selector's reminder notes, built into its dialog as it builds them: each note's text
// and its row of buttons stand centred in the note, the buttons side by side.
TEST_F(LevelSelector, TheRemindersTextAndButtonsStandCentredInTheirNote)
{
    ASSERT_NE(Open(), nullptr);
    const struct
    {
        const char* script;
        const char* note;
        std::vector<const char*> buttons;
    } cases[] = {
        {"scripts/windows/wndcustomizationreminder.lua",
         "customizationReminder",
         {"btnReminderClose", "btnReminderGo"}},
        {"scripts/windows/wndmixerreminder.lua", "mixerReminder", {"btnReminderClose"}},
        {"scripts/windows/wndsandalwoodreminder.lua", "sandalwoodReminder", {"btnReminderClose"}},
    };
    TModalWindow* top = SpaSession::GetTopModal();
    ASSERT_NE(top, nullptr);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.script);
        ASSERT_TRUE(GetWindowManager()->RunScriptFile(top, test.script));
        TWindow* note = top->FindChild(test.note);
        ASSERT_NE(note, nullptr);
        const int width = note->GetWidth();
        TWindow* text = note->FindChild("reminderText");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetLeft(), width - (text->GetLeft() + text->GetWidth()));
        int left = width;
        int right = 0;
        for (const char* name : test.buttons) {
            SCOPED_TRACE(name);
            auto* button = note->FindChild<YoltButton>(name);
            ASSERT_NE(button, nullptr);
            EXPECT_GT(button->GetWidth(), 0);
            EXPECT_GE(button->GetLeft(), right) << "side by side, left to right";
            left = std::min(left, button->GetLeft());
            right = button->GetLeft() + button->GetWidth();
        }
        EXPECT_EQ(left, width - right) << "the row of buttons is centred";
    }
}

// A press on a locked day points at the day to play: the button's message 1000 reaches
// the selector, which sets the current day's sparkles going; nothing starts.
TEST_F(LevelSelector, PressingALockedDayPointsAtTheDayToPlay)
{
    // The second day reached and already shown once: nothing new sparkles.
    Record().SetSublevelState(0, 0, GameUserData::kPassed);
    Record().SetSublevelState(0, 1, GameUserData::kPlayable);
    Record().OnNotifyNewSublevelReached(0, 1);
    Record().UpdateSeenProgress();
    Record().UpdateSeenProgress();
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    YoltButton* current = selector->GetCurrentButton();
    ASSERT_EQ(current, Day(0, 1));
    EXPECT_EQ(current->GetParticles(), nullptr) << "no new progress, no sparkles yet";
    YoltButton* locked = Day(0, 2);
    ASSERT_NE(locked, nullptr);
    ASSERT_FALSE(locked->IsEnabled());
    mSession.Click(*locked);
    ASSERT_TRUE(StepUntil([current] { return current->GetParticles() != nullptr; }, 50));
    EXPECT_NE(current->GetParticles()->GetScript(), nullptr) << WndLevelSelectorX::kParticle;
    for (int i = 0; i < 10; ++i)
        mSession.Update();
    EXPECT_EQ(Selector(), selector) << "nothing starts";
    TMessage other(TMessage::kButtonPress, "btn_0_1");
    EXPECT_FALSE(selector->OnMessage(&other)) << "only a locked press is the selector's";
}

// After the display lost its surfaces, the refresh task makes every generated texture
// again: the pages in view, the grey countries, the locked days' badge (on every day's
// button) and the glow, each a new texture of the same size.
TEST_F(LevelSelector, TheMapsTexturesAreMadeAgainAfterADisplayRestore)
{
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    selector->SetScroll(-500);
    const std::map<int, int> pages = selector->GetPageWidths();
    const std::shared_ptr<TTexture> badge = selector->GetDisabledBadge();
    ASSERT_NE(badge, nullptr);
    std::vector<std::shared_ptr<TTexture>> countries;
    for (int country = 0; country < GameUserData::kLevelCount; ++country)
        countries.push_back(selector->GetCountrySprite(country)->GetTexture());

    TPlatform::GetInstance()->RunRefreshTasks();

    EXPECT_EQ(selector->GetScroll(), -500);
    EXPECT_EQ(selector->GetPageWidths(), (std::map<int, int>{{0, 1024}, {1, 1024}}))
        << "the pages in view, made again";
    EXPECT_EQ(pages.count(0) + pages.count(1), 2u);
    const std::shared_ptr<TTexture> remade = selector->GetDisabledBadge();
    ASSERT_NE(remade, nullptr);
    EXPECT_NE(remade, badge);
    EXPECT_EQ(remade->GetWidth(), badge->GetWidth());
    EXPECT_TRUE(IsGrey(*remade)) << "the locked days' matrix applied again";
    for (int level = 0; level < GameUserData::kLevelCount; ++level) {
        for (int sublevel = 0; sublevel < GameUserData::kSublevelCount; ++sublevel)
            EXPECT_EQ(Day(level, sublevel)->GetStateTexture(YoltButton::kDisabled), remade);
    }
    for (int country = 0; country < GameUserData::kLevelCount; ++country) {
        SCOPED_TRACE(country);
        const std::shared_ptr<TTexture> texture = selector->GetCountrySprite(country)->GetTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(IsGrey(*texture), country > 0);
        if (country > 0) {
            EXPECT_NE(texture, countries[static_cast<size_t>(country)]) << "a new grey copy";
        }
    }
}

// The minigames' side bar along the bottom of the map slides out from under the
// wardrobe's plate as far as the rightmost minigame the player has opened plus 15 pixels,
// shows only those minigames (each a button that launches it), and covers no day button
// and neither scroll arrow, wherever the map stands.
TEST_F(LevelSelector, TheSideBarSlidesOutAsFarAsTheOpenedMinigamesAndCoversNoDay)
{
    const char* const miniGames[] = {"Mixer", "MeditationMiniGame", "Sandalwood"};
    for (int opened = 0; opened <= 3; ++opened) {
        SCOPED_TRACE(opened);
        if (opened > 0)
            Record().SetMiniGameLaunched(static_cast<MiniGame>(opened - 1));
        WndLevelSelectorX* selector = Open();
        ASSERT_NE(selector, nullptr);
        TWindow* bar = selector->FindChild("left_bar");
        ASSERT_NE(bar, nullptr);
        int edge = 0;
        for (int i = 0; i < 3; ++i) {
            auto* button = selector->FindChild<YoltButton>(miniGames[i]);
            ASSERT_NE(button, nullptr) << miniGames[i];
            const bool open = i < opened;
            EXPECT_EQ(button->IsEnabled(), open) << miniGames[i];
            EXPECT_EQ((button->GetFlags() & TWindow::kShown) != 0, open) << miniGames[i];
            if (open)
                edge =
                    std::max(edge, button->GetScreenRect().right + WndLevelSelectorX::kBarMargin);
        }
        EXPECT_EQ(bar->GetScreenRect().right, edge);
        auto* wardrobe = selector->FindChild<YoltButton>("CustomizeJadeGame");
        ASSERT_NE(wardrobe, nullptr);
        EXPECT_NE(wardrobe->GetFlags() & TWindow::kShown, 0u) << "the wardrobe is always there";

        // What the bar and its buttons cover stays below the day buttons and clear of the
        // arrows, at either end of the map.
        std::vector<TRect> covered{bar->GetScreenRect(), wardrobe->GetScreenRect()};
        for (const char* name : miniGames)
            covered.push_back(selector->FindChild(name)->GetScreenRect());
        for (const int scroll :
             {0, WndLevelSelectorX::kViewWidth - selector->GetBackgroundWidth()}) {
            selector->SetScroll(scroll);
            std::vector<TWindow*> targets{selector->FindChild("btnBack"),
                                          selector->FindChild("btnNext")};
            for (int level = 0; level < GameUserData::kLevelCount; ++level) {
                for (int sublevel = 0; sublevel < GameUserData::kSublevelCount; ++sublevel)
                    targets.push_back(Day(level, sublevel));
            }
            for (TWindow* target : targets) {
                for (const TRect& rect : covered)
                    EXPECT_TRUE(target->GetScreenRect().IsApartFrom(rect))
                        << target->GetName().CStr();
            }
        }
        if (opened < 3) {
            mSession.Click(*selector->FindChild("btnMenu"));
            ASSERT_TRUE(StepUntil([] { return Selector() == nullptr; }));
            continue;
        }
        // The last minigame opened launches from its button.
        mSession.Click(*selector->FindChild("Sandalwood"));
        EXPECT_TRUE(StepUntil([] {
            return SpaSession::GetTopModal() != nullptr &&
                   SpaSession::GetTopModal()->FindChild("WndLoading") != nullptr;
        }));
    }
}

// The side bar's notes, each over the map until its OK: low incense once the sandalwood
// grove was played, low oils once the Mixer was (for a product it stocks), and something
// new to wear (whose Wardrobe opens the dressing room).
TEST_F(LevelSelector, TheSideBarsNotesComeWhenTheirStockRunsLowOrSomethingNewWaits)
{
    const struct
    {
        const char* name;
        bool mixer;
        bool sandalwood;
        int incense;
        bool oilStocked; // the Mixer's first product in the spa's stock
        int oil;
        bool newToWear;
        const char* note; // the note shown, or null
    } cases[] = {
        {"nothing played", false, false, 0, false, 0, false, nullptr},
        {"the grove played, two incense left", false, true, 2, false, 0, false,
         "sandalwoodReminder"},
        {"the grove played, three incense left", false, true, 3, false, 0, false, nullptr},
        {"no incense, the grove never played", false, false, 0, false, 0, false, nullptr},
        {"the Mixer played, four oils left", true, false, 3, true, 4, false, "mixerReminder"},
        {"the Mixer played, five oils left", true, false, 3, true, 5, false, nullptr},
        {"the Mixer played, its oil never stocked", true, false, 3, false, 0, false, nullptr},
        {"something new to wear", false, false, 0, false, 0, true, "customizationReminder"},
    };
    const char* const notes[] = {"sandalwoodReminder", "mixerReminder", "customizationReminder"};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Record() = GameUserData();
        if (test.mixer)
            Record().SetMiniGameLaunched(MiniGame::Mixer);
        if (test.sandalwood)
            Record().SetMiniGameLaunched(MiniGame::Sandalwood);
        Record().SetIncenseStock(test.incense);
        if (test.oilStocked)
            Record().SetTreatmentStockAdded(0);
        Record().SetTreatmentStock(0, test.oil);
        Record().SetNewCustomization(test.newToWear);
        WndLevelSelectorX* selector = Open();
        ASSERT_NE(selector, nullptr);
        TModalWindow* top = SpaSession::GetTopModal();
        for (const char* note : notes)
            EXPECT_EQ(top->FindChild(note) != nullptr,
                      test.note != nullptr && std::string(test.note) == note)
                << note;
        if (test.note != nullptr) {
            mSession.Click(*top->FindChild(test.note)->FindChild("btnReminderClose"));
            ASSERT_TRUE(StepUntil([top, &test] { return top->FindChild(test.note) == nullptr; }))
                << "OK takes the note away";
        }
        mSession.Click(*selector->FindChild("btnMenu"));
        ASSERT_TRUE(StepUntil([] { return Selector() == nullptr; }));
    }
    // The wardrobe note's own button opens the dressing room.
    Record() = GameUserData();
    Record().SetNewCustomization(true);
    ASSERT_NE(Open(), nullptr);
    TWindow* note = SpaSession::GetTopModal()->FindChild("customizationReminder");
    ASSERT_NE(note, nullptr);
    mSession.Click(*note->FindChild("btnReminderGo"));
    EXPECT_TRUE(StepUntil([] {
        return SpaSession::GetTopModal() != nullptr &&
               SpaSession::GetTopModal()->FindChild("WndLoading") != nullptr;
    }));
}

// The map marks in the record the progress it has shown, and saves the record: a day
// newly reached sparkles once; opened again, with nothing new, the map shows no sparkles.
TEST_F(LevelSelector, TheSeenProgressMarkersAreSavedWithTheRecord)
{
    Record().SetSublevelState(0, 0, GameUserData::kPassed);
    Record().SetSublevelState(0, 1, GameUserData::kPlayable);
    Record().OnNotifyNewSublevelReached(0, 1);
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(Record().IsNewProgress());
    ASSERT_EQ(selector->GetCurrentButton(), Day(0, 1));
    EXPECT_NE(selector->GetCurrentButton()->GetParticles(), nullptr) << "the new day sparkles";
    const GameUserData shown = Record();
    Core::UserManager::Instance().LoadUserData();
    EXPECT_EQ(Record(), shown) << "saved as the map marked it";

    mSession.Click(*selector->FindChild("btnMenu"));
    ASSERT_TRUE(StepUntil([] { return Selector() == nullptr; }));
    Core::UserManager::Instance().LoadUserData();
    selector = Open();
    ASSERT_NE(selector, nullptr);
    EXPECT_FALSE(Record().IsNewProgress());
    EXPECT_EQ(selector->GetCurrentButton()->GetParticles(), nullptr) << "nothing new";
    const GameUserData again = Record();
    Core::UserManager::Instance().LoadUserData();
    EXPECT_EQ(Record(), again);
    EXPECT_FALSE(Record().IsNewProgress()) << "saved";
}

// Holding the left arrow (its button or its key) scrolls back at 0.625 pixels a
// millisecond of the selector's clock; letting go stops.
TEST_F(LevelSelector, TheLeftArrowScrollsBackAtItsSpeedWhileHeld)
{
    WndLevelSelectorX* selector = Open();
    ASSERT_NE(selector, nullptr);
    const int farEnd = WndLevelSelectorX::kViewWidth - selector->GetBackgroundWidth();
    TModalWindow* modal = SpaSession::GetTopModal();
    ASSERT_NE(modal, nullptr);
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "the left arrow key" : "the back arrow's button");
        selector->SetScroll(farEnd);
        for (int i = 0; i < 4; ++i)
            mSession.Update();
        auto* back = selector->FindChild<YoltButton>("btnBack");
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->GetFlags() & TWindow::kShown, 0u);
        const TRect arrow = back->GetScreenRect();
        const TPoint middle{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2};
        if (key) {
            EXPECT_TRUE(selector->OnKeyDown(TKeyCode::kLeft, 0));
        } else {
            mSession.MouseMove(middle);
            mSession.MouseDown(middle);
        }
        // The first step after the press counts from the update before it.
        ASSERT_TRUE(StepUntil([&] { return selector->GetScroll() > farEnd; }, 20));
        const int startScroll = selector->GetScroll();
        const int64_t startTime = modal->GetClock().GetTime();
        ASSERT_TRUE(StepUntil([&] { return modal->GetClock().GetTime() >= startTime + 800; }, 400));
        const int64_t elapsed = modal->GetClock().GetTime() - startTime;
        const int moved = selector->GetScroll() - startScroll;
        // Each 16-ms step moves the whole pixels of its time: at most one step behind.
        EXPECT_LE(moved, static_cast<int>(elapsed * 0.625) + 1);
        EXPECT_GE(moved, static_cast<int>((elapsed - 16) * 0.625) - 1);
        if (key)
            EXPECT_TRUE(selector->OnKeyUp(TKeyCode::kLeft));
        else
            mSession.MouseUp(middle);
        for (int i = 0; i < 4; ++i)
            mSession.Update();
        const int stopped = selector->GetScroll();
        for (int i = 0; i < 20; ++i)
            mSession.Update();
        EXPECT_EQ(selector->GetScroll(), stopped) << "letting go stops";
    }
}

// Counts the windows of a subtree, its root included.
class WindowCount : public TWindowSpider
{
public:
    bool Visit(TWindow* window) override
    {
        ++count;
        window->ForEachChild(*this);
        return true;
    }
    int count = 0;
};

// The windows on the screen: the root's subtree, every modal window's included.
int CountLiveWindows()
{
    TWindowManager* windows = GetWindowManager();
    if (windows == nullptr || windows->GetRootWindow() == nullptr)
        return 0;
    WindowCount count;
    count.Visit(windows->GetRootWindow());
    return count.count;
}

// Runs the rest of the running day's time out at once, as if it had been played: at the
// next update the countdown reads 0 and the day goes its own way through the time-up,
// and, while guests are still in after it, through the overtime's end. Called at every
// update, since the day's start message restarts the countdown when it closes.
void RunOutTheDay(BaseLevel& level)
{
    TClock* clock = level.GetClock();
    if (clock == nullptr || !level.IsRunning() || !SpaSession::IsGameOnTop() ||
        level.AreResultsShown())
        return;
    int64_t rest = 0;
    if (!level.IsTimeUpShown())
        rest = level.GetRemaining() > 0 ? int64_t(level.GetRemaining() + 1) * 1000 : 0;
    else if (!level.GetCustomers().empty())
        rest = BaseLevel::kMostOvertimeMs;
    if (rest > 0)
        clock->SetTime(clock->GetTime() + static_cast<int>(rest));
}

// RunOutTheDay, then whether the day's results take clicks (their Continue shown, no
// screen transition running): a condition to step until.
bool RunOutToResults(BaseLevel& level)
{
    RunOutTheDay(level);
    return SpaSession::FindShownOnTop("btnContinue") != nullptr &&
           !Core::WndTransition::IsTransitionActive();
}

// Runs the rest of the current minigame's play time out at once, as RunOutTheDay does a
// day's; nothing before its play started (the ready message restarts its clock).
void RunOutTheMiniGame()
{
    Core::ActivityManager* activities = SpaSession::GetActivities();
    auto* game = activities != nullptr
                     ? KindCast<Core::BaseMiniGame>(activities->GetCurrentActivity())
                     : nullptr;
    TClock* clock = game != nullptr ? game->GetClock() : nullptr;
    if (clock == nullptr || !game->IsPlayStarted() || game->IsTimeUpShown() ||
        !SpaSession::IsGameOnTop() || game->GetRemaining() <= 0)
        return;
    clock->SetTime(clock->GetTime() + (game->GetRemaining() + 1) * 1000);
}

// The dialog flow's depth: the modal windows' nesting, the waits in progress and the
// closings no wait has taken yet.
double DialogDepth()
{
    TScript* script = Core::WindowScript::Get();
    if (script == nullptr)
        return -1.0;
    script->DoLuaString("gTestWaits = table.getn(gModalWaits or {})"
                        " for _ in gClosedWindows do gTestWaits = gTestWaits + 1000 end"
                        " gTestWaits = gTestWaits + 100000 * GetWindowDepth()");
    return script->GetGlobalNumber("gTestWaits");
}

// What round trips must leave as they found it (the dialog depth and the windows on the
// screen), and what the first trip loaded (pictures, sounds), held so that later trips
// take it from the cache instead of decoding it again.
class RoundTrips
{
public:
    RoundTrips() : mDepth(DialogDepth()), mWindows(CountLiveWindows()) { Hold(); }

    // Holds every asset alive now, during the first trip.
    void Hold(int trip = 0)
    {
        if (trip == 0)
            TTexture::GetCache().ForEachLive(
                [this](TAsset& asset) { mHeld.insert(asset.shared_from_this()); });
    }
    double GetDepth() const { return mDepth; }
    int GetWindows() const { return mWindows; }

private:
    double mDepth;
    int mWindows;
    std::set<std::shared_ptr<TAsset>> mHeld;
};

// Round trips from the selector into the first day (its time run out at once), through
// its results and back, and after every tenth one a trip that leaves the day at once, as
// its pause menu's Leave does, leave the dialog flow no deeper, as many windows on the
// screen as before, and the window stack as it was: the main menu under the selector.
// What the first trip loaded (the selector's wide map and countries, the day's pictures
// and sounds, the results' pictures) is held by the test, so that later trips decode none
// of it again (loading is the selector's and the loading window's own work, tested
// above): under the sanitizers a trip then takes about a second.
TEST_F(LevelSelector, RoundTripsIntoADayLeaveTheDialogFlowNoDeeper)
{
    const int kResultTrips = RoundTripCount();
    constexpr int kLeaveEvery = 10;
    ASSERT_NE(Open(), nullptr);
    TScript* script = Core::WindowScript::Get();
    ASSERT_NE(script, nullptr);
    RoundTrips trips;
    ASSERT_GT(trips.GetWindows(), 50) << "the selector's buttons are on the screen";
    DialogAnswers dialogs(mSession);
    dialogs.SetSkipTutorial(true);
    int results = 0;
    for (int trip = 0; trip < kResultTrips + kResultTrips / kLeaveEvery; ++trip) {
        SCOPED_TRACE(trip);
        YoltButton* first = Day(0, 0);
        ASSERT_NE(first, nullptr);
        mSession.Click(*first);
        // Into the running day, past the dialogs that wait for a player (the story, the
        // tutorial's welcome: skipped) and the tutorial.
        ASSERT_TRUE(StepUntil([&] {
            trips.Hold(trip);
            dialogs.Answer(mSession.GetGameTime());
            BaseLevel* level = SpaSession::GetLevel();
            return level != nullptr && level->IsRunning() && SpaSession::IsGameOnTop() &&
                   level->GetTutorialManager() == nullptr;
        }));
        // Trips 10, 21, 32, ...: ten through the results, then one left at once.
        if (trip % (kLeaveEvery + 1) == kLeaveEvery) {
            script->DoLuaString("ReturnToLevelSelector()");
        } else {
            ++results;
            BaseLevel* level = SpaSession::GetLevel();
            ASSERT_TRUE(StepUntil([&] {
                trips.Hold(trip);
                return RunOutToResults(*level);
            })) << SpaSession::GetTopName().CStr();
            EXPECT_TRUE(level->AreResultsShown());
            mSession.Click(*SpaSession::FindShownOnTop("btnContinue"));
        }
        ASSERT_TRUE(StepUntil([&] {
            trips.Hold(trip);
            return Selector() != nullptr && !Core::WndTransition::IsTransitionActive();
        }));
        ASSERT_EQ(DialogDepth(), trips.GetDepth());
        ASSERT_EQ(CountLiveWindows(), trips.GetWindows());
    }
    EXPECT_EQ(results, kResultTrips);
    mSession.Click(*Selector()->FindChild("btnMenu"));
    ASSERT_TRUE(StepUntil([] {
        TModalWindow* top = SpaSession::GetTopModal();
        return top != nullptr && top->FindChild("WndMainMenu") != nullptr;
    }));
}

// A player's record with every day won but the last one of the last level: that day,
// won (its score brought to the goal and its time run out), leads from its results'
// Continue (and the level's closing story, if any) to the ending comic in place of the
// selector; the comic's Menu leads to the main menu, which offers the ending from then on.
TEST_F(LevelSelector, TheLastDayWonLeadsFromItsResultsToTheEndingComic)
{
    const int lastLevel = GameUserData::kLevelCount - 1;
    const int lastDay = GameUserData::kSublevelCount - 1;
    for (int level = 0; level <= lastLevel; ++level) {
        for (int sublevel = 0; sublevel <= lastDay; ++sublevel)
            Record().SetSublevelState(level, sublevel, GameUserData::kPassed);
    }
    Record().SetSublevelState(lastLevel, lastDay, GameUserData::kPlayable);
    Record().OnNotifyNewSublevelReached(lastLevel, lastDay);
    EXPECT_EQ(SpaSession::FindShownOnTop("btnEnding"), nullptr) << "not seen yet";
    ASSERT_NE(Open(), nullptr);
    DialogAnswers dialogs(mSession);
    dialogs.SetSkipTutorial(true);
    mSession.Click(*Day(lastLevel, lastDay));
    ASSERT_TRUE(StepUntil(
        [&] {
            dialogs.Answer(mSession.GetGameTime());
            return SpaSession::GetLevel() != nullptr || UpgradeActivity::GetCurrent() != nullptr;
        },
        5000));
    std::string error;
    ShopVisit shop(mSession, dialogs);
    ASSERT_TRUE(shop.Play(error)) << error;
    ASSERT_TRUE(StepUntil([&] {
        dialogs.Answer(mSession.GetGameTime());
        BaseLevel* level = SpaSession::GetLevel();
        return level != nullptr && level->IsRunning() && SpaSession::IsGameOnTop() &&
               level->GetTutorialManager() == nullptr;
    }));
    BaseLevel* level = SpaSession::GetLevel();
    level->GetScore().Add(level->GetScore().GetMinimumScore());
    ASSERT_TRUE(StepUntil([&] { return RunOutToResults(*level); }))
        << SpaSession::GetTopName().CStr();
    EXPECT_TRUE(level->IsFinalActivity());
    mSession.Click(*SpaSession::FindShownOnTop("btnContinue"));
    // (past the story that may close the level)
    ASSERT_TRUE(StepUntil([&] {
        dialogs.Answer(mSession.GetGameTime());
        return SpaSession::FindShownOnTop("comicPage1") != nullptr &&
               !Core::WndTransition::IsTransitionActive();
    })) << SpaSession::GetTopName().CStr();
    EXPECT_EQ(Selector(), nullptr);
    EXPECT_EQ(SpaSession::GetLevel(), nullptr) << "the day was popped";
    EXPECT_GE(Record().GetSublevelState(lastLevel, lastDay), GameUserData::kPassed);

    mSession.Click(*SpaSession::FindShownOnTop("btnMenu"));
    ASSERT_TRUE(StepUntil([] {
        TModalWindow* top = SpaSession::GetTopModal();
        return top != nullptr && top->FindChild("WndMainMenu") != nullptr &&
               !Core::WndTransition::IsTransitionActive();
    }));
    EXPECT_NE(SpaSession::FindShownOnTop("btnEnding"), nullptr) << "the ending, once seen";
}

// The selector over the newly unlocked levels' catalogue (newlevels/assets), with the
// warm-up registered under its minigame names.
class NewLevel : public LevelSelector
{
protected:
    std::filesystem::path Content() const override
    {
        return std::filesystem::path(VELMORA_BINARY_DIR) / "test-content" / "newlevels";
    }
    void StartSession() override
    {
        LevelSelector::StartSession();
        WarmUpMiniGame::Register();
    }

    // The record of a player who won every day before level's, which was just unlocked.
    static void UnlockLevel(int level)
    {
        for (int before = 0; before < level; ++before) {
            for (int sublevel = 0; sublevel < GameUserData::kSublevelCount; ++sublevel)
                Record().SetSublevelState(before, sublevel, GameUserData::kPassed);
        }
        Record().SetSublevelState(level, 0, GameUserData::kPlayable);
        Record().OnNotifyNewSublevelReached(level, 0);
        Record().SetNewLevel(level);
    }

    // The key the current activity was started with ("" without one).
    static TString CurrentKey()
    {
        Core::ActivityManager* activities = SpaSession::GetActivities();
        const Core::BaseActivity* current =
            activities != nullptr ? activities->GetCurrentActivity() : nullptr;
        TString key;
        int32_t level = 0;
        int32_t sublevel = 0;
        if (current == nullptr || !activities->GetActivityRecord(current, key, level, sublevel))
            return TString();
        return key;
    }

    // The player's record as saved.
    static GameUserData Saved()
    {
        const GameUserData shown = Record();
        Core::UserManager::Instance().LoadUserData();
        const GameUserData saved = Record();
        Record() = shown;
        return saved;
    }

    static bool IsStoryOnTop() { return SpaSession::FindShownOnTop("story") != nullptr; }
};

// The first button of a newly unlocked level leads, in every way the catalogue allows,
// to the level's first running day: straight when the level has no story (nor starting
// minigame); else through the story, and then either straight into the day (no starting
// minigame, or one that does not start: nobody registered it) or through the starting
// minigame, which the selector's update launches once the story closed. A launched
// minigame with a flag in the record (the first three of
// the catalogue) has it set and the record saved; one past them has none: nothing of the
// record is read or written for it.
TEST_F(NewLevel, ItsFirstButtonLeadsThroughItsStoryAndStartingMinigameToItsDay)
{
    const struct
    {
        int level;
        const char* key;
        bool story;
        const char* pending; // the starting minigame pending after the story, "" for none
        bool runs;           // whether it runs
        int flag;            // the launched flag set, -1 for none
    } cases[] = {{1, "plain", false, "", false, -1},
                 {2, "storied", true, "", false, -1},
                 {3, "warmup", true, "WarmUpB", true, 1},
                 {4, "late", true, "WarmUpD", true, -1},
                 {5, "unready", true, "Unready", false, -1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key);
        mSession.Stop();
        StartSession();
        UnlockLevel(test.level);
        WndLevelSelectorX* selector = Open();
        ASSERT_NE(selector, nullptr);
        const TWindowRef alive(selector);
        const GameUserData before = Saved();
        ASSERT_EQ(before.GetNewLevel(), test.level) << "the selector saved the record";
        YoltButton* first = Day(test.level, 0);
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->IsEnabled());
        mSession.Click(*first);

        if (test.story) {
            ASSERT_TRUE(StepUntil([] { return IsStoryOnTop(); }, 200));
            EXPECT_EQ(Record().GetNewLevel(), 0) << "the story is seen";
            // Nothing starts while the story shows.
            for (int i = 0; i < 100; ++i)
                mSession.Update();
            EXPECT_TRUE(IsStoryOnTop());
            ASSERT_TRUE(alive.IsAlive()) << "the selector waits under the story";
            EXPECT_TRUE(selector->IsLaunchPending());
            EXPECT_EQ(selector->GetPendingMinigame(), TString(test.pending));
            EXPECT_EQ(WarmUpMiniGame::sMade, 0);
            EXPECT_EQ(Saved(), before);
        }
        DialogAnswers dialogs(mSession);
        if (test.runs) {
            // The story's Finish button closes it; the selector's next update launches the
            // minigame, which leads into the level.
            ASSERT_TRUE(StepUntil([&] {
                dialogs.Answer(mSession.GetGameTime());
                return CurrentKey() == test.pending;
            }));
            EXPECT_EQ(WarmUpMiniGame::sMade, 1);
            EXPECT_FALSE(alive.IsAlive()) << "the selector made way for the minigame";
            GameUserData expected = before;
            expected.SetNewLevel(0);
            for (int flag = 0; flag < GameUserData::kMiniGameCount; ++flag) {
                EXPECT_EQ(Record().IsMiniGameLaunched(static_cast<MiniGame>(flag)),
                          flag == test.flag)
                    << flag;
                if (flag == test.flag)
                    expected.SetMiniGameLaunched(static_cast<MiniGame>(flag));
            }
            if (test.flag < 0) {
                EXPECT_EQ(Saved(), before) << "nothing saved";
            } else {
                EXPECT_EQ(Saved(), expected) << "the flag saved";
            }
        }
        // The level's first day runs, after the purchase mode in front of it.
        bool storyShown = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                storyShown = storyShown || IsStoryOnTop();
                dialogs.Answer(mSession.GetGameTime());
                return SpaSession::GetLevel() != nullptr ||
                       UpgradeActivity::GetCurrent() != nullptr;
            },
            5000));
        std::string error;
        ShopVisit shop(mSession, dialogs);
        ASSERT_TRUE(shop.Play(error)) << error;
        ASSERT_TRUE(StepUntil([&] {
            dialogs.Answer(mSession.GetGameTime());
            BaseLevel* level = SpaSession::GetLevel();
            return level != nullptr && level->IsRunning() && SpaSession::IsGameOnTop();
        }));
        EXPECT_EQ(CurrentKey(), TString(test.key));
        if (!test.story) {
            EXPECT_FALSE(storyShown) << "a level without a story opens none";
        }
        EXPECT_EQ(WarmUpMiniGame::sMade, test.runs ? 1 : 0) << "the minigame launched once";
        if (!test.runs) {
            for (int flag = 0; flag < GameUserData::kMiniGameCount; ++flag)
                EXPECT_FALSE(Record().IsMiniGameLaunched(static_cast<MiniGame>(flag))) << flag;
        }
    }
}

// Round trips from the selector into a minigame (the warm-up, started as a minigame
// button's LaunchMiniGame starts one) and back after its time is up (run out at once, as
// the days' above) leave the dialog flow no deeper and as many windows on the screen as
// before. What the first trip loaded is held, as above.
TEST_F(NewLevel, MiniGameRoundTripsLeaveTheDialogFlowNoDeeper)
{
    const int kRoundTrips = RoundTripCount();
    ASSERT_NE(Open(), nullptr);
    TScript* script = Core::WindowScript::Get();
    ASSERT_NE(script, nullptr);
    RoundTrips trips;
    for (int trip = 0; trip < kRoundTrips; ++trip) {
        SCOPED_TRACE(trip);
        script->DoLuaString("LaunchMiniGame('WarmUpA', false)");
        ASSERT_TRUE(StepUntil([&] {
            trips.Hold(trip);
            return CurrentKey() == "WarmUpA";
        }));
        ASSERT_TRUE(StepUntil([&] {
            trips.Hold(trip);
            RunOutTheMiniGame();
            return Selector() != nullptr && !Core::WndTransition::IsTransitionActive();
        })) << SpaSession::GetTopName().CStr();
        ASSERT_EQ(DialogDepth(), trips.GetDepth());
        ASSERT_EQ(CountLiveWindows(), trips.GetWindows());
    }
    EXPECT_EQ(WarmUpMiniGame::sMade, kRoundTrips);
}

} // namespace
} // namespace YOLT::Velmora
