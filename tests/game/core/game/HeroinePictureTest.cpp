// The heroine's picture in the player's colours, composed by the game object over the
// build's copy of the game's content on the tests' in-process engine, and dropped by the
// game's refresh task.

#include "game/core/game/HeroinePicture.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/assets/TAssetRetainer.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "game/core/EngineStartUpSteps.h"
#include "game/core/GameStartup.h"
#include "game/core/data/CustomColorData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/game/GameRefreshTask.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using YOLT::Core::BaseGame;
using YOLT::Core::CustomColorData;
using YOLT::Core::GameUserData;
using YOLT::Core::UserManager;

std::vector<uint32_t> PixelsOf(TTexture& texture)
{
    uint32_t* pixels = nullptr;
    int pitch = 0;
    std::vector<uint32_t> copy;
    if (!texture.Lock(pixels, pitch))
        return copy;
    int width = 0;
    int height = 0;
    texture.GetSurfaceSize(width, height);
    for (int y = 0; y < height; ++y)
        copy.insert(copy.end(), pixels + static_cast<ptrdiff_t>(y) * pitch,
                    pixels + static_cast<ptrdiff_t>(y) * pitch + width);
    texture.Unlock();
    return copy;
}

class HeroinePictureOnEngine : public EngineStateTest
{
protected:
    void TearDown() override
    {
        BaseGame::Destroy();
        UserManager::Destroy();
    }
    TEngineFixture mEngine;
};

TEST_F(HeroinePictureOnEngine, AChangedColourShowsOnceThePictureIsComposedAgain)
{
    TEngineFixture::TOptions options;
    options.folder = VELMORA_BINARY_DIR;
    options.install = YOLT::Core::PrepareGameEngine;
    ASSERT_TRUE(mEngine.Start(options));
    BaseGame& game = BaseGame::Create();
    std::shared_ptr<TAnimatedTexture> model = game.GetJadeModel();
    ASSERT_NE(model, nullptr) << mEngine.Log();
    const std::vector<uint32_t> plain = PixelsOf(*model);
    ASSERT_FALSE(plain.empty());

    // The dress in red only.
    CustomColorData::Matrix red{};
    red[0] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    red[3] = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    game.GetUserData().GetColorData(GameUserData::DressPart::Dress)->SetMatrix(red);
    EXPECT_EQ(game.GetJadeModel(), model);
    EXPECT_EQ(PixelsOf(*model), plain) << "kept until released";

    game.ReleaseJadeModel();
    std::shared_ptr<TAnimatedTexture> again = game.GetJadeModel();
    ASSERT_NE(again, nullptr);
    const std::vector<uint32_t> recoloured = PixelsOf(*again);
    ASSERT_EQ(recoloured.size(), plain.size());
    size_t changed = 0;
    for (size_t i = 0; i < plain.size(); ++i)
        changed += recoloured[i] != plain[i] ? 1 : 0;
    EXPECT_GT(changed, 0u);

    // The restore after lost surfaces drops the picture too.
    game.GetUserData()
        .GetColorData(GameUserData::DressPart::Dress)
        ->SetMatrix(CustomColorData().GetMatrix());
    mEngine.Platform().RunRefreshTasks();
    EXPECT_EQ(PixelsOf(*game.GetJadeModel()), plain);
}

// The game object's refresh task, run after the display got its lost surfaces back,
// drops the composed picture while the game lives; without a game it is never ready
// and asks the list to delete it; the game takes its own task out of the list.
TEST_F(HeroinePictureOnEngine, TheRefreshTaskDropsThePictureWhileTheGameLives)
{
    YOLT::Core::GameRefreshTask orphan(nullptr);
    for (TTaskPass pass : {kPassEveryTurn, kPassEveryFrame})
        EXPECT_FALSE(orphan.Ready(pass));
    EXPECT_FALSE(orphan.DoTask());

    TEngineFixture::TOptions options;
    options.folder = VELMORA_BINARY_DIR;
    options.install = YOLT::Core::PrepareGameEngine;
    ASSERT_TRUE(mEngine.Start(options));
    BaseGame& game = BaseGame::Create();
    ASSERT_NE(game.GetJadeModel(), nullptr) << mEngine.Log();
    const std::vector<uint32_t> plain = PixelsOf(*game.GetJadeModel());
    CustomColorData::Matrix red{};
    red[0] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    red[3] = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    game.GetUserData().GetColorData(GameUserData::DressPart::Dress)->SetMatrix(red);

    YOLT::Core::GameRefreshTask task(&game);
    for (TTaskPass pass : {kPassEveryTurn, kPassEveryFrame})
        EXPECT_TRUE(task.Ready(pass));
    EXPECT_TRUE(task.DoTask()) << "it stays in the list for the next restore";
    EXPECT_NE(PixelsOf(*game.GetJadeModel()), plain) << "composed again, in red";

    // Once the game is gone its own task has left the list: a restore reaches no game.
    BaseGame::Destroy();
    mEngine.Platform().RunRefreshTasks();
}

// While an activity's retainer is set, composing the picture leaves it the animation only:
// the overlay, the parts and the mask are let go of as soon as they are laid in.
TEST_F(HeroinePictureOnEngine, TheRetainerKeepsTheAnimationButNotTheParts)
{
    TEngineFixture::TOptions options;
    options.folder = VELMORA_BINARY_DIR;
    options.install = YOLT::Core::PrepareGameEngine;
    ASSERT_TRUE(mEngine.Start(options));
    auto retainer = std::make_shared<TAssetRetainer>(uint64_t{64} << 20);
    TTexture::GetCache().SetRetainer(retainer);
    BaseGame& game = BaseGame::Create();
    std::shared_ptr<TAnimatedTexture> model = game.GetJadeModel();
    ASSERT_NE(model, nullptr) << mEngine.Log();

    EXPECT_EQ(TTexture::GetCache().GetRetainer(), retainer);
    EXPECT_TRUE(retainer->IsKept(model));
    EXPECT_EQ(retainer->GetCount(), 1u);
    for (const char* part :
         {YOLT::Core::HeroinePicture::kOverlay, YOLT::Core::HeroinePicture::kAlphaMask,
          "level/customization/texture/jade_dress0_anim.png"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(TTexture::FindCached(TTexture::MakeKey(part, false, false, false)), nullptr);
    }
    TTexture::GetCache().SetRetainer(nullptr);
}

TEST_F(HeroinePictureOnEngine, WithoutTheAnimationThereIsNoPicture)
{
    ASSERT_TRUE(mEngine.Start());
    BaseGame& game = BaseGame::Create();
    EXPECT_EQ(game.GetJadeModel(), nullptr);
    EXPECT_EQ(game.GetJadeModel(), nullptr);
    EXPECT_NE(mEngine.Log().find("the heroine has no picture"), std::string::npos);
}

TEST_F(HeroinePictureOnEngine, AnotherPlayerGetsThePictureInHerOwnColours)
{
    TEngineFixture::TOptions options;
    options.folder = VELMORA_BINARY_DIR;
    options.install = YOLT::Core::PrepareGameEngine;
    ASSERT_TRUE(mEngine.Start(options));
    YOLT::Core::EngineStartUpSteps steps(mEngine.Platform());
    steps.CreateGame();
    BaseGame& game = *BaseGame::Instance();
    UserManager& users = UserManager::Instance();

    // "ann" dresses in red; "bob" keeps the colours a new player has.
    CustomColorData::Matrix red{};
    red[0] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    red[3] = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    users.InsertUser("ann");
    users.LoadUserData();
    game.GetUserData().GetColorData(GameUserData::DressPart::Dress)->SetMatrix(red);
    users.SaveUserData(game.GetUserData());
    game.ReleaseJadeModel();
    ASSERT_NE(game.GetJadeModel(), nullptr) << mEngine.Log();
    const std::vector<uint32_t> ann = PixelsOf(*game.GetJadeModel());

    users.InsertUser("bob");
    users.LoadUserData();
    ASSERT_NE(game.GetJadeModel(), nullptr);
    const std::vector<uint32_t> bob = PixelsOf(*game.GetJadeModel());
    EXPECT_NE(bob, ann) << "bob's picture is not ann's";

    users.ChangeUser(0);
    users.LoadUserData();
    ASSERT_NE(game.GetJadeModel(), nullptr);
    EXPECT_EQ(PixelsOf(*game.GetJadeModel()), ann) << "ann's red again";
}

} // namespace
