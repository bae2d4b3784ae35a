// The garden room's shop on the game's own content (the build's whole content folder:
// pictures, fonts, strings and the purchase window scripts), with a catalogue for the
// room's stations and Jade: the mode, its pop-up and its question open and run their
// scripts without an error.

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/data/UserManager.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ModalWindows.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tests/engine/EngineStateTest.h"
#include "tests/game/spa/support/SpaHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

TEST_F(PurchaseScreenTest, TheGardenRoomsShopRunsOnTheGamesOwnContent)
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
    // The first day's entry story comes first; the shop opens once it is closed.
    EXPECT_EQ(UpgradeActivity::GetCurrent(), nullptr);
    for (int i = 0; i < 200 && UpgradeActivity::GetCurrent() == nullptr; ++i) {
        harness.RunUpdates(1);
        if (windows.GetTopModal() != windows.GetRootWindow())
            windows.DoPopModal(windows.GetTopModal()->GetName());
    }
    UpgradeActivity* mode = UpgradeActivity::GetCurrent();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetCandidates().size(), 4u);
    harness.RunUpdates(4);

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

    ASSERT_NE(Core::RunDoModal("wndpurchaseconfirm.lua"), nullptr);
    ASSERT_TRUE(harness.Engine().StepUntil(
        [&windows] { return windows.GetTopModal()->FindChild("WndPurchaseConfirm") != nullptr; }));
    harness.Engine().Step(16);

    const std::string log = harness.Engine().Log();
    EXPECT_EQ(log.find("Lua Error"), std::string::npos) << log;
    EXPECT_EQ(log.find("Lua error"), std::string::npos) << log;
    EXPECT_EQ(log.find("ERROR: purchase"), std::string::npos) << log;
}

} // namespace
} // namespace YOLT::Velmora
