/*
 * Checks when a pair of Hollywood twins chats and what the chat costs others, all in a customer
 * scene. MakePair creates two twins, pairs the second with the first and places them with no
 * chairs. Because of that, OnStartWaiting and OnStopWaiting are called by hand in place of the
 * waiting state. CustomerSceneLog records each twin through TwinShows, and two tests compare those
 * lines with golden traces.
 */
#include "game/spa/customers/kinds/CustomerHollywoodTwins.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/game/spa/customers/CustomerSceneLog.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>

namespace YOLT::Velmora {
namespace {

using TwinsChatTest = EngineStateTest;

struct Pair
{
    CustomerHollywoodTwins* first = nullptr;
    CustomerHollywoodTwins* second = nullptr;
};

// Shows the twin's number, with chatting appended while a chat is on. It assumes the customer is a
// CustomerHollywoodTwins.
std::string TwinShows(Customer& customer)
{
    auto& twin = static_cast<CustomerHollywoodTwins&>(customer);
    return "twin " + std::to_string(twin.GetTwinNumber()) + (twin.IsChatting() ? " chatting" : "");
}

// A pair of twins in the level (no chairs: they stay where they are put), the second
// dx across and dy down from the first, at (300, 400).
Pair MakePair(CustomerScene& scene, float dx, float dy)
{
    Pair pair;
    pair.first = static_cast<CustomerHollywoodTwins*>(
        scene.Level().AddCustomer(CustomerHollywoodTwins::Create(&scene.Level())));
    pair.second = static_cast<CustomerHollywoodTwins*>(
        scene.Level().AddCustomer(CustomerHollywoodTwins::Create(&scene.Level())));
    // Positions are set after pairing; the distance is tested only when a twin starts waiting.
    pair.second->PairWith(*pair.first);
    pair.first->SetPosition(TVec3(300.0f, 400.0f, 0.0f));
    pair.second->SetPosition(TVec3(300.0f + dx, 400.0f + dy, 0.0f));
    return pair;
}

TEST_F(TwinsChatTest, TwinsWaitingSideBySideChatAndApartTheyDoNot)
{
    struct Case
    {
        float dx;
        float dy;
        bool chat;
    };
    // The rows bound the reach. At 0 px down, 204 px across still chats and 205 does not. At 10 px
    // down, both 100 and -100 across chat. At 25 px down there is no chat, while 19 px up still
    // chats. Each row adds a fresh pair to the same scene and log.
    const Case cases[] = {
        {100.0f, 10.0f, true}, {-100.0f, 10.0f, true}, {100.0f, 25.0f, false},
        {204.0f, 0.0f, true},  {205.0f, 0.0f, false},  {0.0f, -19.0f, true},
    };
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    CustomerSceneLog log(scene);
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.dx << ", " << row.dy);
        Pair pair = MakePair(scene, row.dx, row.dy);
        const std::string at = std::to_string(static_cast<int>(row.dx)) + ", " +
                               std::to_string(static_cast<int>(row.dy));
        log.Watch(*pair.first, "first at (" + at + ")", TwinShows);
        log.Watch(*pair.second, "second at (" + at + ")", TwinShows);
        log.Note("the second starts waiting");
        // Only the twin who starts waiting is marked as chatting, yet both heads switch to the
        // talk animation.
        pair.second->OnStartWaiting();
        EXPECT_EQ(pair.second->IsChatting(), row.chat);
        EXPECT_FALSE(pair.first->IsChatting());
        if (!row.chat)
            continue;
        EXPECT_EQ(pair.first->GetFigure().GetHeadAnimation(), CustomerHollywoodTwins::kTalkHead);
        EXPECT_EQ(pair.second->GetFigure().GetHeadAnimation(), CustomerHollywoodTwins::kTalkHead);
        // The first twin starting to wait as well does not start a second chat.
        log.Note("the first starts waiting");
        // The partner starting to wait during a chat does not become a chatter too. Either twin
        // stopping ends the chat for both.
        pair.first->OnStartWaiting();
        EXPECT_FALSE(pair.first->IsChatting());
        // Walking off stops the sister's chat.
        log.Note("the first stops waiting");
        pair.first->OnStopWaiting();
        EXPECT_FALSE(pair.second->IsChatting());
    }
    CustomerScene::ExpectGoldenTrace(log.Lines(), "customers/kinds", "twins-chat-distances");
}

TEST_F(TwinsChatTest, EveryEightSecondsOfChatCostANearbyCustomerAHeart)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Station& chair = scene.AddStation(StationKind::WaitingChair, TVec3(330.0f, 400.0f, 0.0f));
    Customer& neighbour = scene.AddCustomer();
    neighbour.SetStation(&chair);
    neighbour.SetPosition(TVec3(330.0f, 400.0f, 0.0f));
    // The neighbour's chair at 330 lies between the twins, who stand at 300 and 400.
    Pair pair = MakePair(scene, 100.0f, 0.0f);
    pair.second->SetPosition(TVec3(400.0f, 400.0f, 0.0f));
    CustomerSceneLog log(scene);
    log.Watch(neighbour, "neighbour");
    log.Watch(*pair.first, "first", TwinShows);
    log.Watch(*pair.second, "second", TwinShows);
    log.Note("the first starts waiting");
    pair.first->OnStartWaiting();
    ASSERT_TRUE(pair.first->IsChatting());
    const int32_t hearts = neighbour.GetHearts();
    // 8 s of 8 ms updates, then one more: the first heart goes.
    log.RunUpdates(1000);
    EXPECT_EQ(neighbour.GetHearts(), hearts);
    log.RunUpdates(2);
    EXPECT_EQ(neighbour.GetHearts(), hearts - 1);
    // She moves away: the chat stops and counts nothing more.
    log.Note("the first stops waiting");
    pair.first->OnStopWaiting();
    EXPECT_FALSE(pair.first->IsChatting());
    log.RunUpdates(1100);
    EXPECT_EQ(neighbour.GetHearts(), hearts - 1);
    CustomerScene::ExpectGoldenTrace(log.Lines(), "customers/kinds", "twins-chat-cost");
}

TEST_F(TwinsChatTest, BothTwinsTalkUntilTheChatEndsAndThenShowTheirMoods)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    // Runs once with the twin who began the chat stopping and once with her sister stopping.
    // Either way the chat ends and both heads fall back to Neutral.
    for (bool starterStops : {true, false}) {
        SCOPED_TRACE(starterStops ? "the twin who began stops" : "her sister stops");
        Pair pair = MakePair(scene, 50.0f, 0.0f);
        pair.second->OnStartWaiting();
        ASSERT_TRUE(pair.second->IsChatting());
        // Sitting down after the chat began (her mood is asked for) keeps her talking.
        pair.second->UpdateMoodAnimation(true);
        EXPECT_EQ(pair.second->GetFigure().GetHeadAnimation(), CustomerHollywoodTwins::kTalkHead);
        (starterStops ? pair.second : pair.first)->OnStopWaiting();
        EXPECT_FALSE(pair.second->IsChatting());
        EXPECT_EQ(pair.first->GetFigure().GetHeadAnimation(), "Neutral");
        EXPECT_EQ(pair.second->GetFigure().GetHeadAnimation(), "Neutral");
    }
}

TEST_F(TwinsChatTest, ATwinWithoutPartnerOrHeartsNeverChats)
{
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    auto* alone = static_cast<CustomerHollywoodTwins*>(
        scene.Level().AddCustomer(CustomerHollywoodTwins::Create(&scene.Level())));
    alone->OnStartWaiting();
    EXPECT_FALSE(alone->IsChatting());
    Pair pair = MakePair(scene, 50.0f, 0.0f);
    pair.first->OnStartWaiting();
    ASSERT_TRUE(pair.first->IsChatting());
    // Losing one heart keeps the chat going, but draining the rest with GetHearts ends it. The
    // partner then starting to wait does not begin a new chat with a twin who is out of hearts.
    pair.first->LoseHearts(1);
    EXPECT_TRUE(pair.first->IsChatting()) << "a lost heart keeps the chat";
    pair.first->LoseHearts(pair.first->GetHearts());
    EXPECT_FALSE(pair.first->IsChatting()) << "out of hearts, the chat stops";
    pair.second->OnStartWaiting();
    EXPECT_FALSE(pair.second->IsChatting());
}

} // namespace
} // namespace YOLT::Velmora
