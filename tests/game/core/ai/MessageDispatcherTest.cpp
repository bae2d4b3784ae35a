/*
 * Checks the delivery of telegrams to entities, at once or after a delay counted on a clock the
 * test sets by hand. TReceiver logs each delivery as name, message and clock time and can run an
 * action inside it, so tests can send, discard or delete receivers in the middle of a dispatch.
 * The fixture starts the clock at 100, and DispatchAt moves it to each time before calling
 * DispatchDelayedMessages, so the log shows which queued telegrams were due at each call. Further
 * cases cover due times past 32 bits, discarding, receivers destroyed without discarding,
 * GameValue extras and the trace hook.
 */
#include "game/core/ai/MessageDispatcher.h"

#include "engine/foundation/core/TClock.h"
#include "game/core/entity/Entity.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using YOLT::Core::ClassIdentity;
using YOLT::Core::Entity;
using YOLT::Core::GameValue;
using YOLT::Core::MessageDispatcher;
using YOLT::Core::Telegram;
using TDeliveries = std::vector<std::string>;

// Logs "<name>:<msg>@<time>" for each telegram and runs its action during the delivery.
class TReceiver : public Entity
{
public:
    // Holds references to the fixture's log and clock, so a receiver must not outlive them.
    TReceiver(TDeliveries& log, const TClock& clock, std::string name)
        : mLog(log), mClock(clock), mName(std::move(name))
    {
    }
    bool HandleMessage(const Telegram& telegram) override
    {
        mLog.push_back(mName + ":" + std::to_string(telegram.msg) + "@" +
                       std::to_string(mClock.GetTime()));
        mLastExtra = telegram.extraInfo;
        mLastSender = telegram.sender;
        if (mAction)
            mAction(telegram);
        // For a delay of zero this answer is what DispatchMsg returns.
        return mAnswer;
    }

    bool mAnswer = true;
    std::function<void(const Telegram&)> mAction;
    GameValue mLastExtra;
    ClassIdentity* mLastSender = nullptr;

private:
    TDeliveries& mLog;
    const TClock& mClock;
    std::string mName;
};

class MessageDispatcherTest : public EngineStateTest
{
protected:
    MessageDispatcherTest() { mClock.SetTime(100); } // paused: reads what is set

    // Sets the clock to each time and dispatches.
    void DispatchAt(std::initializer_list<int> times)
    {
        for (int time : times) {
            mClock.SetTime(time);
            mDispatcher.DispatchDelayedMessages();
        }
    }

    // Declaration order matters: mClock comes before mDispatcher, which takes its address, and
    // mLog and mClock come before the receivers that hold references to them.
    TClock mClock;
    MessageDispatcher mDispatcher{&mClock};
    TDeliveries mLog;
    TReceiver mA{mLog, mClock, "a"};
    TReceiver mB{mLog, mClock, "b"};
};

TEST_F(MessageDispatcherTest, DelayZeroIsDeliveredBeforeDispatchReturns)
{
    mA.mAnswer = false;
    // Delivered inside DispatchMsg at the current time 100, with sender and extra value passed
    // through and the receiver's false answer returned.
    EXPECT_FALSE(mDispatcher.DispatchMsg(0, &mB, &mA, 7, 42));
    EXPECT_EQ(mLog, TDeliveries({"a:7@100"}));
    EXPECT_EQ(mA.mLastExtra.GetNumber(), 42);
    EXPECT_EQ(mA.mLastSender, &mB);
    EXPECT_EQ(mDispatcher.GetQueuedCount(), 0u);
    mA.mAnswer = true;
    EXPECT_TRUE(mDispatcher.DispatchMsg(0, nullptr, &mA, 8));
    // A null receiver answers false whether immediate or delayed, and nothing is queued.
    EXPECT_FALSE(mDispatcher.DispatchMsg(0, &mB, nullptr, 9));
    EXPECT_FALSE(mDispatcher.DispatchMsg(5, &mB, nullptr, 9));
    EXPECT_EQ(mDispatcher.GetQueuedCount(), 0u);
}

TEST_F(MessageDispatcherTest, DelayedTelegramsComeStrictlyAfterTheirTimeInOrder)
{
    EXPECT_TRUE(mDispatcher.DispatchMsg(1, nullptr, &mA, 1));  // due 101
    EXPECT_TRUE(mDispatcher.DispatchMsg(50, nullptr, &mB, 2)); // due 150
    EXPECT_TRUE(mDispatcher.DispatchMsg(10, nullptr, &mA, 3)); // due 110
    EXPECT_TRUE(mDispatcher.DispatchMsg(10, nullptr, &mB, 4)); // due 110, after 3
    EXPECT_EQ(mDispatcher.GetQueuedCount(), 4u);
    // A telegram due at 101 is not delivered at 101 but at the first call after it, 102; the two
    // due at 110 wait until 111 and keep the order they were sent in.
    DispatchAt({100, 101});
    EXPECT_TRUE(mLog.empty());
    DispatchAt({102, 110});
    EXPECT_EQ(mLog, TDeliveries({"a:1@102"}));
    DispatchAt({111, 150, 151});
    EXPECT_EQ(mLog, TDeliveries({"a:1@102", "a:3@111", "b:4@111", "b:2@151"}));
    EXPECT_EQ(mDispatcher.GetQueuedCount(), 0u);
}

TEST_F(MessageDispatcherTest, ADueTimePast32BitsIsDueAtTheNextCall)
{
    mClock.SetTime(-16); // 0xfffffff0
    // 0xfffffff0 plus 0x20 passes 32 bits; instead of waiting for a wrapped time the telegram goes
    // out at the next dispatch, at -15.
    mDispatcher.DispatchMsg(0x20, nullptr, &mA, 1);
    DispatchAt({-15});
    EXPECT_EQ(mLog, TDeliveries({"a:1@-15"}));
}

TEST_F(MessageDispatcherTest, DiscardDropsTelegramsToAndFromTheEntity)
{
    mDispatcher.DispatchMsg(5, &mB, &mA, 1); // from b
    mDispatcher.DispatchMsg(5, &mA, &mB, 2); // to b
    mDispatcher.DispatchMsg(5, &mA, &mA, 3);
    // Discarding for null drops nothing: all three stay queued.
    mDispatcher.DiscardMessagesFor(nullptr);
    EXPECT_EQ(mDispatcher.GetQueuedCount(), 3u);
    // Drops both the telegram from b and the one to b, leaving only the one from a to a.
    mDispatcher.DiscardMessagesFor(&mB);
    DispatchAt({200});
    EXPECT_EQ(mLog, TDeliveries({"a:3@200"}));
}

TEST_F(MessageDispatcherTest, ATelegramForAnEntityThatIsGoneIsDropped)
{
    auto gone = std::make_unique<TReceiver>(mLog, mClock, "gone");
    mDispatcher.DispatchMsg(5, nullptr, gone.get(), 1);
    mDispatcher.DispatchMsg(6, nullptr, &mA, 2);
    // The dispatcher drops the telegram for the destroyed receiver on its own and empties its
    // queue; only a's is delivered.
    gone.reset(); // removed without DiscardMessagesFor
    DispatchAt({200});
    EXPECT_EQ(mLog, TDeliveries({"a:2@200"}));
    EXPECT_EQ(mDispatcher.GetQueuedCount(), 0u);
}

TEST_F(MessageDispatcherTest, TelegramsSentDuringADeliveryWaitForTheNextCall)
{
    // Sending from inside a delivery: the zero-delay telegram is delivered at once, within the
    // same dispatch, while the delayed ones, the wrapped one too, wait for the next
    // DispatchDelayedMessages call.
    mA.mAction = [this](const Telegram& telegram) {
        if (telegram.msg != 1)
            return;
        mDispatcher.DispatchMsg(1, &mA, &mB, 2); // due 201
        mDispatcher.DispatchMsg(0, &mA, &mB, 3); // at once
        mClock.SetTime(-16);                     // a sum past 32 bits: due at 0
        mDispatcher.DispatchMsg(0x20, &mA, &mB, 4);
        mClock.SetTime(200);
    };
    mDispatcher.DispatchMsg(1, nullptr, &mA, 1);
    DispatchAt({200});
    EXPECT_EQ(mLog, TDeliveries({"a:1@200", "b:3@200"}));
    DispatchAt({202});
    // At 202 the wrapped telegram 4 comes before 2, which was due at 201.
    EXPECT_EQ(mLog, TDeliveries({"a:1@200", "b:3@200", "b:4@202", "b:2@202"}));
}

TEST_F(MessageDispatcherTest, AReceiverMayDiscardAndDeleteWhileItHandlesATelegram)
{
    auto doomed = std::make_unique<TReceiver>(mLog, mClock, "doomed");
    // The action runs while a's first telegram is handled: it discards and deletes doomed and
    // discards a's own, so a:2 and doomed:3 are never delivered while b:4 still is.
    mA.mAction = [&](const Telegram&) {
        mDispatcher.DiscardMessagesFor(doomed.get());
        doomed.reset();
        mDispatcher.DiscardMessagesFor(&mA);
    };
    mDispatcher.DispatchMsg(1, nullptr, &mA, 1);
    mDispatcher.DispatchMsg(1, nullptr, &mA, 2);
    mDispatcher.DispatchMsg(1, nullptr, doomed.get(), 3);
    mDispatcher.DispatchMsg(2, nullptr, &mB, 4);
    DispatchAt({300});
    EXPECT_EQ(mLog, TDeliveries({"a:1@300", "b:4@300"}));
}

TEST_F(MessageDispatcherTest, TheExtraValueKeepsPointersWholeAndChecksTheirKind)
{
    const TVec3 point(1.0f, 2.0f, 3.0f);
    // Each accessor answers only for its own kind: a point reads back as null through GetObject
    // and 0 through GetNumber.
    mDispatcher.DispatchMsg(0, nullptr, &mA, 1, GameValue::Point(&point));
    EXPECT_EQ(mA.mLastExtra.GetPoint(), &point);
    EXPECT_EQ(mA.mLastExtra.GetObject(), nullptr);
    EXPECT_EQ(mA.mLastExtra.GetNumber(), 0);

    mDispatcher.DispatchMsg(0, nullptr, &mA, 2, GameValue::Object(&mB));
    EXPECT_EQ(mA.mLastExtra.GetObject<Entity>(), &mB);
    EXPECT_EQ(mA.mLastExtra.GetPoint(), nullptr);

    // 2 to the 40th, past 32 bits, reads back whole as a number.
    const intptr_t wide = static_cast<intptr_t>(1) << 40;
    mDispatcher.DispatchMsg(0, nullptr, &mA, 3, wide);
    EXPECT_EQ(mA.mLastExtra.GetNumber(), wide);
    EXPECT_EQ(mA.mLastExtra.GetObject<Entity>(), nullptr);
}

} // namespace

namespace {

TEST_F(MessageDispatcherTest, TheTraceHookSeesEveryDeliveryWithItsTime)
{
    std::vector<std::string> trace;
    // The hook gets the dispatch time and the telegram of every delivery, immediate or delayed; a
    // telegram with no receiver never reaches it.
    mDispatcher.SetTraceHook([&trace](uint32_t time, const Telegram& telegram) {
        trace.push_back(std::to_string(time) + " " + std::to_string(telegram.msg) + " " +
                        (telegram.sender != nullptr ? telegram.sender->GetClassName() : "-") + ">" +
                        telegram.receiver->GetClassName());
    });
    mDispatcher.DispatchMsg(0, &mB, &mA, 1);
    mDispatcher.DispatchMsg(5, nullptr, &mB, 2);
    mDispatcher.DispatchMsg(0, &mB, nullptr, 3); // no receiver: nothing delivered
    DispatchAt({106});
    EXPECT_EQ(trace, (std::vector<std::string>{"100 1 Entity>Entity", "106 2 ->Entity"}));
    // An empty function turns the trace off, so the next delivery adds nothing.
    mDispatcher.SetTraceHook({});
    mDispatcher.DispatchMsg(0, &mB, &mA, 4);
    EXPECT_EQ(trace.size(), 2u);
}

} // namespace
