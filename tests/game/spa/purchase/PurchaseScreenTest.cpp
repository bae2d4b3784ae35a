// The garden room's shop on the game's own content (the build's whole content folder:
// pictures, fonts, strings and the purchase window scripts), with a catalogue for the
// room's stations and Jade: the mode, its pop-up and its question open and run their
// scripts without an error.

#include "engine/graphics/DrawState.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UpgradeRegistry.h"
#include "game/core/data/UserManager.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ModalWindows.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tests/game/shell/FrontEnd.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/EngineStateTest.h"
#include "tools/spabot/bot/common/SpaSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    // The shop opens as the day starts, before the first day's entry story.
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
    auto* title = KindCast<TText>(popUp->FindChild("txtTitle"));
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

// Starts the game's own content with $500 in the player's purse and the day (key, day)
// up to its shop, waiting for the room; the shop, or null with a test failure.
UpgradeActivity* OpenShop(SpaSession& session, const char* key, int32_t day)
{
    SpaSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    options.seed = 7;
    std::string error;
    EXPECT_TRUE(session.Start(options, error)) << error;
    Core::BaseGame::Instance()->GetUserData().SetMoney(500.0f);
    EXPECT_TRUE(session.StartDay(key, day, error)) << error;
    UpgradeActivity* mode = UpgradeActivity::GetCurrent();
    for (int i = 0; i < 400 && !SpaSession::IsGameOnTop(); ++i)
        session.Update();
    EXPECT_TRUE(SpaSession::IsGameOnTop());
    EXPECT_NE(mode, nullptr);
    return SpaSession::IsGameOnTop() ? mode : nullptr;
}

// The shop on the game's own content, played with the player's mouse through the game's
// loop: resting on something for sale opens its pop-up beside it at its top (pushed up
// only to fit at the bottom, over the shop's bar if need be) and puts Finish away, and
// moving on to where Finish stands (over the shop's bar) closes the pop-up and brings
// Finish back, whose press ends the shop and lets the day begin.
TEST_F(PurchaseScreenTest, FinishComesBackOnceThePointerLeftTheOffer)
{
    SpaSession session;
    // The garden room's second day offers the massage table's first upgrade.
    UpgradeActivity* mode = OpenShop(session, "spa1", 2);
    ASSERT_NE(mode, nullptr);
    ASSERT_FALSE(mode->GetCandidates().empty());
    Core::Entity& offer = *mode->GetCandidates().front();
    TRect bounds;
    offer.GetBounds(bounds, DrawState());
    const TPoint onOffer{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    TWindow* finish = mode->GetHudWindow()->FindChild(UpgradeActivity::kFinishButton);
    ASSERT_NE(finish, nullptr);
    const TRect button = finish->GetScreenRect();
    const TPoint onFinish{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    const auto shown = [](TWindow* window) { return (window->GetFlags() & TWindow::kShown) != 0; };

    // Each offer's pop-up stands at the top of the offer (in its previewed look), pushed
    // up only to fit on the screen.
    for (Core::Entity* candidate : std::vector<Core::Entity*>(mode->GetCandidates())) {
        SCOPED_TRACE(candidate->GetName().CStr());
        TRect box;
        candidate->GetBounds(box, DrawState());
        session.MouseMove(TPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        session.Update();
        ASSERT_NE(mode->GetPopUp(), nullptr);
        candidate->GetBounds(box, candidate->GetParentWorldMatrix());
        const TRect popUp = mode->GetPopUp()->GetScreenRect();
        const int height = popUp.bottom - popUp.top;
        EXPECT_EQ(popUp.top, std::min(box.top, 600 - height));
        EXPECT_FALSE(shown(finish));
    }
    session.MouseMove(onOffer);
    session.Update();
    ASSERT_NE(mode->GetPopUp(), nullptr) << "the offer's pop-up";
    EXPECT_FALSE(shown(finish));
    session.MouseMove(onFinish);
    session.Update();
    EXPECT_EQ(mode->GetPopUp(), nullptr) << "the pointer left the offer for the bar";
    EXPECT_TRUE(shown(finish));
    session.Click(onFinish);
    for (int i = 0; i < 50 && UpgradeActivity::GetCurrent() != nullptr; ++i)
        session.Update();
    EXPECT_EQ(UpgradeActivity::GetCurrent(), nullptr) << "Finish ended the shop";
    EXPECT_NE(SpaSession::GetLevel(), nullptr);
}

// Whether the pointer at point lies on the entity's picture, as the shop's hover finds it.
bool PointerOn(Core::Entity& entity, const TPoint& point)
{
    const TVec2 where(static_cast<float>(point.x), static_cast<float>(point.y));
    return entity.HitTest(where, entity.GetParentWorldMatrix(), 1) != nullptr;
}

// The points of the entity's picture, every kStep pixels, that rect leaves in view (inside
// is false) or hides (inside is true).
constexpr int kStep = 3;
std::vector<TPoint> PointsOn(Core::Entity& entity, const TRect& rect, bool inside)
{
    TRect box;
    entity.GetBounds(box, entity.GetParentWorldMatrix());
    std::vector<TPoint> points;
    for (int y = box.top; y < box.bottom; y += kStep) {
        for (int x = box.left; x < box.right; x += kStep) {
            if (rect.Contains(x, y) == inside && PointerOn(entity, TPoint{x, y}))
                points.push_back(TPoint{x, y});
        }
    }
    return points;
}

// Moves the pointer from bare floor onto the middle of offer, whose pop-up opens.
void RestOn(SpaSession& session, Core::Entity& offer)
{
    session.MouseMove(TPoint{4, 300}); // on the floor's edge, clear of every offer
    session.Update();
    TRect box;
    offer.GetBounds(box, offer.GetParentWorldMatrix());
    session.MouseMove(TPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    session.Update();
}

// The harbour bath's first shop on the game's own content, with the player's mouse: an
// offer's pop-up stands beside it and covers part of a neighbouring offer (the booth's
// covers Jade and the massage table). The pointer moving onto the pop-up, over bare floor
// or over the covered part of a neighbour, stays with the pop-up, which keeps every move
// from the room; the neighbour's own pop-up opens where the neighbour shows beside it.
TEST_F(PurchaseScreenTest, APopUpKeepsThePointerAndACoveredNeighbourOpensWhereItShows)
{
    SpaSession session;
    UpgradeActivity* mode = OpenShop(session, "spa2", 1);
    ASSERT_NE(mode, nullptr);
    const std::vector<Core::Entity*> offers = mode->GetCandidates();
    int covered = 0;
    for (Core::Entity* offer : offers) {
        for (Core::Entity* other : offers) {
            if (other == offer)
                continue;
            SCOPED_TRACE(std::string(offer->GetName().CStr()) + " to " + other->GetName().CStr());
            RestOn(session, *offer);
            ASSERT_EQ(mode->GetSelectedEntity(), offer);
            const TWindow* popUp = mode->GetPopUp();
            ASSERT_NE(popUp, nullptr);
            const TRect rect = popUp->GetScreenRect();
            const std::vector<TPoint> underPopUp = PointsOn(*other, rect, true);
            const auto overOther =
                std::find_if(underPopUp.begin(), underPopUp.end(),
                             [&](const TPoint& point) { return !PointerOn(*offer, point); });
            if (overOther == underPopUp.end())
                continue;
            ++covered;
            if (covered == 1)
                WriteFrameIfAsked(session, "shop_pop_up_over_a_neighbour.png");
            session.MouseMove(*overOther);
            session.Update();
            EXPECT_EQ(mode->GetSelectedEntity(), offer) << "the pop-up keeps the pointer";
            EXPECT_EQ(mode->GetPopUp(), popUp);
            // Out of the pop-up onto the neighbour where it shows: its own pop-up.
            const std::vector<TPoint> inView = PointsOn(*other, rect, false);
            const auto onOther =
                std::find_if(inView.begin(), inView.end(),
                             [&](const TPoint& point) { return !PointerOn(*offer, point); });
            ASSERT_NE(onOther, inView.end()) << "the neighbour shows beside the pop-up";
            session.MouseMove(*onOther);
            session.Update();
            const auto first = std::find_if(offers.begin(), offers.end(), [&](Core::Entity* e) {
                return PointerOn(*e, *onOther);
            });
            EXPECT_EQ(mode->GetSelectedEntity(), *first) << "the neighbour's turn";
            EXPECT_NE(mode->GetPopUp(), nullptr);
        }
    }
    EXPECT_GT(covered, 0) << "some pop-up covers a neighbouring offer";
}

// Every spa's shop on its last day, where the room has all its offers: an offer's pop-up
// may cover a neighbour, but never all of it, so that the pointer reaches every neighbour
// beside any pop-up.
TEST_F(PurchaseScreenTest, NoPopUpHidesAWholeOffer)
{
    int shops = 0;
    for (int spa = 1; spa <= 10; ++spa) {
        const std::string key = "spa" + std::to_string(spa);
        SCOPED_TRACE(key);
        SpaSession session;
        UpgradeActivity* mode = OpenShop(session, key.c_str(), 5);
        ASSERT_NE(mode, nullptr);
        ++shops;
        const std::vector<Core::Entity*> offers = mode->GetCandidates();
        for (Core::Entity* offer : offers) {
            mode->Select(offer);
            ASSERT_NE(mode->GetPopUp(), nullptr) << offer->GetName().CStr();
            const TRect rect = mode->GetPopUp()->GetScreenRect();
            for (Core::Entity* other : offers) {
                if (other == offer || PointsOn(*other, rect, true).empty())
                    continue;
                const std::vector<TPoint> inView = PointsOn(*other, rect, false);
                EXPECT_TRUE(
                    std::any_of(inView.begin(), inView.end(),
                                [&](const TPoint& point) { return !PointerOn(*offer, point); }))
                    << offer->GetName().CStr() << "'s pop-up hides " << other->GetName().CStr();
            }
        }
    }
    EXPECT_EQ(shops, 10);
}

// An offer's pop-up, clicked, asks the question over a veil; No leaves the offer unbought
// and closes the pop-up, Yes buys it.
TEST_F(PurchaseScreenTest, APopUpAsksAndNoLeavesTheOfferWhereYesBuysIt)
{
    SpaSession session;
    UpgradeActivity* mode = OpenShop(session, "spa2", 1);
    ASSERT_NE(mode, nullptr);
    Core::Entity* offer = mode->GetCandidates().front();
    const float money = Core::BaseGame::Instance()->GetMoney();
    const float cost = mode->FindPendingPurchase(offer)->offer->cost;
    for (const char* answer : {"btnNo", "btnYes"}) {
        SCOPED_TRACE(answer);
        RestOn(session, *offer);
        const TWindow* popUp = mode->GetPopUp();
        ASSERT_NE(popUp, nullptr);
        const TRect rect = popUp->GetScreenRect();
        session.Click(TPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        TWindow* button = nullptr;
        for (int i = 0; i < 100 && button == nullptr; ++i) {
            session.Update();
            button = SpaSession::FindShownOnTop(answer);
        }
        ASSERT_NE(button, nullptr) << "the question";
        ASSERT_NE(SpaSession::GetTopModal()->FindChild("veil"), nullptr);
        WriteFrameIfAsked(session, std::string("shop_question_") + answer + ".png");
        session.Click(*button);
        for (int i = 0; i < 100 && !SpaSession::IsGameOnTop(); ++i)
            session.Update();
        ASSERT_TRUE(SpaSession::IsGameOnTop());
        EXPECT_EQ(mode->GetPopUp(), nullptr);
        const bool yes = std::string(answer) == "btnYes";
        EXPECT_FLOAT_EQ(Core::BaseGame::Instance()->GetMoney(), yes ? money - cost : money);
    }
}

// The question stands alone over its veil: the pop-up the click came from closes as the
// question opens (a tall offer's pop-up stands above the panel, one at the room's side
// beside it: the radio on the desert bath house's wall, the garden room's massage table),
// while the offer stays selected in its offered look; Yes buys it.
TEST_F(PurchaseScreenTest, TheQuestionClosesThePopUpItCameFromAndYesBuysTheOffer)
{
    const struct
    {
        const char* spa;
        int32_t day;
        const char* offer;
        const char* frame;
    } cases[] = {{"spa3", 1, "Radio", "radio"}, {"spa1", 2, "MassageTable", "massage_table"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.offer);
        SpaSession session;
        UpgradeActivity* mode = OpenShop(session, test.spa, test.day);
        ASSERT_NE(mode, nullptr);
        const std::vector<Core::Entity*> offers = mode->GetCandidates();
        const auto found = std::find_if(offers.begin(), offers.end(), [&](Core::Entity* entity) {
            return entity->GetName() == TString(test.offer);
        });
        ASSERT_NE(found, offers.end()) << "on offer";
        Core::Entity& offer = **found;
        const Core::UpgradeRecord* record = mode->FindPendingPurchase(&offer)->offer;
        ASSERT_NE(record, nullptr);
        const float money = Core::BaseGame::Instance()->GetMoney();
        ASSERT_GE(money, record->cost);
        RestOn(session, offer);
        const TWindow* popUp = mode->GetPopUp();
        ASSERT_NE(popUp, nullptr);
        WriteFrameIfAsked(session, std::string("shop_pop_up_") + test.frame + ".png");
        const TRect rect = popUp->GetScreenRect();
        session.Click(TPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        TWindow* yes = nullptr;
        for (int i = 0; i < 100 && yes == nullptr; ++i) {
            session.Update();
            yes = SpaSession::FindShownOnTop("btnYes");
        }
        ASSERT_NE(yes, nullptr) << "the question";
        EXPECT_EQ(mode->GetPopUp(), nullptr) << "the pop-up closed as the question opened";
        for (TModalWindow* modal : GetWindowManager()->GetModalStack())
            EXPECT_EQ(modal->FindChild(UpgradeActivity::kItemName), nullptr);
        EXPECT_EQ(mode->GetSelectedEntity(), &offer) << "the question is about the offer";
        EXPECT_EQ(offer.GetUpgradeState(), record->state) << "in its offered look";
        WriteFrameIfAsked(session, std::string("shop_question_over_") + test.frame + ".png");
        session.Click(*yes);
        for (int i = 0; i < 100 && !SpaSession::IsGameOnTop(); ++i)
            session.Update();
        ASSERT_TRUE(SpaSession::IsGameOnTop());
        EXPECT_EQ(offer.GetUpgradeState(), record->state) << "bought";
        EXPECT_FLOAT_EQ(Core::BaseGame::Instance()->GetMoney(), money - record->cost);
    }
}

// A purchase in the shop and the money paid for it are one change of the player's one
// record, saved together: a game killed (SIGKILL) in the middle of the day that follows
// the purchase leaves both as they were before the shop, or both after it, never the one
// without the other; an upgrade not kept is offered again.
TEST_F(PurchaseScreenTest, AKillMidDayKeepsThePurchaseAndItsMoneyTogether)
{
    namespace fs = std::filesystem;
    char folder[] = "/tmp/velmora-purchase-kill-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    SpaSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    options.data = folder;
    options.seed = 7;
    constexpr float kMoney = 500.0f;
    constexpr const char* kOffer = "MassageTable"; // the garden room's second day's offer
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // The player buys the offer in the shop before the second day, and the day runs.
        SpaSession session;
        std::string error;
        if (!session.Start(options, error))
            _exit(2);
        Core::GameUserData& record = Core::BaseGame::Instance()->GetUserData();
        record.SetSublevelState(0, 1, Core::GameUserData::kPlayable);
        record.SetMoney(kMoney);
        Core::UserManager::Instance().SaveUserData(record);
        if (!session.StartDay("spa1", 2, error) || UpgradeActivity::GetCurrent() == nullptr)
            _exit(3);
        UpgradeActivity* mode = UpgradeActivity::GetCurrent();
        for (Core::Entity* candidate : mode->GetCandidates()) {
            if (candidate->GetName() == TString(kOffer))
                mode->Select(candidate);
        }
        const float cost = mode->GetSelectedCost();
        if (!mode->PurchaseSelectedItem())
            _exit(4);
        mode->DestroyUpgradeWindow();
        for (int i = 0;
             i < 4000 && !(SpaSession::GetLevel() != nullptr &&
                           SpaSession::GetLevel()->IsRunning() && SpaSession::IsGameOnTop());
             ++i)
            session.Update();
        for (int i = 0; i < 250; ++i) // two seconds into the day
            session.Update();
        (void)!write(ready[1], &cost, sizeof cost); // the day runs

        for (;;)
            session.Update();
    }
    close(ready[1]);
    float cost = 0.0f;
    const bool midDay = read(ready[0], &cost, sizeof cost) == sizeof cost;
    ::kill(child, SIGKILL);
    close(ready[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(midDay) << "the child ended before the day ran: " << WEXITSTATUS(status);

    SpaSession again;
    std::string error;
    ASSERT_TRUE(again.Start(options, error)) << error;
    const Core::GameUserData& record = Core::BaseGame::Instance()->GetUserData();
    int bought = 0;
    const bool kept = Core::UpgradeRegistry::Instance().GetBoughtState(record, kOffer, bought);
    EXPECT_GT(cost, 0.0f);
    EXPECT_EQ(record.GetMoney(), kept ? kMoney - cost : kMoney)
        << (kept ? "bought, and paid for" : "not bought, and not paid for");
    if (!kept) {
        // Offered again before the second day.
        ASSERT_TRUE(again.StartDay("spa1", 2, error)) << error;
        UpgradeActivity* mode = UpgradeActivity::GetCurrent();
        ASSERT_NE(mode, nullptr);
        bool offered = false;
        for (const Core::Entity* candidate : mode->GetCandidates())
            offered = offered || candidate->GetName() == TString(kOffer);
        EXPECT_TRUE(offered);
    }
    again.Stop();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace
} // namespace YOLT::Velmora
