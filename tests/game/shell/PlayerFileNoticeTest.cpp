// The notice at the start that tells what a damaged or unreadable player file cost, on
// the game's own content and front end: the file of a played game (the player "spabot"
// with a day won), damaged in several ways, or made unreadable to the player.

#include "engine/foundation/core/Settings.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/graphics/text/TTextLayout.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "tests/game/core/data/PlayerFileChunks.h"
#include "tests/game/shell/FrontEnd.h"
#include "tests/support/FramesFolder.h"
#include "tests/support/PlainUser.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Core::UserManager;

constexpr const char* kNoticeWindow = "PlayerFileNotice";

class PlayerFileNotice : public FrontEnd
{
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        Core::GameUserData record;
        record.SetEarnings(70.0f);
        ASSERT_TRUE(UserManager::Instance().SaveDayResult(record, 70.0f));
        mFile = ResolvePath("user:prefs.dat", false).CStr();
        mSession.Stop();
        mPlayed = TTempFolder::Read(mFile);
    }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Where the progress record's chunk begins (the largest chunk of the file).
    size_t RecordAt() const { return Core::Testing::LargestChunk(mPlayed).at; }

    // Starts the game and steps until the main menu or the notice over it is on top: the
    // notice's text, or "" when the menu came without one. A notice shown is written as
    // the frame frame when frames are asked for.
    std::string StartAndReadNotice(const std::string& frame = "notice.png",
                                   const std::string& player = SpaSession::kPlayerName)
    {
        GameSession::Options options;
        options.content = VELMORA_BINARY_DIR;
        options.data = mData;
        options.seed = 7;
        options.player = player;
        std::string error;
        if (!static_cast<GameSession&>(mSession).Start(options, error))
            return "<not started: " + error + ">";
        // The notice opens once the menu's dialog flow waits: until it has taken its text,
        // the menu on top is not the end of the start.
        if (!StepUntil([] {
                return NoticeShown() ||
                       (IsMenuOnTop() && !UserManager::Instance().HasPlayerFileNotice());
            }))
            return "<neither the menu nor the notice>";
        if (!NoticeShown())
            return "";
        if (!frame.empty())
            WriteFrameIfAsked(mSession, frame);
        TModalWindow* top = SpaSession::GetTopModal();
        auto* text = top->FindChild<TText>("message");
        return text != nullptr ? text->GetText().CStr() : "<no message>";
    }

    // The played file with guests stored after its player, as the game's store writes it
    // (the game's own key, from the running session's settings): each with a name, a
    // first-play mark, both volumes and a progress record; current, when given, current.
    std::string WithGuests(const std::vector<std::string>& guests, const char* current = nullptr)
    {
        StartSession();
        std::vector<uint8_t> image;
        {
            TPrefs prefs(false, GetConfig("encryptionkey", ""), GetConfig("installkey", ""));
            const std::vector<uint8_t> record = Core::GameUserData().ToBytes();
            for (const std::string& guest : guests) {
                const int user = prefs.GetUserCount();
                prefs.SetString("name", guest.c_str(), user);
                prefs.SetInt("firsttime", 0, user);
                prefs.SetInt("musicvolume", 400, user);
                prefs.SetInt("soundvolume", 600, user);
                prefs.SetBinary("userdata", record.data(), int(record.size()), user);
            }
            if (current != nullptr)
                prefs.SetString("currentuser", current);
            image = prefs.BuildFileImage();
        }
        mSession.Stop();
        return std::string(image.begin(), image.end());
    }

    // Whether the notice on top fits: the box on the screen, every line of the message in
    // its window, the OK button under it and inside the box.
    static std::string FitProblems()
    {
        TModalWindow* top = SpaSession::GetTopModal();
        TWindow* box = top != nullptr ? top->FindChild(kNoticeWindow) : nullptr;
        auto* message = top != nullptr ? top->FindChild<TText>("message") : nullptr;
        TWindow* ok = top != nullptr ? top->FindChild("btnOK") : nullptr;
        if (box == nullptr || message == nullptr || ok == nullptr ||
            message->GetLayout() == nullptr)
            return "no notice";
        std::string problems;
        const TRect boxAt = box->GetScreenRect();
        const TRect text = message->GetScreenRect();
        const TRect button = ok->GetScreenRect();
        if (boxAt.top < 0 || boxAt.bottom > 600)
            problems += "the box leaves the screen; ";
        if (message->GetLayout()->GetTotalHeight() > message->GetHeight())
            problems += "the message's lines outgrow it; ";
        if (button.top < text.bottom || button.bottom > boxAt.bottom)
            problems += "the button is not under the message, inside the box; ";
        if (boxAt.bottom - button.bottom > 60 || text.top - boxAt.top > 100)
            problems += "the box is not fitted to its text; ";
        return problems;
    }

    // Starts the game on file (no copy kept from before) and reads the notice, as
    // StartAndReadNotice.
    std::string StartWithFile(const std::string& file, const std::string& frame,
                              const std::string& player = SpaSession::kPlayerName)
    {
        mSession.Stop();
        std::filesystem::remove(mFile + ".damaged");
        Write(mFile, file);
        return StartAndReadNotice(frame, player);
    }

    static bool NoticeShown()
    {
        TModalWindow* top = SpaSession::GetTopModal();
        return top != nullptr && top->FindChild(kNoticeWindow) != nullptr;
    }

    std::string mFile;
    std::string mPlayed;
};

// Each damage is told at the start in the player's words, naming the kept copy, which
// holds the file as it was found; OK leads to the menu, and the next start tells nothing.
TEST_F(PlayerFileNotice, WhatADamagedFileCostIsToldAtTheStart)
{
    const size_t recordAt = RecordAt();
    auto flipped = [&](size_t at, int bits = 0x01) {
        std::string file = mPlayed;
        file[at] = char(file[at] ^ bits);
        return file;
    };
    const std::string kept =
        "When the game next saves, it keeps the damaged file as prefs.dat.damaged in its data "
        "folder.";
    struct TCase
    {
        const char* name;
        std::string file;
        std::string told; // "" for no notice
    };
    const TCase cases[] = {
        {"whole", mPlayed, ""},
        {"a byte of the record", flipped(recordAt + 8 + 500),
         "The file that holds your players was damaged. Lost: the progress record of player 1 "
         "(\"spabot\"). Everything else was read. " +
             kept},
        {"the record's length", flipped(recordAt + 6),
         "The file that holds your players was damaged, but everything in it could still be "
         "read. " +
             kept},
        {"cut inside the record", mPlayed.substr(0, recordAt + 40),
         "The file that holds your players was damaged. Lost: the progress record of player 1 "
         "(\"spabot\"); any player stored after player 1 (\"spabot\"), if there were any. "
         "Everything else was "
         "read. " +
             kept},
        // Nothing of the players' section is left: nothing else is said to have been read.
        {"cut after its first bytes", mPlayed.substr(0, 12),
         "The file that holds your players was damaged. Lost: every player, their progress "
         "and the high scores. " +
             kept},
        // "KVPR" read as "KRPR": the value is read, but the file was damaged all the same.
        {"a tag byte of the record", flipped(recordAt + 1, 0x04),
         "The file that holds your players was damaged, but everything in it could still be "
         "read. " +
             kept},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string frame = std::string("playerfile_") + c.name + ".png";
        std::replace(frame.begin(), frame.end(), ' ', '_');
        EXPECT_EQ(StartWithFile(c.file, frame), c.told);
        if (c.told.empty()) {
            EXPECT_FALSE(std::filesystem::exists(mFile + ".damaged"));
            continue;
        }
        EXPECT_EQ(TTempFolder::Read(mFile + ".damaged"), c.file) << "kept as it was found";
        EXPECT_EQ(FitProblems(), "");
        ASSERT_TRUE(BackToMenu("btnOK"));
        mSession.Stop();
        EXPECT_EQ(StartAndReadNotice(), "") << "the file saved since is whole";
    }
}

// However much a damaged file lost, the notice names a few losses, counts the rest, and
// ends with where the file is kept; its box fits the text and the screen. The players
// who go by a new name come first. Each notice's frame is written when frames are asked for.
TEST_F(PlayerFileNotice, ANoticeOfAnyLengthFitsItsBox)
{
    const std::string lost = "The file that holds your players was damaged. Lost: ";
    const std::string kept =
        ". Everything else was read. When the game next saves, it keeps the damaged file as "
        "prefs.dat.damaged in its data folder.";
    // Guest g (from 1) is player g + 1, entry g + 2; its chunks: "USER", firsttime,
    // musicvolume, name, soundvolume, userdata. A byte of the second block: the key reads.
    auto damaged = [](std::string file, int first, int last, const std::vector<int>& chunks) {
        for (int g = first; g <= last; ++g) {
            const auto entry = Core::Testing::EntryChunks(file, g + 1);
            for (const int k : chunks)
                file[entry.at(size_t(k)).Payload() + 9] ^= 0x01;
        }
        return file;
    };
    // Guest g's chunks taken out whole, as a copy gone wrong leaves a file.
    auto takenOut = [](const std::string& file, int g) {
        const auto entry = Core::Testing::EntryChunks(file, g + 2);
        return file.substr(0, entry.front().at) + file.substr(entry.back().End());
    };
    std::vector<std::string> many;
    for (int g = 1; g <= 1000; ++g)
        many.push_back("Guest " + std::to_string(g));
    // A name with a "<" shows as it is, never as markup.
    const std::vector<std::string> nine = {"Ann", "Zo\xC3\xAB <3", "Cy",  "Dee", "Eve",
                                           "Fay", "Gus",           "Hal", "Ivy"};
    // Ann's name, and the records of the eight guests after her.
    const std::string nineLost = damaged(damaged(WithGuests(nine), 1, 1, {3}), 2, 9, {5});
    // The widest words: four losses named whole, of the longest names.
    std::vector<std::string> wide;
    std::string wideTold = lost;
    for (int g = 1; g <= 4; ++g) {
        wide.push_back(std::string(15, 'W') + std::to_string(g));
        wideTold += std::string(g == 1 ? "" : "; ") + "the progress record of player " +
                    std::to_string(g + 1) + " (\"" + wide.back() + "\")";
    }
    struct TCase
    {
        const char* name;
        std::string file;
        std::string told;
    };
    const TCase cases[] = {
        {"widest_words", damaged(WithGuests(wide), 1, 4, {5}), wideTold + kept},
        {"three_records", damaged(WithGuests({"Ann", "Bo", "Cy"}), 1, 3, {5}),
         lost +
             "the progress record of player 2 (\"Ann\"); the progress record of player 3 "
             "(\"Bo\"); the progress record of player 4 (\"Cy\")" +
             kept},
        // A player gone whole is named as a player, never as a count of values.
        // The end marker counts two chunks more than Bo held: values never stored (the
        // window mode, spabot's volumes) or another player's may have been among them.
        {"a_player_taken_out", takenOut(WithGuests({"Ann", "Bo", "Cy"}), 1),
         lost +
             "all of player 3 (name, options and progress); the window mode, if there was "
             "one; the music volume of player 1 (\"spabot\"), if there was one; and 2 more "
             "(the log lists them)" +
             kept},
        // The last player gone whole: the end marker's count fits a later player as well
        // as values never stored, so each is told "if there was one".
        {"the_last_player_taken_out", takenOut(WithGuests({"Ann", "Bo", "Cy"}), 2),
         lost +
             "the window mode, if there was one; the music volume of player 1 (\"spabot\"), "
             "if there was one; the effects volume of player 1 (\"spabot\"), if there was "
             "one; any player stored after player 3 (\"Bo\"), if there were any" +
             kept},
        {"nine_losses", nineLost,
         lost +
             "the name of player 2 (now called \"Player 2\"); the progress record of player "
             "3 (\"Zo\xC3\xAB \\<3\"); the progress record of player 4 (\"Cy\"); and 6 more "
             "(the log lists them)" +
             kept},
        {"five_thousand_values", damaged(WithGuests(many), 1, 1000, {1, 2, 3, 4, 5}),
         // The reading ends in the last guest's damage: "any player stored after player
         // 1001" is the thousand and first loss; a span between two damaged ones may have
         // held any player's values, so those never stored are named "if there was one"
         // (the window mode, the first player's two volumes).
         lost +
             "all of player 2 (name, options and progress); all of player 3 (name, options "
             "and progress); all of player 4 (name, options and progress); and 1001 more "
             "(the log lists the first 200)" +
             kept},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartWithFile(c.file, std::string("playerfile_") + c.name + ".png"), c.told);
        EXPECT_EQ(FitProblems(), "");
        ASSERT_TRUE(BackToMenu("btnOK"));
    }
}

// A damage that took the current player leaves none current: after the notice the
// players are shown, so that who plays is chosen before anything is played; Play there
// makes the checked player (the first) current. The game starts as a player would, with
// no player named for it.
TEST_F(PlayerFileNotice, APlayerIsChosenWhenTheDamageTookTheCurrentOne)
{
    std::string file = WithGuests({"Ann", "Bo"}, "Bo");
    file.resize(Core::Testing::EntryChunks(file, 3).at(0).at); // Bo's chunks cut away
    EXPECT_EQ(StartWithFile(file, "playerfile_current_player_lost.png", ""),
              "The file that holds your players was damaged. Lost: any player stored after "
              "player 2 (\"Ann\"), if there were any. Everything else was read. When the game "
              "next saves, it keeps the damaged file as prefs.dat.damaged in its data folder.");
    EXPECT_EQ(UserManager::Instance().GetCurrentUser(), TString());
    TWindow* ok = SpaSession::FindShownOnTop("btnOK");
    ASSERT_NE(ok, nullptr);
    mSession.Click(*ok);
    ASSERT_TRUE(StepUntil([] {
        TModalWindow* top = SpaSession::GetTopModal();
        return top != nullptr && top->FindChild("WndChangePlayer") != nullptr &&
               !Core::WndTransition::IsTransitionActive();
    }));
    WriteFrameIfAsked(mSession, "playerfile_players_after_notice.png");
    ASSERT_TRUE(BackToMenu("btnPlay"));
    EXPECT_EQ(UserManager::Instance().GetCurrentUser(), TString("spabot"));
}

// A file the player cannot open: told at the start, in the game's words, and set aside
// whole by the first save rather than replaced. The game runs as a user without root's
// rights.
TEST_F(PlayerFileNotice, AFileThatCannotBeOpenedIsToldAndSetAside)
{
    ASSERT_EQ(chmod(mFile.c_str(), 0), 0);
    for (const std::filesystem::path& folder : {mData, std::filesystem::path(mFile).parent_path()})
        for (std::filesystem::path at = folder; at.string().size() >= mData.string().size();
             at = at.parent_path())
            PlainUser::Own(at);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mData))
        if (entry.path() != mFile)
            PlainUser::Own(entry.path());
    const std::string told = PlainUser::Run([&] {
        std::string text = StartAndReadNotice("playerfile_unreadable.png");
        mSession.Stop();
        return text;
    });
    EXPECT_EQ(told, "The file that holds your players could not be opened (Permission denied), "
                    "so the game starts without them. Nothing in it is lost: the game leaves it "
                    "as it is, and when it next saves, it sets the file aside as "
                    "prefs.dat.unreadable in its data folder.");
    EXPECT_EQ(TTempFolder::Read(mFile + ".unreadable"), mPlayed) << "set aside whole";
    EXPECT_NE(TTempFolder::Read(mFile), mPlayed) << "a new file for the new start";
}

// A folder of the player file that the player cannot open is never taken for a missing
// file: the start says so, and nothing in the folder is replaced. The game runs as a user
// without root's rights.
TEST_F(PlayerFileNotice, AFolderThatCannotBeOpenedIsToldAndLeftAlone)
{
    const std::filesystem::path folder = std::filesystem::path(mFile).parent_path();
    for (std::filesystem::path at = folder; at.string().size() >= mData.string().size();
         at = at.parent_path())
        PlainUser::Own(at);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mData))
        PlainUser::Own(entry.path());
    ASSERT_EQ(chmod(folder.c_str(), 0), 0);
    const std::string told = PlainUser::Run([&] {
        std::string text = StartAndReadNotice("");
        // The frame goes through the player's folder: opened for that moment only.
        if (!FramesFolder().empty() && chmod(folder.c_str(), 0700) == 0) {
            WriteFrameIfAsked(mSession, "playerfile_folder_unreadable.png");
            chmod(folder.c_str(), 0);
        }
        mSession.Stop();
        return text;
    });
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    EXPECT_EQ(told, "The folder that holds your players could not be opened (Permission "
                    "denied), so the game starts without them. Nothing in it is changed, and "
                    "nothing can be saved there until it can be opened again.");
    EXPECT_EQ(TTempFolder::Read(mFile), mPlayed) << "nothing replaced";
    EXPECT_FALSE(std::filesystem::exists(mFile + ".unreadable"));
}

} // namespace
} // namespace YOLT::Velmora
