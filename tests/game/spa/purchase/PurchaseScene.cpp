/*
 * Sets up the purchase test scene. Start gathers the content files: a main loop script that waits
 * for messages forever, the shop level script, the test's catalogue, the game's strings and
 * purchase window scripts, one generated picture for every station state, and images from the
 * build. It then starts the harness, adds a player, runs the main loop, sets the money and starts
 * the first day. The other methods read the current level, purchase mode, windows and money.
 * StartDay relies on the harness that Start brought up.
 */
#include "tests/game/spa/purchase/PurchaseScene.h"

#include "engine/foundation/math/TRect.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/data/UserManager.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tests/support/PngEncoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace YOLT::Velmora::Testing {

namespace {

// The level script the scene writes: two customer entry nodes, an owned chair and one for sale, a
// massage table, Jade and a janitor for hire.
constexpr const char* kShopLevel = R"(
LoadNavigationGraph("levels/garden.xml")
SetCustomerEntryNodes { { node = 0 }, { node = 3 } }
StationWaitingChair { EntityName = "Chair", node = 1 }
StationWaitingChair { EntityName = "NewChair", node = 2, UpgradeState = "not" }
StationMassageTable { EntityName = "Table", node = 5 }
Jade { EntityName = "Jade", restNode = 4 }
Janitor { EntityName = "Janitor", restNode = 0, UpgradeState = "not" }
)";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A missing file reads nothing, so the result is an empty string rather than an error.
    text << in.rdbuf();
    return text.str();
}

// A hand-written content file.
std::string ReadAsset(const std::string& path)
{
    return ReadFile(std::string(VELMORA_SOURCE_DIR) + "/assets/" + path);
}

// A picture the build made from the art's sources.
std::string ReadBuiltAsset(const std::string& path)
{
    return ReadFile(std::string(VELMORA_BINARY_DIR) + "/assets/" + path);
}

std::string OpaquePng(int width, int height)
{
    TPngSpec spec;
    spec.width = width;
    spec.height = height;
    // Appends the same four bytes for each pixel to one flat row buffer; 60 x 60 gives 3600 pixels
    // and 14400 bytes.
    for (int i = 0; i < width * height; ++i)
        spec.rows.insert(spec.rows.end(), {180, 200, 240, 255});
    return EncodePng(spec);
}

} // namespace

bool PurchaseScene::Start(const std::string& upgrades, float money, int32_t sublevel,
                          const std::vector<std::pair<std::string, std::string>>& extra)
{
    SpaHarness::Options options;
    options.content = {
        {"scripts/mainloop.lua", "return function() while true do WaitForMessage() end end"},
        {"scripts/levels/bare.lua", kShopLevel},
        {"level/upgrades.lua", upgrades},
        {"strings.xml", ReadAsset("strings.xml")},
    };
    for (const char* script : {"wndupgradeactivity.lua", "wndpurchaseitem.lua",
                               "wndpurchaseitemdepends.lua", "wndpurchaseconfirm.lua"}) {
        const std::string file = std::string("scripts/windows/") + script;
        options.content.emplace_back(file, ReadAsset(file));
    }
    // One encoded picture serves all eight station files (two folders, four states each).
    const std::string picture = OpaquePng(kPictureSize, kPictureSize);
    for (const char* folder : {"waitingchair", "massagetable"}) {
        for (const char* state : {"0", "1", "2", "3"})
            options.content.emplace_back(
                std::string("common/stations/") + folder + "/" + state + ".png", picture);
    }
    for (const char* built :
         {UpgradeActivity::kSaleImage, UpgradeActivity::kHireImage,
          UpgradeActivity::kUpgradeArrowImage, UpgradeActivity::kRecommendationImage,
          UpgradeActivity::kPurchaseBarImage, "common/screens/purchase/item_panel.png"}) {
        options.content.emplace_back(built, ReadBuiltAsset(built));
        // A missing built image is reported, but Start still goes on and stores the empty file.
        EXPECT_FALSE(options.content.back().second.empty()) << built;
    }
    // The caller's extra files come last in the list.
    options.content.insert(options.content.end(), extra.begin(), extra.end());
    if (!mHarness.Start(options))
        return false;
    // A player, so the record can be saved.
    Core::UserManager::Instance().InsertUser("ann");
    TWindowManager& windows = mHarness.Engine().Windows();
    if (!windows.RunScriptFile(windows.GetRootWindow(), "scripts/mainloop.lua"))
        return false;
    Core::BaseGame::Instance()->GetUserData().SetMoney(money);
    return StartDay(sublevel);
}

bool PurchaseScene::StartDay(int32_t sublevel)
{
    // StartLevel returns null on failure; the EXPECT records the test failure and the result still
    // reports it.
    mLevel = mHarness.StartLevel(kLevel, sublevel);
    EXPECT_NE(mLevel, nullptr);
    return mLevel != nullptr;
}

UpgradeActivity* PurchaseScene::Mode()
{
    return UpgradeActivity::GetCurrent();
}

Core::Entity* PurchaseScene::Find(const TString& name) const
{
    if (mLevel == nullptr)
        return nullptr;
    Core::Entity& layer = mLevel->GetMainLayer();
    // Only direct children of the main layer are searched, and the first name match wins.
    for (size_t i = 0; i < layer.GetChildCount(); ++i) {
        if (layer.GetChild(i)->GetName() == name)
            return layer.GetChild(i);
    }
    return nullptr;
}

TPoint PurchaseScene::Inside(const Core::Entity& entity)
{
    TRect bounds;
    entity.GetBounds(bounds, entity.GetParentWorldMatrix());
    // Integer midpoint of the bounds in the parent's world space; bounds 10..71 give 40.
    return TPoint{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

TModalWindow* PurchaseScene::TopModal()
{
    return mHarness.Engine().Windows().GetTopModal();
}

TWindow* PurchaseScene::FindOnTop(const TString& name)
{
    TModalWindow* top = TopModal();
    return top != nullptr ? top->FindChild(name) : nullptr;
}

float PurchaseScene::Money() const
{
    return Core::BaseGame::Instance()->GetUserData().GetMoney();
}

} // namespace YOLT::Velmora::Testing
