/*
 * Checks a state machine over a TOwner whose states log each step: ChangeState runs the old
 * state's Exit before the new one's Enter, Update runs the current Execute, and HandleMessage
 * passes telegrams to the current state's OnMessage. A machine with no state does nothing on
 * Update and answers false to telegrams.
 */
#include "game/core/ai/StateMachine.h"

#include "game/core/ai/Telegram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using YOLT::Core::State;
using YOLT::Core::StateMachine;
using YOLT::Core::Telegram;

struct TOwner
{
    std::vector<std::string> log;
};

// A state that logs "<name>.<step>" on its owner; handles telegram 1 only.
class TLoggingState : public State<TOwner>
{
public:
    explicit TLoggingState(std::string name) : mName(std::move(name)) {}
    void Execute(TOwner& owner) override { owner.log.push_back(mName + ".execute"); }
    void Enter(TOwner& owner) override { owner.log.push_back(mName + ".enter"); }
    void Exit(TOwner& owner) override { owner.log.push_back(mName + ".exit"); }
    bool OnMessage(TOwner& owner, const Telegram& telegram) override
    {
        owner.log.push_back(mName + ".message");
        // Logs every telegram but claims only message 1, so the machine's answer follows this
        // return value.
        return telegram.msg == 1;
    }

private:
    std::string mName;
};

using TLog = std::vector<std::string>;

TEST(StateMachineTest, ChangesExitTheOldStateThenEnterTheNew)
{
    TOwner owner;
    TLoggingState idle("idle");
    TLoggingState working("working");
    StateMachine<TOwner> machine(owner);
    machine.Update();
    EXPECT_TRUE(owner.log.empty());

    // The first change has no old state to exit and leaves no previous state.
    machine.ChangeState(&idle);
    EXPECT_EQ(owner.log, TLog({"idle.enter"}));
    EXPECT_EQ(machine.GetPreviousState(), nullptr);
    EXPECT_TRUE(machine.IsInState(idle));

    machine.ChangeState(&working);
    machine.Update();
    EXPECT_EQ(owner.log, TLog({"idle.enter", "idle.exit", "working.enter", "working.execute"}));
    EXPECT_EQ(machine.GetPreviousState(), &idle);
    EXPECT_EQ(machine.GetCurrentState(), &working);
}

TEST(StateMachineTest, TelegramsGoToTheCurrentState)
{
    TOwner owner;
    TLoggingState idle("idle");
    StateMachine<TOwner> machine(owner);
    // Before any state a telegram is answered false and logs nothing.
    EXPECT_FALSE(machine.HandleMessage(Telegram(0, nullptr, nullptr, 1)));
    machine.ChangeState(&idle);
    EXPECT_TRUE(machine.HandleMessage(Telegram(0, nullptr, nullptr, 1)));
    EXPECT_FALSE(machine.HandleMessage(Telegram(0, nullptr, nullptr, 2)));
    EXPECT_EQ(owner.log, TLog({"idle.enter", "idle.message", "idle.message"}));
}

} // namespace
