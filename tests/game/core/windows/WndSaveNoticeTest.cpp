// The notice that the progress could not be saved, on the game's own content and front
// end: saves made by the options' OK, and a day's end, while a folder stands where the
// player file's temporary copy goes.

#include "game/core/windows/WndSaveNotice.h"

#include "engine/foundation/files/TPathMap.h"
#include "engine/ui/widgets/TSlider.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/shell/WndOptions.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/game/shell/FrontEnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace YOLT::Velmora {
namespace {

using Core::UserManager;
using Core::WndSaveNotice;

class SaveNotice : public FrontEnd
{
protected:
    // The options opened from the menu, the volumes set and OK pressed.
    void SaveVolumes(float sound, float music)
    {
        WndOptions* options = OpenFromMenu<WndOptions>("btnOptions", "WndOptions");
        ASSERT_NE(options, nullptr);
        options->FindChild<TSlider>(WndOptions::kSoundSlider)->SetValue(sound, false);
        options->FindChild<TSlider>(WndOptions::kMusicSlider)->SetValue(music, false);
        ASSERT_TRUE(BackToMenu("btnOK"));
    }

    static std::string NoticeText()
    {
        WndSaveNotice* notice = WndSaveNotice::GetShown();
        auto* text = notice != nullptr ? notice->FindChild<TText>("message") : nullptr;
        return text != nullptr ? text->GetText().CStr() : "<none>";
    }
};

// A save that fails is told once, however many fail after it; the game keeps what it
// holds, the notice goes after its time, and the next save once the folder is gone
// writes everything.
TEST_F(SaveNotice, AFailingSaveIsToldOnceAndTriedAgainAtTheNextSave)
{
    const std::string file = ResolvePath("user:prefs.dat", false).CStr();
    const std::string blocker = file + ".tmp";
    std::filesystem::create_directory(blocker);

    SaveVolumes(0.3f, 0.6f);
    ASSERT_TRUE(StepUntil([] { return WndSaveNotice::GetShown() != nullptr; }));
    WndSaveNotice* notice = WndSaveNotice::GetShown();
    EXPECT_EQ(NoticeText(), "Your progress could not be saved just now. The game keeps it and "
                            "tries again at the next save.");
    EXPECT_TRUE(UserManager::Instance().IsSaveFailing());
    EXPECT_FLOAT_EQ(UserManager::Instance().GetSoundVolume(), 0.3f) << "kept in memory";

    SaveVolumes(0.2f, 0.7f); // fails again: the same notice, no second one
    EXPECT_EQ(WndSaveNotice::GetShown(), notice);
    EXPECT_FLOAT_EQ(UserManager::Instance().GetMusicVolume(), 0.7f);
    ASSERT_TRUE(StepUntil([] { return WndSaveNotice::GetShown() == nullptr; }, 5000))
        << "the notice goes after its time";

    std::filesystem::remove(blocker);
    SaveVolumes(0.25f, 0.75f);
    EXPECT_FALSE(UserManager::Instance().IsSaveFailing());
    for (int i = 0; i < 50; ++i)
        mSession.Update();
    EXPECT_EQ(WndSaveNotice::GetShown(), nullptr) << "a save that succeeds tells nothing";

    StartSession(); // the next start reads what the last save wrote
    EXPECT_FLOAT_EQ(UserManager::Instance().GetSoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(UserManager::Instance().GetMusicVolume(), 0.75f);
}

// A day won while the save fails: the notice shows over the day, the day stays won in
// the game's record, and the next save (the options' OK) writes it, as the next start
// reads.
TEST_F(SaveNotice, ADayWonWhileTheSaveFailsIsShownAndSavedLater)
{
    const std::string file = ResolvePath("user:prefs.dat", false).CStr();
    std::filesystem::create_directory(file + ".tmp");
    std::string error;
    ASSERT_TRUE(mSession.StartDay("spa1", 1, error)) << error;
    ASSERT_TRUE(StepUntil([] { return SpaSession::GetLevel() != nullptr; })) << error;
    float previous = 0.0f;
    SpaSession::GetLevel()->StoreResult(3, previous); // as the results of a day won
    ASSERT_TRUE(StepUntil([] { return WndSaveNotice::GetShown() != nullptr; }));
    EXPECT_EQ(NoticeText(), "Your progress could not be saved just now. The game keeps it and "
                            "tries again at the next save.");
    const Core::GameUserData& record = Core::BaseGame::Instance()->GetUserData();
    EXPECT_EQ(record.GetSublevelState(0, 0), Core::GameUserData::kPassedExpert);
    EXPECT_EQ(UserManager::Instance().ReadUserData()->GetSublevelState(0, 0),
              Core::GameUserData::kPassedExpert)
        << "kept in memory";

    std::filesystem::remove(file + ".tmp");
    UserManager::Instance().SaveVolumeLevels(0.5f, 0.5f); // the next save, whatever it is
    EXPECT_FALSE(UserManager::Instance().IsSaveFailing());
    StartSession();
    const auto stored = UserManager::Instance().ReadUserData();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->GetSublevelState(0, 0), Core::GameUserData::kPassedExpert);
    EXPECT_EQ(stored->GetSublevelState(0, 1), Core::GameUserData::kPlayable) << "the next day";
}

// Every result that fails to save is told, each time: a day won, then a record saved
// (the level selector's, a minigame's, a purchase's), while the notice of the first one
// has gone.
TEST_F(SaveNotice, EveryResultThatFailsIsTold)
{
    const std::string file = ResolvePath("user:prefs.dat", false).CStr();
    std::filesystem::create_directory(file + ".tmp");
    UserManager& users = UserManager::Instance();
    Core::GameUserData record = Core::BaseGame::Instance()->GetUserData();
    struct TCase
    {
        const char* name;
        std::function<bool()> save;
    };
    const TCase cases[] = {
        {"a day's end", [&] { return users.SaveDayResult(record, 40.0f); }},
        {"a record", [&] { return users.SaveUserData(record); }},
        {"another record", [&] { return users.SaveUserData(record); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StepUntil([] { return WndSaveNotice::GetShown() == nullptr; }, 5000));
        EXPECT_FALSE(c.save());
        EXPECT_TRUE(StepUntil([] { return WndSaveNotice::GetShown() != nullptr; })) << "told again";
    }
    std::filesystem::remove(file + ".tmp");
}

// Quit with progress held that could not be saved: the save is tried once more; when it
// still fails the player is asked, and Stay keeps the game going; Quit once the disk
// takes it again saves and ends; Quit anyway ends without it.
TEST_F(SaveNotice, QuitWithProgressNotSavedAsksFirst)
{
    const std::string file = ResolvePath("user:prefs.dat", false).CStr();
    const std::string blocker = file + ".tmp";
    struct TCase
    {
        const char* name;
        bool diskBackBeforeQuit; // the blocker goes while the question shows
        const char* answer;      // "" when the game ends without asking
        bool saved;              // the day is in the file at the end
    };
    const TCase cases[] = {
        {"stay, then quit once the disk takes it", true, "btnStay", true},
        {"quit anyway", false, "btnQuitAnyway", false},
        {"nothing held", false, "", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartSession();
        UserManager& users = UserManager::Instance();
        Core::GameUserData record = Core::BaseGame::Instance()->GetUserData();
        record.SetEarnings(record.GetEarnings() + 10.0f);
        const float earned = record.GetEarnings();
        if (c.answer[0] != '\0') {
            std::filesystem::create_directory(blocker);
            EXPECT_FALSE(users.SaveDayResult(record, earned));
        } else {
            EXPECT_TRUE(users.SaveDayResult(record, earned));
        }
        TWindow* quit = SpaSession::FindShownOnTop("btnQuit");
        ASSERT_NE(quit, nullptr);
        mSession.Click(*quit);
        if (c.answer[0] != '\0') {
            ASSERT_TRUE(StepUntil([] {
                TModalWindow* top = SpaSession::GetTopModal();
                return top != nullptr && top->FindChild("UnsavedQuit") != nullptr;
            })) << "asked";
            if (c.diskBackBeforeQuit) {
                ASSERT_TRUE(BackToMenu(c.answer)) << "the game goes on";
                std::filesystem::remove(blocker);
                quit = SpaSession::FindShownOnTop("btnQuit");
                ASSERT_NE(quit, nullptr);
                mSession.Click(*quit);
            } else {
                TWindow* answer = SpaSession::FindShownOnTop(c.answer);
                ASSERT_NE(answer, nullptr);
                mSession.Click(*answer);
            }
        }
        bool ended = false;
        for (int i = 0; i < 500 && !ended; ++i)
            ended = !mSession.Update();
        EXPECT_TRUE(ended) << "the game ended";
        mSession.Stop();
        std::filesystem::remove(blocker);
        StartSession();
        const auto stored = UserManager::Instance().ReadUserData();
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->GetEarnings() == earned, c.saved);
    }
}

} // namespace
} // namespace YOLT::Velmora
