// The Mixer played headless by its player on a game session with the game's content,
// started as the level selector starts it, with the player's progress raised so that the
// progress tier matches: its tutorial answered (tier 0), the ready message, the player's
// moves until time up, and the results with the record's fields as the game computes
// them (the best result, the treatments per kind the tier allows). Frames of the play and
// the results go to mixer-frames/ in the build folder.

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/math/TRect.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/graphics/TTexture.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/SandClock.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/WindowScript.h"
#include "game/minigames/mixer/Mixer.h"
#include "game/minigames/mixer/MixerEvents.h"
#include "game/minigames/mixer/MixerTier.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/reminders/WindowReminderView.h"
#include "game/spa/treatments/Treatment.h"
#include "game/spa/tutorial/TutorialManager.h"
#include "game/spa/tutorial/TutorialWindowView.h"
#include "tests/game/minigames/WatchingPlayer.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/FramesFolder.h"
#include "tools/spabot/bot/minigames/MixerPlayer.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/MiniGameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

using YOLT::Core::GameUserData;
using YOLT::MixerMinigame::Mixer;
using YOLT::Velmora::ActivityResult;
using YOLT::Velmora::GameSession;
using YOLT::Velmora::MiniGameDriver;
using YOLT::Velmora::MixerPlayer;

using MixerPlay = EngineStateTest;

std::filesystem::path MixerFrameFolder()
{
    std::filesystem::path folder = std::filesystem::path(VELMORA_BINARY_DIR) / "mixer-frames";
    std::filesystem::create_directories(folder);
    return folder;
}

GameSession::Options MixerOptions()
{
    GameSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    return options;
}

std::string Text(const char* name)
{
    TModalWindow* top = GameSession::GetTopModal();
    const auto* text = top != nullptr ? top->FindChild<TText>(name) : nullptr;
    return text != nullptr ? text->GetText().CStr() : "(none)";
}

// Starts the Mixer at tier for a player who has reached the highest level given, as the
// level selector starts it (the results then lead into that level); a non-zero seconds
// shortens the game (the Lua "SetDuration", before the play starts).
void StartMixer(GameSession& session, int32_t tier, int32_t highest, int32_t seconds)
{
    std::string error;
    ASSERT_TRUE(session.Start(MixerOptions(), error)) << error;
    YOLT::Core::BaseGame::Instance()->GetUserData().OnNotifyNewSublevelReached(highest, 0);
    ASSERT_TRUE(session.StartActivity(
        "Mixer", tier, [] { return MiniGameDriver::GetMiniGame() != nullptr; }, error))
        << error;
    if (seconds > 0)
        YOLT::Core::WindowScript::Get()->DoLuaString(
            TString::Printf("SetDuration(%d)", static_cast<int>(seconds)));
}

// The perfumer watches the results from the panel, overlapping none of its texts,
// pictures and buttons (all placed in the screen's coordinates).
void ExpectTheMentorBesideTheCounts()
{
    TModalWindow* top = GameSession::GetTopModal();
    ASSERT_NE(top, nullptr);
    const auto* mentor = top->FindChild<TImage>("bmpMentor");
    ASSERT_NE(mentor, nullptr);
    ASSERT_NE(mentor->GetTexture(), nullptr) << "the tier names her picture";
    EXPECT_EQ(mentor->GetTexture(), TTexture::Get("level/mixer/texture/mentor.png", 0));
    const TRect& place = mentor->GetRect();
    EXPECT_GT(place.right - place.left, 0);
    TWindow* panel = top->FindChild("bmpPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetRect().left <= place.left && place.right <= panel->GetRect().right &&
                panel->GetRect().top <= place.top && place.bottom <= panel->GetRect().bottom)
        << "on the panel";
    for (const char* name :
         {"txtStageCompletion", "lblBottles", "bmpBottle", "txtWheels", "lblTreatments",
          "bmpChocolate", "txtTreatmentsChocolate", "bmpAloe", "txtTreatmentsAloe", "bmpButter",
          "txtTreatmentsButter", "btnReplay", "btnOk"}) {
        SCOPED_TRACE(name);
        TWindow* other = top->FindChild(name);
        ASSERT_NE(other, nullptr);
        const TRect& box = other->GetRect();
        EXPECT_TRUE(box.IsApartFrom(place))
            << box.left << "," << box.top << " " << box.right << "," << box.bottom;
    }
}

// What the results and the record say after the game the player played.
void ExpectRecorded(const ActivityResult& result, float multiplier, int32_t highest)
{
    Mixer* mixer = MixerPlayer::GetMixer();
    ASSERT_NE(mixer, nullptr);
    GameUserData& record = YOLT::Core::BaseGame::Instance()->GetUserData();
    const int32_t progressTier = YOLT::MixerMinigame::TierForHighestLevel(highest);
    const uint32_t bottles = mixer->GetBottlesFilled();
    EXPECT_GT(bottles, 0u);
    EXPECT_FLOAT_EQ(result.score, static_cast<float>(bottles) * multiplier * progressTier);
    EXPECT_EQ(result.rank, 2);
    const auto treatments = static_cast<int32_t>(static_cast<float>(bottles) * multiplier);
    for (int kind = 0; kind < 3; ++kind) {
        const bool earned = kind < progressTier;
        EXPECT_EQ(mixer->GetEarnedTreatments(kind), earned ? treatments : 0) << kind;
        EXPECT_EQ(record.GetTreatmentStock(kind), earned ? std::min(treatments, 50) : 0) << kind;
        EXPECT_EQ(record.IsTreatmentStockAdded(kind), earned) << kind;
    }
    EXPECT_EQ(record.GetMiniGameBest(YOLT::Core::MiniGame::Mixer), result.score);
    // The results window shows the rank's headline and what the game counted.
    EXPECT_EQ(Text("txtStageCompletion"), std::string(TPlatform::LocalText("you_won").CStr()));
    EXPECT_EQ(Text("txtWheels"), std::to_string(bottles));
    EXPECT_EQ(Text("txtTreatmentsChocolate"), "x " + std::to_string(treatments));
    ExpectTheMentorBesideTheCounts();
}

// The text of the Mixer's tutorial note while it shows, else "".
std::string LessonNote()
{
    TModalWindow* top = GameSession::GetTopModal();
    TWindow* note =
        top != nullptr ? top->FindChild(YOLT::Velmora::TutorialWindowView::kPopUpName) : nullptr;
    if (note == nullptr || (note->GetFlags() & TWindow::kShown) == 0)
        return "";
    const auto* text = note->FindChild<TText>(YOLT::Velmora::TutorialWindowView::kTextName);
    return text != nullptr ? text->GetText().CStr() : "";
}

// The full player at each tier, in games shortened to 30 seconds; tier 0 opens with the
// tutorial, whose bottles do not count. The lesson's first note asks for the spoon to be
// dragged from the dispenser (a click takes nothing), and the player's drag brings the
// next note.
TEST_F(MixerPlay, TheFullPlayerPlaysEachTierToItsResultsAndTheRecordGetsTheTreatments)
{
    // The lesson's first two notes: the spoon handed out, the spoon taken.
    constexpr int kSpoonNote = 20;
    constexpr int kJarNote = 21;
    const struct
    {
        int32_t tier;     // the catalogue's tier (sub-level)
        int32_t highest;  // the highest level the player has reached
        float multiplier; // the tier's treatments per bottle
    } cases[] = {{0, 0, 1.0f}, {1, 4, 1.5f}, {2, 7, 2.0f}};
    for (const auto& test : cases) {
        const std::string name = "tier" + std::to_string(test.tier);
        SCOPED_TRACE(name);
        GameSession session;
        StartMixer(session, test.tier, test.highest, 30);
        MixerPlayer player;
        int64_t nextFrame = 10000;
        std::string spoonNote;
        bool jarNoteAfter = false;
        player.onTurn = [&](GameSession& played, int64_t activityMs) {
            Mixer* mixer = MixerPlayer::GetMixer();
            const int step = mixer != nullptr && mixer->GetTutorial() != nullptr
                                 ? mixer->GetTutorial()->GetOpenStep()
                                 : 0;
            if (step == kSpoonNote && spoonNote.empty()) {
                spoonNote = LessonNote();
                played.WriteFrame(MixerFrameFolder() / (name + "-lesson-first-note.png"));
                if (const std::filesystem::path frames = FramesFolder(); !frames.empty())
                    played.WriteFrame(frames / "mixer-lesson-first-note.png");
            }
            jarNoteAfter = jarNoteAfter || (step == kJarNote && !spoonNote.empty());
            if (activityMs < nextFrame)
                return;
            played.WriteFrame(MixerFrameFolder() /
                              (name + "-play-" + std::to_string(nextFrame / 1000) + "s.png"));
            nextFrame += 10000;
        };
        const ActivityResult result = MiniGameDriver(session, player).Play();
        ASSERT_TRUE(result.finished) << result.error;
        session.WriteFrame(MixerFrameFolder() / (name + "-results.png"));
        ExpectRecorded(result, test.multiplier, test.highest);
        EXPECT_GT(player.GetSlotDrops(), 0);
        EXPECT_GT(player.GetJarDrops(), 0);
        if (test.tier == 0) {
            EXPECT_EQ(
                spoonNote,
                TPlatform::GetInstance()->GetStringTable().GetString("reminder_mixer_1").CStr());
            EXPECT_NE(spoonNote.find("drag"), std::string::npos) << spoonNote;
            EXPECT_TRUE(jarNoteAfter) << "the drag took the spoon";
        }
        session.Stop();
    }
}

// The Mixer's notes stand in the top right corner clear of its sand clock, and none
// stays over its results: the note open at time-up goes, and the hints that fall due
// afterwards (a spoon handed out and never used) do not open over the results.
TEST_F(MixerPlay, ItsNotesStandClearOfTheClockAndNoneStaysOverTheResults)
{
    GameSession session;
    StartMixer(session, 1, 4, 3);
    // The notes under every modal window, the results' and those below them.
    const auto notes = [] {
        int count = 0;
        for (TModalWindow* modal : GetWindowManager()->GetModalStack()) {
            if (modal->FindChild(YOLT::Velmora::WindowReminderView::kWindowName) != nullptr)
                ++count;
        }
        return count;
    };
    MixerPlayer player;
    bool noted = false;
    player.onTurn = [&](GameSession& played, int64_t) {
        if (noted)
            return;
        noted = true;
        Mixer* mixer = MixerPlayer::GetMixer();
        ASSERT_NE(mixer, nullptr);
        ASSERT_TRUE(mixer->HasReminders());
        // A mix that turned black, three times over: its hint shows.
        for (int i = 0; i < 3; ++i)
            mixer->SendReminderEvent(YOLT::MixerMinigame::MixerReminder::MixTurnedBlack);
        mixer->SendReminderEvent(YOLT::MixerMinigame::MixerReminder::SpoonHandedOut);
        TWindow* note = YOLT::Velmora::WindowReminderView::FindOpenReminder();
        ASSERT_NE(note, nullptr);
        const TRect place = note->GetScreenRect();
        EXPECT_EQ(place.right, 790);
        EXPECT_EQ(place.top, 10);
        const YOLT::Core::SandClock* clock = mixer->GetSandClock();
        ASSERT_NE(clock, nullptr);
        // The hourglass's picture is 56 x 80, centred on its place.
        const int x = static_cast<int>(clock->GetPosition().x);
        const int y = static_cast<int>(clock->GetPosition().y);
        EXPECT_TRUE(place.IsApartFrom(TRect(x - 28, y - 40, x + 28, y + 40)))
            << "the time left stays in sight";
        played.WriteFrame(MixerFrameFolder() / "tier1-note.png");
    };
    const ActivityResult result = MiniGameDriver(session, player).Play();
    ASSERT_TRUE(result.finished) << result.error;
    ASSERT_TRUE(noted);
    EXPECT_EQ(notes(), 0) << "the note open at time-up went";
    // The spoon's hint falls due ten seconds after it was handed out.
    for (int update = 0; update < 12000 / GameSession::kStepMs; ++update)
        ASSERT_TRUE(session.Update());
    EXPECT_EQ(notes(), 0) << "the results stand alone";
    EXPECT_NE(GameSession::FindShownOnTop("btnOk"), nullptr) << "the results still show";
    session.WriteFrame(MixerFrameFolder() / "tier1-results-alone.png");
    session.Stop();
}

// A round with no bottle filled ends as every round does: its results show the headline
// every round gets over the counts of 0.
TEST_F(MixerPlay, ARoundWithNoBottleFilledShowsTheHeadlineOverCountsOfNone)
{
    GameSession session;
    StartMixer(session, 1, 4, 3);
    YOLT::Velmora::WatchingPlayer<MixerPlayer> player; // lets the round run out
    const ActivityResult result = MiniGameDriver(session, player).Play();
    ASSERT_TRUE(result.finished) << result.error;
    session.WriteFrame(MixerFrameFolder() / "tier1-no-bottles-results.png");
    if (const std::filesystem::path frames = FramesFolder(); !frames.empty())
        session.WriteFrame(frames / "mixer-no-bottles-results.png");
    Mixer* mixer = MixerPlayer::GetMixer();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->GetBottlesFilled(), 0u);
    EXPECT_EQ(Text("txtWheels"), "0");
    EXPECT_EQ(Text("txtTreatmentsChocolate"), "x 0");
    EXPECT_EQ(Text("txtStageCompletion"), std::string(TPlatform::LocalText("you_won").CStr()));
    session.Stop();
}

// A slow player (one action every two seconds) plays the first tier whole, tutorial
// included, and passes it; the first spa's day played next has the chocolate the game
// made on its treatment shelf.
TEST_F(MixerPlay, ASlowPlayerPassesTheFirstTierAndTheSpaShelfHasTheChocolate)
{
    GameSession session;
    StartMixer(session, 0, 0, 0);
    MixerPlayer player;
    player.SetSlow(true);
    const ActivityResult result = MiniGameDriver(session, player).Play();
    ASSERT_TRUE(result.finished) << result.error;
    session.WriteFrame(MixerFrameFolder() / "tier0-slow-results.png");
    ExpectRecorded(result, 1.0f, 0);
    EXPECT_GE(result.score, result.minimumScore);
    EXPECT_LT(result.score, result.expertScore);

    // Continue ends the game; the first spa's first day then has the chocolate on its
    // treatment shelf.
    TWindow* ok = GameSession::FindShownOnTop("btnOk");
    ASSERT_NE(ok, nullptr);
    session.Click(*ok);
    for (int update = 0; update < 2000 && MiniGameDriver::GetMiniGame() != nullptr; ++update)
        ASSERT_TRUE(session.Update());
    std::string error;
    ASSERT_TRUE(session.StartActivity(
        "spa1", 0, [] { return YOLT::Velmora::BaseLevel::GetCurrent() != nullptr; }, error))
        << error;
    bool shelved = false;
    for (int update = 0; update < 2000 && !shelved; ++update)
        shelved = session.Update() && YOLT::Velmora::Treatment::HasEnhanced(0);
    EXPECT_TRUE(shelved) << "the spa day has an enhanced chocolate jar on its shelf";
    EXPECT_FALSE(YOLT::Velmora::Treatment::HasEnhanced(1));
    for (int update = 0; update < 200; ++update)
        session.Update();
    session.WriteFrame(MixerFrameFolder() / "tier0-slow-spa-day.png");
    session.Stop();
}

} // namespace
