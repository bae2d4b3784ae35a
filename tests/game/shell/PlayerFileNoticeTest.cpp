// The notice at the start that tells what a damaged or unreadable player file cost, on
// the game's own content and front end: the file of a played game (the player "spabot"
// with a day won), damaged in several ways, or made unreadable to the player.

#include "engine/foundation/files/TPathMap.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "tests/engine/foundation/PlainUser.h"
#include "tests/engine/foundation/TempFolder.h"
#include "tests/game/shell/FrontEnd.h"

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
    size_t RecordAt() const
    {
        size_t best = 0;
        uint32_t bestLength = 0;
        for (size_t at = 0; at + 8 <= mPlayed.size();) {
            uint32_t length = 0;
            for (int i = 0; i < 4; ++i)
                length |= uint32_t(uint8_t(mPlayed[at + 4 + size_t(i)])) << (8 * i);
            length &= 0x7fffffffu;
            if (length > bestLength) {
                best = at;
                bestLength = length;
            }
            at += 8 + length;
        }
        return best;
    }

    // Starts the game and steps until the main menu or the notice over it is on top: the
    // notice's text, or "" when the menu came without one. A notice shown is written as
    // the frame frame when frames are asked for.
    std::string StartAndReadNotice(const std::string& frame = "notice.png")
    {
        SpaSession::Options options;
        options.content = VELMORA_BINARY_DIR;
        options.data = mData;
        options.seed = 7;
        std::string error;
        if (!mSession.Start(options, error))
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
        // "KVPR" read as "KRPR": the value is read, but the file was damaged all the same.
        {"a tag byte of the record", flipped(recordAt + 1, 0x04),
         "The file that holds your players was damaged, but everything in it could still be "
         "read. " +
             kept},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        mSession.Stop();
        std::filesystem::remove(mFile + ".damaged");
        Write(mFile, c.file);
        std::string frame = std::string("playerfile_") + c.name + ".png";
        std::replace(frame.begin(), frame.end(), ' ', '_');
        EXPECT_EQ(StartAndReadNotice(frame), c.told);
        if (c.told.empty()) {
            EXPECT_FALSE(std::filesystem::exists(mFile + ".damaged"));
            continue;
        }
        EXPECT_EQ(TTempFolder::Read(mFile + ".damaged"), c.file) << "kept as it was found";
        ASSERT_TRUE(BackToMenu("btnOK"));
        mSession.Stop();
        EXPECT_EQ(StartAndReadNotice(), "") << "the file saved since is whole";
    }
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
        if (std::getenv("VELMORA_FRAMES") != nullptr && chmod(folder.c_str(), 0700) == 0) {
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
