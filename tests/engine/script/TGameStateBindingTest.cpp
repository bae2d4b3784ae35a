/*
 * Tests the script functions that PublishGameState registers on a Lua state. These are reading and
 * writing the game state store, the mute, restart and menu queries, the host bridge answering
 * through those same functions, and the error each function raises once the store is gone. Each
 * test runs on the state opened by the ScriptStateTest fixture. SetUp marks the facade present and
 * then publishes the functions.
 */
#include "engine/script/TGameStateBinding.h"

#include "engine/foundation/host/TGameState.h"
#include "engine/foundation/host/THostTransport.h"
#include "engine/foundation/host/TMsnZylomHandler.h"
#include "tests/support/ScriptTestSupport.h"

#include <string>

namespace {

class TGameStateBindingTest : public ScriptStateTest
{
protected:
    void SetUp() override
    {
        ScriptStateTest::SetUp();
        TGameState::SetFacadePresent(true);
        PublishGameState(L);
    }
};

TEST_F(TGameStateBindingTest, ScriptsReadAndWriteTheStore)
{
    // A '++name' key given no value counts up. Two calls take 'hits' from absent to 2. An absent
    // key reads back as an empty string.
    Run(L, "_SetState('score', 12) _SetState('++hits') _SetState('++hits') "
           "score, hits, absent = GetState('score'), GetState('hits'), GetState('absent')");
    EXPECT_EQ(GlobalString(L, "score"), "12");
    EXPECT_EQ(GlobalString(L, "hits"), "2");
    EXPECT_EQ(GlobalString(L, "absent"), "");
    // Writes made by a script land in the same store that C++ reads through TGameState::Get.
    EXPECT_STREQ(TGameState::Get()->GetState("score").CStr(), "12");

    // QueryMuteGame follows the 'mute' key: false before it is set to '1', true after. Restart and
    // menu stay false because nothing asked for them.
    Run(L, "before = tostring(QueryMuteGame()) _SetState('mute', '1') "
           "after = tostring(QueryMuteGame()) "
           "restart, menu = tostring(QueryRestartMode()), tostring(QueryJumpToMenu())");
    EXPECT_EQ(GlobalString(L, "before"), "false");
    EXPECT_EQ(GlobalString(L, "after"), "true");
    EXPECT_EQ(GlobalString(L, "restart"), "false");
    EXPECT_EQ(GlobalString(L, "menu"), "false");
}

TEST_F(TGameStateBindingTest, TheHostBridgeAnswersThroughTheSameFunctions)
{
    TMsnZylomHandler::InstallZylomHandler(nullptr);
    // The handler is installed with a null argument before request 1 is handed to it.
    TMsnZylomHandler::HandleHostRequest(1); // jump to the menu
    Run(L, "mode = GetState('systemmode') "
           "first, second = tostring(QueryJumpToMenu()), tostring(QueryJumpToMenu())");
    // After the install and the request, the store reports 'zylom' as the system mode.
    EXPECT_EQ(GlobalString(L, "mode"), "zylom");
    EXPECT_EQ(GlobalString(L, "first"), "true");
    EXPECT_EQ(GlobalString(L, "second"), "false"); // the request is taken once
}

TEST_F(TGameStateBindingTest, WithoutAStoreCallsAreScriptErrors)
{
    TGameState::Destroy();
    // After Destroy, each of the five functions must fail with the same message. RunError returns
    // the error text so that it can be searched.
    for (const char* call : {"GetState('x')", "_SetState('x', 1)", "QueryMuteGame()",
                             "QueryRestartMode()", "QueryJumpToMenu()"}) {
        std::string message = RunError(L, call);
        EXPECT_NE(message.find("the game state store does not exist"), std::string::npos)
            << call << ": " << message;
    }
}

} // namespace
