// The developer's settings that start a spa day or any activity straight away (level and
// day, given as "options=level=spa3&day=2", or activity and number, given as
// "options=activity=spa3&number=2"), with the game's own content: the activity named
// starts through the loading window, with the spa's common assets for a level and
// without them for a minigame; a key the catalogue does not know, or a day or number
// that is none, is logged and the main menu opens; without the settings nothing is said.

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/sound/TSound.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/areas/GameAreas.h"
#include "game/core/GameLoop.h"
#include "game/core/GameStartup.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/AssetMapStack.h"
#include "game/core/game/BaseGame.h"
#include "game/shell/ShellTypes.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using YOLT::Core::ActivityManager;
using YOLT::Core::BaseActivity;
using YOLT::Core::BaseGame;
using YOLT::Core::GameUserData;

class DeveloperStart : public EngineStateTest
{
protected:
    void TearDown() override { YOLT::Core::StopGame(); }

    // The game started with the switches; before it, stored (when given) is the current
    // player's stored record, as a player who has played before leaves it.
    void Start(const std::string& switches, const GameUserData* stored = nullptr)
    {
        TEngineFixture::TOptions options;
        options.folder = VELMORA_BINARY_DIR;
        options.install = YOLT::Core::PrepareGameEngine;
        options.width = 0; // the game opens its display itself
        options.switches = switches;
        YOLT::Velmora::ProvideShellWindowClasses();
        ASSERT_TRUE(mEngine.Start(options));
        // A player who has played before: the main menu greets them.
        YOLT::Core::UserManager::Instance().InsertUser("Mira");
        if (stored != nullptr) {
            ASSERT_TRUE(YOLT::Core::UserManager::Instance().SaveUserData(*stored));
        }
        ASSERT_TRUE(YOLT::Core::StartGame(mEngine.Platform()));
    }

    // The shop's Finish button when the shop shows, else null.
    TWindow* FindShop()
    {
        TModalWindow* top = mEngine.Windows().GetTopModal();
        TWindow* finish = top != nullptr ? top->FindChild("btnFinish") : nullptr;
        return finish != nullptr && finish->IsShown() ? finish : nullptr;
    }

    // A click in the middle of window, through the game's event rules.
    void Click(const TWindow& window)
    {
        const TRect rect = window.GetScreenRect();
        TEvent event;
        event.x = (rect.left + rect.right) / 2;
        event.y = (rect.top + rect.bottom) / 2;
        for (const int type : {TEvent::kMouseMove, TEvent::kLeftDown, TEvent::kLeftUp}) {
            event.type = type;
            YOLT::Core::GameLoop::HandleEvent(event);
            mEngine.Step(16);
        }
    }

    // The running activity's catalogue key and day (1 to 5); empty while none runs.
    std::string RunningDay()
    {
        BaseGame* game = BaseGame::Instance();
        ActivityManager* activities = game != nullptr ? game->GetActivityManager() : nullptr;
        if (activities == nullptr || activities->GetCurrentActivity() == nullptr)
            return std::string();
        TString key;
        int32_t levelIndex = 0;
        int32_t sublevel = 0;
        if (!activities->GetActivityRecord(activities->GetCurrentActivity(), key, levelIndex,
                                           sublevel))
            return std::string();
        return std::string(key.CStr()) + " day " + std::to_string(sublevel + 1);
    }

    // Whether the running activity's assets hold one of the spa's common assets.
    static bool HoldsCommonAssets()
    {
        BaseGame* game = BaseGame::Instance();
        TAssetMap* assets = game != nullptr ? game->GetAssetMaps().GetCurrent() : nullptr;
        return assets != nullptr && assets->Find<TSound>(kCommonSound) != nullptr;
    }
    static constexpr const char* kCommonSound = "audio/sfx/ui/ui_fail_screen.ogg";

    TEngineFixture mEngine;
};

TEST_F(DeveloperStart, AnUnknownLevelOrABadDayIsLoggedAndTheMainMenuOpens)
{
    const struct
    {
        const char* mSwitches;
        const char* mLogLine;
    } cases[] = {
        {"options=level=spa42&day=1", "\"spa42\" is no level of the catalogue"},
        {"options=level=spa1&day=6", "day \"6\" of spa1 is not a day from 1 to 5"},
        {"options=level=spa1&day=0", "day \"0\" of spa1 is not a day from 1 to 5"},
        {"options=level=spa1&day=two", "day \"two\" of spa1 is not a day from 1 to 5"},
        {"options=level=spa1&day=2x", "day \"2x\" of spa1 is not a day from 1 to 5"},
        {"options=activity=spa42&number=1", "\"spa42\" is no activity of the catalogue"},
        {"options=activity=spa1&number=0", "number \"0\" of spa1 is not a number from 1 to 99"},
        {"options=activity=spa1&number=100", "number \"100\" of spa1 is not a number from 1 to 99"},
        {"options=activity=spa1&number=one", "number \"one\" of spa1 is not a number from 1 to 99"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mSwitches);
        YOLT::Core::StopGame();
        mEngine.Stop();
        Start(test.mSwitches);
        ASSERT_TRUE(mEngine.StepUntil([&] {
            TModalWindow* top = mEngine.Windows().GetTopModal();
            return top != nullptr && top->FindChild("WndMainMenu") != nullptr;
        }));
        for (int i = 0; i < 30; ++i)
            mEngine.Step(16);
        EXPECT_EQ(RunningDay(), std::string()) << "nothing started";
        EXPECT_NE(mEngine.Windows().GetTopModal()->FindChild("WndMainMenu"), nullptr)
            << "the main menu stays";
        EXPECT_NE(mEngine.Log().find(test.mLogLine), std::string::npos) << mEngine.Log();
    }
}

TEST_F(DeveloperStart, TheActivityNamedStartsOverTheMainMenu)
{
    const struct
    {
        const char* mSwitches;
        const char* mRunning;
        const char* mLogLine;
        bool mCommon; // the spa's common assets loaded with it
    } cases[] = {
        {"options=level=spa1&day=1", "spa1 day 1", "developer start: day 1 of spa1", true},
        {"options=activity=spa1", "spa1 day 1", "developer start: number 1 of spa1", true},
        {"options=activity=spa1&number=1", "spa1 day 1", "developer start: number 1 of spa1", true},
        {"options=activity=MeditationMiniGame&number=2", "MeditationMiniGame day 2",
         "developer start: number 2 of MeditationMiniGame", false},
    };
    // The game's areas, as the game's entry adds them.
    const std::vector<void (*)()> added = YOLT::Areas::AddGameAreas();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mSwitches);
        YOLT::Core::StopGame();
        mEngine.Stop();
        Start(test.mSwitches);
        EXPECT_TRUE(mEngine.StepUntil([&] { return RunningDay() == test.mRunning; }));
        EXPECT_NE(mEngine.Log().find(test.mLogLine), std::string::npos) << mEngine.Log();
        EXPECT_EQ(HoldsCommonAssets(), test.mCommon);
    }
    YOLT::Core::StopGame();
    mEngine.Stop();
    YOLT::Areas::RemoveGameAreas(added);
}

// What a record holds of the days (state and best score of each), the money and the
// earnings, and the heroine's colours (swatches unlocked and chosen, variants, colour
// matrices and textures), as text to compare.
std::string DaysMoneyAndColours(const GameUserData& record, bool matrices = true)
{
    std::string text;
    for (int level = 0; level < GameUserData::kLevelCount; ++level)
        for (int day = 0; day < GameUserData::kSublevelCount; ++day)
            text += std::to_string(record.GetSublevelState(level, day)) + ":" +
                    std::to_string(static_cast<int>(record.GetBestScore(level, day))) + " ";
    text += "money " + std::to_string(static_cast<int>(record.GetMoney())) + " earned " +
            std::to_string(static_cast<int>(record.GetEarnings())) + " swatches";
    for (int swatch = 0; swatch < GameUserData::kDressPartCount * GameUserData::kSwatchesPerPart;
         ++swatch)
        text += record.IsSwatchUnlocked(swatch) ? "1" : "0";
    for (int part = 0; part < GameUserData::kDressPartCount; ++part) {
        const auto dressPart = static_cast<GameUserData::DressPart>(part);
        text += " part " + std::to_string(record.GetSwatchChoice(dressPart)) + "/" +
                std::to_string(record.GetVariant(dressPart));
        if (!matrices)
            continue;
        for (const auto& row : record.GetColorData(dressPart)->GetMatrix())
            for (const float weight : row)
                text += " " + std::to_string(weight);
    }
    return text;
}

// A player who has played before: the first level won, the second's first three days,
// money, earnings, swatches unlocked and chosen, and a colour of her own.
GameUserData PlayedRecord()
{
    GameUserData record;
    for (int day = 0; day < 8; ++day) {
        record.SetSublevelState(day / 5, day % 5,
                                day < 3 ? GameUserData::kPassedExpert : GameUserData::kPassed);
        record.SetBestScore(day / 5, day % 5, 100.0f + float(day));
        record.OnNotifyNewSublevelReached(day / 5, day % 5);
    }
    record.SetSublevelState(1, 3, GameUserData::kPlayable);
    record.SetMoney(4321.0f);
    record.SetEarnings(8765.0f);
    for (int swatch = 0; swatch < 14; ++swatch)
        record.UnlockSwatch(swatch);
    record.SetSwatchChoice(GameUserData::DressPart::Dress, 2);
    record.SetSwatchChoice(GameUserData::DressPart::Legs, 1);
    auto matrix = record.GetColorData(GameUserData::DressPart::Shoes)->GetMatrix();
    matrix[0][0] = 0.5f;
    matrix[2][4] = 0.25f;
    record.GetColorData(GameUserData::DressPart::Shoes)->SetMatrix(matrix);
    return record;
}

// A day, a minigame and the dressing room, each started by the developer settings on a
// stored record: each plays on that record, and what its end stores keeps every other
// day, the money and the colours (the dressing room: the colours chosen).
TEST_F(DeveloperStart, TheActivityPlaysOnTheStoredRecordAndItsSaveKeepsTheRest)
{
    const GameUserData played = PlayedRecord();
    struct TCase
    {
        const char* switches;
        const char* running;
        std::function<void()> save; // as the activity's end saves
        bool matrices;              // the colour matrices kept as they were
    };
    const TCase cases[] = {
        {"options=level=spa2&day=4", "spa2 day 4",
         [] {
             auto* level = KindCast<YOLT::Velmora::BaseLevel>(
                 BaseGame::Instance()->GetActivityManager()->GetCurrentActivity());
             ASSERT_NE(level, nullptr);
             float previous = 0.0f;
             level->StoreResult(1, previous); // a day lost: its record is saved as it is
         },
         true},
        {"options=activity=MeditationMiniGame&number=2", "MeditationMiniGame day 2",
         [] {
             auto* miniGame = KindCast<YOLT::Core::BaseMiniGame>(
                 BaseGame::Instance()->GetActivityManager()->GetCurrentActivity());
             ASSERT_NE(miniGame, nullptr);
             float previous = 0.0f;
             miniGame->StoreResult(1, previous);
         },
         true},
        {"options=activity=CustomizeJadeGame&number=1", "CustomizeJadeGame day 1",
         [this] {
             TWindow* save = mEngine.Windows().GetTopModal()->FindChild("customApply");
             ASSERT_NE(save, nullptr);
             Click(*save); // the dressing room's Save
         },
         false},
    };
    const std::vector<void (*)()> added = YOLT::Areas::AddGameAreas();
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.switches);
        YOLT::Core::StopGame();
        mEngine.Stop();
        Start(test.switches, &played);
        // With money to spend, a day opens the shop first; its Finish starts the day.
        ASSERT_TRUE(mEngine.StepUntil([&] { return !RunningDay().empty() || FindShop(); }));
        if (TWindow* finish = FindShop())
            Click(*finish);
        ASSERT_TRUE(mEngine.StepUntil([&] { return RunningDay() == test.running; }))
            << RunningDay() << "\n"
            << mEngine.Log();
        EXPECT_EQ(DaysMoneyAndColours(BaseGame::Instance()->GetUserData()),
                  DaysMoneyAndColours(played))
            << "the activity plays on the stored record";
        test.save();
        mEngine.Step(16);
        const std::optional<GameUserData> stored =
            YOLT::Core::UserManager::Instance().ReadUserData();
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(DaysMoneyAndColours(*stored, test.matrices),
                  DaysMoneyAndColours(played, test.matrices));
    }
    YOLT::Core::StopGame();
    mEngine.Stop();
    YOLT::Areas::RemoveGameAreas(added);
}

// With no player stored the setting "player" makes one and the activity starts for it;
// without the setting nothing is played and the name request opens.
TEST_F(DeveloperStart, WithoutAPlayerTheSettingMakesOneOrNothingStarts)
{
    const std::vector<void (*)()> added = YOLT::Areas::AddGameAreas();
    struct TCase
    {
        const char* switches;
        const char* running;
        const char* current;
    };
    const TCase cases[] = {
        {"options=level=spa1&day=1", "", ""},
        {"options=player=Noor&level=spa1&day=1", "spa1 day 1", "Noor"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.switches);
        YOLT::Core::StopGame();
        mEngine.Stop();
        TEngineFixture::TOptions options;
        options.folder = VELMORA_BINARY_DIR;
        options.install = YOLT::Core::PrepareGameEngine;
        options.width = 0;
        options.switches = test.switches;
        YOLT::Velmora::ProvideShellWindowClasses();
        ASSERT_TRUE(mEngine.Start(options));
        ASSERT_TRUE(YOLT::Core::StartGame(mEngine.Platform()));
        if (std::string(test.running).empty()) {
            ASSERT_TRUE(mEngine.StepUntil([&] {
                TModalWindow* top = mEngine.Windows().GetTopModal();
                return top != nullptr && top->FindChild("WndUserName") != nullptr;
            }));
            EXPECT_NE(mEngine.Log().find("developer start: no player to play spa1"),
                      std::string::npos);
        } else {
            ASSERT_TRUE(mEngine.StepUntil([&] { return RunningDay() == test.running; }));
        }
        EXPECT_EQ(RunningDay(), test.running);
        EXPECT_EQ(YOLT::Core::UserManager::Instance().GetCurrentUser(), TString(test.current));
    }
    YOLT::Core::StopGame();
    mEngine.Stop();
    YOLT::Areas::RemoveGameAreas(added);
}

TEST_F(DeveloperStart, WithoutTheSettingsTheMainMenuOpens)
{
    Start(std::string());
    ASSERT_TRUE(mEngine.StepUntil([&] {
        TModalWindow* top = mEngine.Windows().GetTopModal();
        return top != nullptr && top->FindChild("WndMainMenu") != nullptr;
    }));
    EXPECT_EQ(RunningDay(), std::string());
    EXPECT_EQ(mEngine.Log().find("developer start"), std::string::npos);
}

} // namespace
