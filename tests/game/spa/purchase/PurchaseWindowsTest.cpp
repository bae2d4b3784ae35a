// The purchase windows: the item pop-up's texts, the confirmation's answer to the
// money against the cost for a helper to hire, Jade, a station and nothing selected
// (under a title that asks nothing), and a question standing still that asks for no
// frames.

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ModalWindows.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "game/spa/purchase/WndPurchaseConfirm.h"
#include "game/spa/purchase/WndPurchaseItem.h"
#include "tests/game/spa/purchase/PurchaseScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>

namespace YOLT::Velmora {
namespace {

using Testing::PurchaseScene;

constexpr const char* kWindowsCatalogue = R"(
RegisterUpgrade { EntityName = "Chair", UpgradeState = "2", Title = "upgrade_waitingchair_2",
                  Level = 3, SubLevel = 1, Cost = 100 }
RegisterUpgrade { EntityName = "Jade", UpgradeState = "1", Title = "upgrade_jade_1",
                  Level = 3, SubLevel = 1, Cost = 80 }
RegisterUpgrade { EntityName = "Janitor", UpgradeState = "1", Title = "hire_janitor",
                  Level = 3, SubLevel = 1, Cost = 120 }
)";

// Where the confirmation's script puts its No button.
constexpr int kNoButtonX = 415;

class PurchaseWindowsTest : public EngineStateTest
{
protected:
    bool Start(const std::vector<std::pair<std::string, std::string>>& extra = {})
    {
        if (!mScene.Start(kWindowsCatalogue, 0.0f, 0, extra))
            return false;
        mMode = PurchaseScene::Mode();
        EXPECT_NE(mMode, nullptr);
        return mMode != nullptr;
    }

    static void SetMoney(float money) { Core::BaseGame::Instance()->GetUserData().SetMoney(money); }

    static TString Local(const char* key)
    {
        return TPlatform::GetInstance()->GetStringTable().GetString(key);
    }

    static TString TextOf(TWindow* window, const char* name)
    {
        auto* text = window != nullptr ? KindCast<TText>(window->FindChild(name)) : nullptr;
        return text != nullptr ? text->GetText() : TString("(missing)");
    }

    // Opens the confirmation as the click does; null when it did not open.
    TWindow* OpenConfirmation(const char* script = "wndpurchaseconfirm.lua")
    {
        if (Core::RunDoModal(script) == nullptr)
            return nullptr;
        mScene.Harness().Engine().StepUntil(
            [this] { return mScene.FindOnTop("WndPurchaseConfirm") != nullptr; });
        return mScene.FindOnTop("WndPurchaseConfirm");
    }

    void CloseConfirmation()
    {
        TWindowManager& windows = mScene.Harness().Engine().Windows();
        windows.DoPopModal(mScene.TopModal()->GetName());
        mScene.Harness().Engine().StepUntil(
            [&windows] { return windows.GetTopModal() == windows.GetRootWindow(); });
    }

    PurchaseScene mScene;
    UpgradeActivity* mMode = nullptr;
};

TEST_F(PurchaseWindowsTest, TheConfirmationAnswersTheMoneyAgainstTheCost)
{
    ASSERT_TRUE(Start());
    struct Case
    {
        const char* name;
        const char* entity; // null: nothing selected
        float money;
        bool yesShown;
        const char* text; // a string key, or null for the script's own text
    };
    const Case cases[] = {
        {"a helper, more than enough", "Janitor", 500.0f, true, "hire_confirm"},
        {"a helper, exactly enough", "Janitor", 120.0f, true, "hire_confirm"},
        {"a helper, a cent short", "Janitor", 119.99f, false, "not_enough_money_to_hire"},
        {"Jade, enough", "Jade", 80.0f, true, nullptr},
        {"Jade, too little", "Jade", 79.0f, false, "not_enough_money_to_purchase"},
        {"a station, enough", "Chair", 100.0f, true, nullptr},
        {"a station, too little", "Chair", 0.0f, false, "not_enough_money_to_purchase"},
        {"nothing selected: costs nothing", nullptr, 0.0f, true, nullptr},
        {"nothing selected, in debt", nullptr, -5.0f, false, "not_enough_money_to_purchase"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetMoney(test.money);
        mMode->Select(test.entity != nullptr ? mScene.Find(test.entity) : nullptr);
        ASSERT_EQ(mMode->GetSelectedEntity() != nullptr, test.entity != nullptr);
        TWindow* confirm = OpenConfirmation();
        ASSERT_NE(confirm, nullptr);
        TWindow* yes = confirm->FindChild("btnYes");
        TWindow* no = confirm->FindChild("btnNo");
        ASSERT_NE(yes, nullptr);
        ASSERT_NE(no, nullptr);
        EXPECT_EQ((yes->GetFlags() & TWindow::kShown) != 0, test.yesShown);
        // Alone, No stands at the screen x of half the dialog's width less a quarter of
        // its own (in the game, 710 and 180: its left edge at 310, its middle at 400, the
        // screen's); beside Yes, where the script put it.
        const int left = confirm->GetScreenRect().left;
        const auto alone = static_cast<int>(static_cast<int>(confirm->GetWidth() * 0.5) -
                                            static_cast<uint32_t>(no->GetWidth()) * 0.25);
        EXPECT_EQ(no->GetScreenRect().left, test.yesShown ? left + kNoButtonX : alone);
        EXPECT_EQ(TextOf(confirm, "txtDescription"),
                  Local(test.text != nullptr ? test.text : "purchase_confirm"));
        // The title stays the script's: it asks no question, for it stands over a lone No
        // as well as over Yes and No.
        const TString title = TextOf(confirm, "txtTitle");
        EXPECT_EQ(title, Local("purchase_confirm_title"));
        EXPECT_EQ(std::string(title.CStr()).find('?'), std::string::npos) << title.CStr();
        CloseConfirmation();
    }
}

// The question over the shop waits for the player without redrawing the screen: once
// it is shown, a second of steps draws no frame.
TEST_F(PurchaseWindowsTest, AConfirmationStandingStillDrawsNoFrame)
{
    ASSERT_TRUE(Start());
    SetMoney(500.0f);
    mMode->Select(mScene.Find("Chair"));
    ASSERT_NE(OpenConfirmation(), nullptr);
    HarnessEngine& engine = mScene.Harness().Engine();
    TWindowManager& windows = engine.Windows();
    ASSERT_TRUE(engine.StepUntil([&windows] { return !windows.NeedsRedraw(); }))
        << "the question is shown";
    const int shown = windows.GetFrameCount();
    for (int step = 0; step < 60; ++step)
        engine.Step(16);
    EXPECT_EQ(windows.GetFrameCount(), shown);
    EXPECT_NE(mScene.FindOnTop("WndPurchaseConfirm"), nullptr) << "the question still stands";
}

TEST_F(PurchaseWindowsTest, AConfirmationWithoutAYesButtonLeavesItsNoButtonAlone)
{
    ASSERT_TRUE(Start({{"scripts/windows/confirmnoyes.lua",
                        "MakeDialog { WndPurchaseConfirm { name = 'WndPurchaseConfirm', x = 0,"
                        " y = 0, w = 800, h = 600, Text { name = 'btnYes', x = 100, y = 10,"
                        " w = 50, h = 20, label = '' }, Text { name = 'btnNo', x = 200, y = 10,"
                        " w = 50, h = 20, label = '' } } }"}}));
    SetMoney(1.0f);
    mMode->Select(mScene.Find("Chair"));
    TWindow* confirm = OpenConfirmation("confirmnoyes.lua");
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(confirm->FindChild("btnYes")->GetFlags() & TWindow::kShown, 0u)
        << "not a game button: left as it is";
    EXPECT_EQ(confirm->FindChild("btnNo")->GetRect().left, 200);
}

// A lone No goes to half the dialog's width less a quarter of its own width, an x taken
// on the screen: a dialog at the screen's left edge has it there in its own coordinates,
// a dialog further right keeps it at that screen x.
TEST_F(PurchaseWindowsTest, ALoneNoStandsAtHalfTheDialogLessAQuarterOfItsWidthOnTheScreen)
{
    const struct
    {
        int left, width, buttonWidth;
        int expected; // No's left edge on the screen
    } cases[] = {
        {0, 800, 100, 375},   // 400 - 25
        {0, 710, 180, 310},   // the game's: 355 - 45
        {50, 401, 102, 174},  // trunc(200.5) = 200, less 25.5: 174.5, truncated
        {100, 600, 120, 270}, // 300 - 30, not 100 + 270
    };
    std::vector<std::pair<std::string, std::string>> scripts;
    for (const auto& test : cases)
        scripts.emplace_back(
            "scripts/windows/confirm" + std::to_string(test.left) + "_" +
                std::to_string(test.width) + ".lua",
            "MakeDialog { WndPurchaseConfirm { name = 'WndPurchaseConfirm', x = " +
                std::to_string(test.left) + ", y = 0, w = " + std::to_string(test.width) +
                ", h = 600, YoltButton { name = 'btnYes', x = 10, y = 300, w = 80, h = 30 },"
                " YoltButton { name = 'btnNo', x = 120, y = 300, w = " +
                std::to_string(test.buttonWidth) + ", h = 30 } } }");
    ASSERT_TRUE(Start(scripts));
    SetMoney(1.0f);
    mMode->Select(mScene.Find("Chair"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.width);
        TWindow* confirm = OpenConfirmation(
            ("confirm" + std::to_string(test.left) + "_" + std::to_string(test.width) + ".lua")
                .c_str());
        ASSERT_NE(confirm, nullptr);
        TWindow* no = confirm->FindChild("btnNo");
        ASSERT_NE(no, nullptr);
        EXPECT_EQ(confirm->FindChild("btnYes")->GetFlags() & TWindow::kShown, 0u);
        EXPECT_EQ(no->GetScreenRect().left, test.expected);
        EXPECT_EQ(no->GetRect().left, test.expected - test.left) << "in the dialog";
        EXPECT_EQ(no->GetRect().top, 300) << "its top stays";
        CloseConfirmation();
    }
}

TEST_F(PurchaseWindowsTest, TheItemPopUpShowsTheOfferAndTheCash)
{
    ASSERT_TRUE(Start());
    SetMoney(1234.5f);
    mMode->Select(mScene.Find("Chair"));
    TWindow* popUp = mMode->GetPopUp();
    ASSERT_NE(KindCast<WndPurchaseItem>(popUp), nullptr);
    EXPECT_EQ(TextOf(popUp, "txtTitle"), Local("upgrade_waitingchair_2"));
    EXPECT_EQ(TextOf(popUp, "txtDescription"), Local("upgrade_waitingchair_2_desc"));
    EXPECT_EQ(TextOf(popUp, "txtDisposablaCash"), TString("Cash: $1234.50"));
    EXPECT_EQ(TextOf(popUp, "txtCost"), TString("Price: $100.00"));
}

TEST_F(PurchaseWindowsTest, AnItemPopUpWithoutASelectionKeepsItsScriptsTexts)
{
    ASSERT_TRUE(Start());
    TWindowManager& windows = mScene.Harness().Engine().Windows();
    windows.RunScriptString(
        mScene.TopModal(),
        "MakeDialog { WndPurchaseItem { name = 'loose', x = 0, y = 0, w = 200, h = 100,"
        " Text { name = 'txtTitle', x = 0, y = 0, w = 200, h = 20, label = '#title' },"
        " Text { name = 'txtDisposablaCash', x = 0, y = 20, w = 200, h = 20, label = '#cash' },"
        " Text { name = 'txtCost', x = 0, y = 40, w = 200, h = 20, label = '#cost' } } }");
    TWindow* loose = mScene.FindOnTop("loose");
    ASSERT_NE(KindCast<WndPurchaseItem>(loose), nullptr);
    EXPECT_EQ(TextOf(loose, "txtTitle"), TString("title"));
    EXPECT_EQ(TextOf(loose, "txtDisposablaCash"), TString("cash"));
    EXPECT_EQ(TextOf(loose, "txtCost"), TString("cost"));
}

} // namespace
} // namespace YOLT::Velmora
