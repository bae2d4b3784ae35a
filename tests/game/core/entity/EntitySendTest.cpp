// An entity's telegrams: through the host of the root of its tree, at once or after a
// delay, and refused with one log line (never delivered) when it is in no activity.

#include "engine/foundation/core/TClock.h"
#include "engine/platform/TTimeSource.h"
#include "game/core/ai/MessageDispatcher.h"
#include "game/core/ai/Telegram.h"
#include "game/core/entity/Entity.h"
#include "game/core/entity/EntityHost.h"
#include "tests/support/FakeEntityHost.h"
#include "tests/support/LogLine.h"
#include "tests/support/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using YOLT::Core::Entity;
using YOLT::Core::GameValue;
using YOLT::Core::MessageDispatcher;
using YOLT::Core::Telegram;

// Records the telegrams it gets: message, sender and extra.
class Receiver final : public Entity
{
public:
    bool HandleMessage(const Telegram& telegram) override
    {
        got.push_back({telegram.msg, telegram.sender, telegram.extraInfo.GetNumber()});
        return true;
    }
    struct Got
    {
        int32_t message;
        const void* sender;
        intptr_t extra;
        bool operator==(const Got&) const = default;
    };
    std::vector<Got> got;
};

class EntitySendTest : public ::testing::Test
{
protected:
    // A sender two levels under the host's layer, and a receiver on the layer. The host's
    // clock runs on a time source that moves only when the test says so.
    void SetUp() override
    {
        mClock.Start();
        mHost.clock = &mClock;
        mHost.dispatcher.SetClock(&mClock);
        mHost.mainLayer.SetHost(&mHost);
        Entity* group = mHost.mainLayer.AddChild(std::make_unique<Entity>());
        mSender = group->AddChild(std::make_unique<Entity>());
        mReceiver = static_cast<Receiver*>(mHost.mainLayer.AddChild(std::make_unique<Receiver>()));
    }

    // The host's dispatcher runs on mClock, which starts on mTime.
    TManualTimeSource mTime{5000};
    TClock mClock;
    CoreTesting::FakeEntityHost mHost;
    Entity* mSender = nullptr;
    Receiver* mReceiver = nullptr;
};

TEST_F(EntitySendTest, AnEntityReachesTheHostOfItsLayer)
{
    EXPECT_EQ(mSender->GetHost(), &mHost);
    EXPECT_EQ(mHost.mainLayer.GetHost(), &mHost);
    Entity loose;
    EXPECT_EQ(loose.GetHost(), nullptr);
}

TEST_F(EntitySendTest, TelegramsGoThroughTheHostsDispatcherAtOnceOrLater)
{
    EXPECT_TRUE(mSender->Send(mReceiver, 7, GameValue(3)));
    EXPECT_EQ(mReceiver->got, (std::vector<Receiver::Got>{{7, mSender, 3}})) << "at once";

    EXPECT_TRUE(mSender->Send(mReceiver, 8, GameValue(4), 100));
    EXPECT_EQ(mReceiver->got.size(), 1u);
    EXPECT_EQ(mHost.dispatcher.GetQueuedCount(), 1u);
    mTime.Advance(100);
    mHost.dispatcher.DispatchDelayedMessages();
    EXPECT_EQ(mReceiver->got.size(), 1u) << "due strictly after its delay";
    mTime.Advance(1);
    mHost.dispatcher.DispatchDelayedMessages();
    EXPECT_EQ(mReceiver->got, (std::vector<Receiver::Got>{{7, mSender, 3}, {8, mSender, 4}}));
}

TEST_F(EntitySendTest, WithoutAHostATelegramIsRefusedWithOneLogLine)
{
    struct TCase
    {
        uint32_t delay;
    };
    for (const TCase& test : {TCase{0}, TCase{100}}) {
        TLogCapture log;
        Entity loose;
        loose.SetName("stray");
        EXPECT_FALSE(loose.Send(mReceiver, 9, GameValue(), test.delay)) << test.delay;
        mClock.SetTime(1000 + static_cast<int>(test.delay));
        mHost.dispatcher.DispatchDelayedMessages();
        EXPECT_TRUE(mReceiver->got.empty()) << "never delivered at once: " << test.delay;
        EXPECT_EQ(mHost.dispatcher.GetQueuedCount(), 0u);
        const std::string text = log.Text();
        const std::string line = LogLine(Entity::kSendRefusedLog, "Entity", "stray", 9, "Entity");
        const size_t first = text.find(line);
        EXPECT_NE(first, std::string::npos) << text;
        EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "one line: " << text;
    }
}

TEST_F(EntitySendTest, WithoutAReceiverNothingIsSentNorLogged)
{
    TLogCapture log;
    EXPECT_FALSE(mSender->Send(nullptr, 7));
    Entity loose;
    EXPECT_FALSE(loose.Send(nullptr, 7));
    EXPECT_EQ(mHost.dispatcher.GetQueuedCount(), 0u);
    EXPECT_EQ(log.Text(), "");
}

} // namespace
