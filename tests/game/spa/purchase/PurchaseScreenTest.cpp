// The garden room's shop on the game's own content (the build's whole content folder:
// pictures, fonts, strings and the purchase window scripts), with a catalogue for the
// room's stations and Jade: the mode, its pop-up and its question open without a script
// error and draw over the room. With VELMORA_SHOTS naming a folder, each screen is also
// written there as a PNG file to look at.

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/device/TSurface.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/data/UserManager.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/window/ModalWindows.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tests/engine/EngineStateTest.h"
#include "tests/engine/graphics/image/PngEncoder.h"
#include "tests/game/spa/support/SpaHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace YOLT::Velmora {
namespace {

constexpr const char* kCatalogue = R"(
RegisterUpgrade { EntityName = "MassageTable", UpgradeState = "2",
                  Title = "upgrade_massagetable_2", Level = 1, SubLevel = 1, Cost = 150,
                  Priority = 1 }
RegisterUpgrade { EntityName = "MassageTable", UpgradeState = "3",
                  Title = "upgrade_massagetable_3", Level = 1, SubLevel = 1, Cost = 300 }
RegisterUpgrade { EntityName = "WaitingChair1", UpgradeState = "2",
                  Title = "upgrade_waitingchair_2", Level = 1, SubLevel = 1, Cost = 60,
                  Priority = 2 }
RegisterUpgrade { EntityName = "CashRegister", UpgradeState = "2",
                  Title = "upgrade_cashregister_2", Level = 1, SubLevel = 1, Cost = 120 }
RegisterUpgrade { EntityName = "Jade", UpgradeState = "1", Title = "upgrade_jade_1",
                  Level = 1, SubLevel = 1, Cost = 80 }
)";

using PurchaseScreenTest = EngineStateTest;

// The build's content folder, file by file.
void AddBuiltContent(SpaHarness::Options& options)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VELMORA_BINARY_DIR) / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        options.content.emplace_back(fs::relative(entry.path(), root).generic_string(),
                                     bytes.str());
    }
}

// The frame on the screen; written as <VELMORA_SHOTS>/<name>.png when that is set. The
// number of distinct colours in the rectangle.
size_t Shoot(const char* name, const TRect& area)
{
    const TSurface* frame = TRenderer::Get()->GetDisplayHandler().GetBackBuffer();
    if (frame == nullptr)
        return 0;
    std::set<uint32_t> colours;
    for (int y = area.top; y < area.bottom && y < frame->GetHeight(); ++y) {
        for (int x = area.left; x < area.right && x < frame->GetWidth(); ++x)
            colours.insert(frame->Row(y)[x] & 0xffffffu);
    }
    const char* folder = std::getenv("VELMORA_SHOTS");
    if (folder == nullptr)
        return colours.size();
    TPngSpec spec;
    spec.width = frame->GetWidth();
    spec.height = frame->GetHeight();
    for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) {
            const uint32_t pixel = frame->Row(y)[x];
            spec.rows.insert(spec.rows.end(),
                             {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                              static_cast<uint8_t>(pixel), 255});
        }
    }
    std::ofstream out(std::string(folder) + "/" + name + ".png", std::ios::binary);
    out << EncodePng(spec);
    return colours.size();
}

TEST_F(PurchaseScreenTest, TheGardenRoomsShopRunsAndDrawsOnTheGamesOwnContent)
{
    SpaHarness::Options options;
    AddBuiltContent(options);
    options.content.emplace_back("level/upgrades.lua", kCatalogue);
    options.content.emplace_back("scripts/mainloop.lua",
                                 "return function() while true do WaitForMessage() end end");
    SpaHarness harness;
    ASSERT_TRUE(harness.Start(options));
    TWindowManager& windows = harness.Engine().Windows();
    ASSERT_TRUE(windows.RunScriptFile(windows.GetRootWindow(), "scripts/mainloop.lua"));
    Core::UserManager::Instance().InsertUser("ann");
    Core::BaseGame::Instance()->GetUserData().SetMoney(260.0f);
    BaseLevel* level = harness.StartLevel("spa1", 0);
    ASSERT_NE(level, nullptr);
    UpgradeActivity* mode = UpgradeActivity::GetCurrent();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetCandidates().size(), 4u);
    harness.RunUpdates(4);
    const TRect bar(0, 0, 800, 56);
    EXPECT_GT(Shoot("purchase-1-room", bar), 8u) << "the bar, the cash and the button";

    Core::Entity* table = nullptr;
    for (size_t i = 0; i < level->GetMainLayer().GetChildCount(); ++i) {
        if (level->GetMainLayer().GetChild(i)->GetName() == TString("MassageTable"))
            table = level->GetMainLayer().GetChild(i);
    }
    ASSERT_NE(table, nullptr);
    mode->Select(table);
    TWindow* popUp = mode->GetPopUp();
    ASSERT_NE(popUp, nullptr);
    auto* title = WindowCast<TText>(popUp->FindChild("txtTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), TString("Padded massage table"));
    harness.RunUpdates(4);
    EXPECT_GT(Shoot("purchase-2-offer", popUp->GetScreenRect()), 8u) << "a card with texts";

    ASSERT_NE(Core::RunDoModal("wndpurchaseconfirm.lua"), nullptr);
    ASSERT_TRUE(harness.Engine().StepUntil(
        [&windows] { return windows.GetTopModal()->FindChild("WndPurchaseConfirm") != nullptr; }));
    harness.Engine().Step(16);
    EXPECT_GT(Shoot("purchase-3-question", TRect(170, 180, 630, 420)), 8u);

    const std::string log = harness.Engine().Log();
    EXPECT_EQ(log.find("Lua Error"), std::string::npos) << log;
    EXPECT_EQ(log.find("Lua error"), std::string::npos) << log;
    EXPECT_EQ(log.find("ERROR: purchase"), std::string::npos) << log;
}

} // namespace
} // namespace YOLT::Velmora
