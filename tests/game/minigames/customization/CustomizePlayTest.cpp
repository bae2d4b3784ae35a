// The dressing room played headless by its player on a game session with the game's
// content: unlocks from the record (as won levels leave them), the new-customization
// flag cleared when the room opens, the glow of the item under the pointer, every
// unlocked thumbnail and swatch clicked, "Done" (save and leave), and the record's
// bytes. The heroine's picture differs after the save (and the file kept for the player
// shows her new look), is the same in a new engine started on the saved player, follows
// a change of player, and is the one the heroine wears in a spa day.

#include "engine/foundation/files/TPathMap.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/image/ImageFile.h"
#include "engine/graphics/image/TDecodedImage.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/windows/WndTransition.h"
#include "game/minigames/customization/CustomizableJade.h"
#include "game/minigames/customization/CustomizeJadeGame.h"
#include "game/minigames/customization/DressItemPalette.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/workers/Jade.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/FramesFolder.h"
#include "tools/spabot/bot/minigames/CustomizePlayer.h"
#include "tools/support/session/GameSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace CustomizationTesting::CustomizePlayTestCases {

using YOLT::Core::GameUserData;
using YOLT::Velmora::CustomizePlayer;
using YOLT::Velmora::GameSession;
using DressPart = GameUserData::DressPart;
using CustomizeJadeGameType = YOLT::CustomizationMinigame::CustomizeJadeGame;

using CustomizePlay = EngineStateTest;

GameSession::Options Options(const std::filesystem::path& data)
{
    GameSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    options.data = data;
    return options;
}

GameUserData& Record()
{
    return YOLT::Core::BaseGame::Instance()->GetUserData();
}

// The heroine's picture kept for the player, as its file holds it.
std::vector<uint32_t> PlayerPicture(int& width, int& height)
{
    TDecodedImage image;
    if (!ReadImageFile(CustomizeJadeGameType::kPlayerPicture, image))
        return {};
    width = image.GetWidth();
    height = image.GetHeight();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        pixels.insert(pixels.end(), image.Row(y), image.Row(y) + width);
    return pixels;
}

// The kept picture is the first frame of her composed animation: the same size, the same
// alpha everywhere and the same colour wherever she shows.
void ExpectThePlayerPictureIsHerFirstFrame()
{
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> file = PlayerPicture(width, height);
    std::shared_ptr<TAnimatedTexture> model = YOLT::Core::BaseGame::Instance()->GetJadeModel();
    ASSERT_NE(model, nullptr);
    const TRect frame = model->GetFrameRect(0);
    ASSERT_EQ(width, frame.right - frame.left);
    ASSERT_EQ(height, frame.bottom - frame.top);
    uint32_t* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(model->Lock(pixels, pitch));
    int differing = 0;
    int shown = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t kept = file[static_cast<size_t>(y * width + x)];
            const uint32_t drawn = pixels[(frame.top + y) * pitch + frame.left + x];
            shown += (drawn >> 24) != 0 ? 1 : 0;
            if ((kept >> 24) != (drawn >> 24) || ((drawn >> 24) != 0 && kept != drawn))
                ++differing;
        }
    }
    model->Unlock();
    EXPECT_EQ(differing, 0);
    EXPECT_GT(shown, width * height / 8) << "she shows in her frame";
}

int Word(const std::vector<uint8_t>& bytes, size_t offset)
{
    return bytes[offset] | (bytes[offset + 1] << 8);
}

TEST_F(CustomizePlay, ThePlayerDressesHerSavesAndEveryPictureOfHerFollowsTheRecord)
{
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("velmora-customize-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(data);
    const std::filesystem::path frames = FramesFolder();
    uint64_t before = 0;
    uint64_t after = 0;
    std::vector<uint8_t> saved;
    {
        GameSession session;
        std::string error;
        ASSERT_TRUE(session.Start(Options(data), error)) << error;
        before = CustomizePlayer::PictureChecksum();
        ASSERT_NE(before, 0u);
        // What won levels leave: the dress's swatch 3, the detail's swatch 1, two more
        // detail variants, and the flag that something new waits.
        Record().UnlockSwatch(1 * 6 + 3);
        Record().UnlockSwatch(2 * 6 + 1);
        Record().RaiseDressDetail(2);
        Record().SetNewCustomization(true);
        ASSERT_TRUE(session.StartActivity(
            "CustomizeJadeGame", 0, [] { return CustomizePlayer::GetGame() != nullptr; }, error))
            << error;
        auto* room = CustomizePlayer::GetGame();
        ASSERT_EQ(room->GetPaletteCount(), 4);
        ASSERT_NE(room->GetHeroine(), nullptr);
        EXPECT_FALSE(Record().HasNewCustomization());
        ASSERT_NE(room->GetButtonWindow(), nullptr);
        EXPECT_EQ(GameSession::FindShownOnTop("saveText"), nullptr);
        EXPECT_NE(GameSession::FindShownOnTop("customApply"), nullptr);
        // The pointer over a palette lights that item on her; elsewhere nothing is lit.
        const struct
        {
            int palette; // -1: the mirror
            int lit;
        } hovers[] = {{1, 1}, {3, 3}, {-1, -1}};
        for (const auto& hover : hovers) {
            SCOPED_TRACE(hover.palette);
            TRect box{};
            if (hover.palette >= 0) {
                ASSERT_TRUE(room->GetPalette(hover.palette)->GetThumbBounds(0, box));
            }
            session.MouseMove(hover.palette >= 0 ? TPoint{box.left + 2, box.top + 2}
                                                 : TPoint{150, 300});
            session.Update();
            for (int id = 0; id < 4; ++id)
                EXPECT_EQ(room->GetHeroine()->GetHighlight(id)->IsVisible(), id == hover.lit) << id;
        }
        // Save keeps the room open with its message, and the picture is composed again on
        // the third update after the last save.
        int startWidth = 0;
        int startHeight = 0;
        const std::vector<uint32_t> startPicture = PlayerPicture(startWidth, startHeight);
        ASSERT_FALSE(startPicture.empty()) << "written at start-up";
        room->Save(false);
        ASSERT_TRUE(session.Update());
        EXPECT_EQ(room->GetSaveCountdown(), 1);
        room->Save(false);
        EXPECT_EQ(room->GetSaveCountdown(), CustomizeJadeGameType::kSaveDelay) << "restarted";
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(room->IsSaving()) << i;
            ASSERT_TRUE(session.Update());
        }
        EXPECT_FALSE(room->IsSaving());
        ExpectThePlayerPictureIsHerFirstFrame();
        int savedWidth = 0;
        int savedHeight = 0;
        EXPECT_NE(PlayerPicture(savedWidth, savedHeight), startPicture) << "rewritten";
        EXPECT_EQ(CustomizePlayer::GetGame(), room) << "still open";
        EXPECT_NE(GameSession::FindShownOnTop("saveText"), nullptr);
        EXPECT_NE(GameSession::FindShownOnTop("saveTextBox"), nullptr);
        // Every unlocked thumbnail of the detail (3) and swatch (1 + 2 + 2 + 1) once.
        CustomizePlayer player;
        player.Begin(session);
        EXPECT_EQ(player.GetClickCount(), 9u);
        bool framed = false;
        const int64_t start = session.GetGameTime();
        while (CustomizePlayer::GetGame() != nullptr) {
            ASSERT_TRUE(session.Update());
            ASSERT_LT(session.GetGameTime() - start, 60000) << "the room never closed";
            if (!player.IsDoneClicked())
                player.Turn(session, session.GetGameTime() - start);
            if (!frames.empty() && !framed && player.IsDoneClicked()) {
                session.WriteFrame(frames / "customize_saved.png");
                framed = true;
            }
        }
        const YOLT::Velmora::ActivityResult result = player.Result();
        ASSERT_TRUE(result.finished) << result.error;
        // The last of each palette's choices is in the record.
        saved = CustomizePlayer::RecordBytes();
        const struct
        {
            DressPart part;
            int variant;
            int swatch;
            const char* name;
        } choices[] = {{DressPart::Legs, 0, 0, "jade_legs0"},
                       {DressPart::Dress, 0, 3, "jade_dress0"},
                       {DressPart::Detail, 2, 1, "jade_detail2"},
                       {DressPart::Shoes, 0, 0, "jade_shoes0"}};
        for (const auto& choice : choices) {
            const auto part = static_cast<size_t>(choice.part);
            SCOPED_TRACE(choice.name);
            EXPECT_EQ(Word(saved, 996 + 2 * part), choice.variant);
            EXPECT_EQ(Word(saved, 1004 + 2 * part), choice.swatch);
            EXPECT_STREQ(reinterpret_cast<const char*>(&saved[476 + 116 * part + 84]), choice.name);
        }
        after = CustomizePlayer::PictureChecksum();
        EXPECT_NE(after, before) << "the save composed her picture again";
        // The picture kept for the player shows her in what she now wears.
        ExpectThePlayerPictureIsHerFirstFrame();
        session.Stop();
    }
    {
        // A new engine on the saved player composes the same picture from the record.
        GameSession session;
        std::string error;
        ASSERT_TRUE(session.Start(Options(data), error)) << error;
        EXPECT_EQ(CustomizePlayer::RecordBytes(), saved);
        EXPECT_EQ(CustomizePlayer::PictureChecksum(), after);
        // Another player wears the first colours; back to the first, her own again.
        YOLT::Core::UserManager& users = YOLT::Core::UserManager::Instance();
        const TString first = users.GetCurrentUser();
        users.InsertUser("second");
        users.LoadUserData();
        EXPECT_EQ(CustomizePlayer::PictureChecksum(), before);
        for (int index = 0; index < users.UserCount(); ++index)
            if (users.GetUserName(index) == first)
                users.ChangeUser(index);
        users.LoadUserData();
        EXPECT_EQ(CustomizePlayer::PictureChecksum(), after);
        // In a spa day she wears that picture.
        ASSERT_TRUE(session.StartActivity(
            "spa1", 0,
            [] {
                auto* activities = GameSession::GetActivities();
                auto* level = activities != nullptr
                                  ? YOLT::Core::KindCast<YOLT::Velmora::BaseLevel>(
                                        activities->GetCurrentActivity())
                                  : nullptr;
                return level != nullptr && level->GetJade() != nullptr;
            },
            error))
            << error;
        auto* level = YOLT::Core::KindCast<YOLT::Velmora::BaseLevel>(
            GameSession::GetActivities()->GetCurrentActivity());
        EXPECT_EQ(level->GetJade()->GetBody().GetTexture().get(),
                  YOLT::Core::BaseGame::Instance()->GetJadeModel().get());
        EXPECT_EQ(CustomizePlayer::PictureChecksum(), after);
        if (!frames.empty()) {
            for (int i = 0; i < 400; ++i)
                session.Update();
            session.WriteFrame(frames / "customize_spa_day.png");
        }
        session.Stop();
    }
    std::filesystem::remove_all(data);
}

// The chosen detail's card glows white on the dressing room's own shelf: 2 pixels above
// its middle the frame is clearly lighter than at the same place over the next card,
// which is not chosen, and lighter in every channel (toward white).
TEST_F(CustomizePlay, TheChosenThumbnailsWhiteGlowShowsOnItsShelf)
{
    GameSession session;
    std::string error;
    ASSERT_TRUE(session.Start(Options(std::filesystem::path()), error)) << error;
    Record().RaiseDressDetail(2);
    ASSERT_TRUE(session.StartActivity(
        "CustomizeJadeGame", 0, [] { return CustomizePlayer::GetGame() != nullptr; }, error))
        << error;
    auto* room = CustomizePlayer::GetGame();
    YOLT::CustomizationMinigame::DressItemPalette* detail = nullptr;
    for (int i = 0; i < room->GetPaletteCount(); ++i)
        if (room->GetPalette(i)->GetItemId() == 2)
            detail = room->GetPalette(i);
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->GetSelectedThumb(), 0);
    TRect chosen{};
    TRect next{};
    ASSERT_TRUE(detail->GetThumbBounds(0, chosen));
    ASSERT_TRUE(detail->GetThumbBounds(1, next));
    for (int i = 0; i < 1000 && YOLT::Core::WndTransition::IsTransitionActive(); ++i)
        ASSERT_TRUE(session.Update());
    ASSERT_FALSE(YOLT::Core::WndTransition::IsTransitionActive());
    // The frame as the player sees it, read back through the game's own files.
    constexpr const char* kFrame = "user:customize_thumbnail_glow.png";
    ASSERT_TRUE(session.WriteFrame(ResolvePath(kFrame, false).CStr()));
    TDecodedImage image;
    ASSERT_TRUE(ReadImageFile(kFrame, image));
    if (const std::filesystem::path frames = FramesFolder(); !frames.empty())
        session.WriteFrame(frames / "customize_thumbnail_glow.png");
    const auto at = [&](const TRect& box) {
        return image.Row(box.top - 2)[(box.left + box.right) / 2];
    };
    const uint32_t glowing = at(chosen);
    const uint32_t plain = at(next);
    int lighter = 0;
    for (int shift : {16, 8, 0}) {
        const int over = static_cast<int>((glowing >> shift) & 0xFF);
        const int under = static_cast<int>((plain >> shift) & 0xFF);
        EXPECT_GT(over, under) << std::hex << glowing << " over " << plain;
        lighter += over - under;
    }
    EXPECT_GE(lighter, 90) << std::hex << glowing << " over " << plain;
    session.Stop();
}

} // namespace CustomizationTesting::CustomizePlayTestCases
