#include "engine/foundation/core/TLogHold.h"

#include "engine/foundation/core/DebugLog.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class TLogHoldTest : public EngineStateTest
{
protected:
    void SetUp() override { InitLog(mFolder.Path().c_str()); }
    void TearDown() override { InitLog(nullptr); }

    // The messages of the log, one a line, without their times.
    std::string Said() const
    {
        const std::string text = TTempFolder::Read(GetLogPath().CStr());
        std::string said;
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            const size_t colon = text.find(": ", at);
            said += text.substr(colon + 2, end - colon - 2) + "|";
            at = end + 1;
        }
        return said;
    }

    TTempFolder mFolder;
};

// What a hold takes goes with it, or to the log in order once released; a hold made under
// another takes the lines while it lives; the lines of another thread are never held.
TEST_F(TLogHoldTest, HeldLinesAreDroppedOrWrittenInOrder)
{
    TraceLog("before");
    {
        TLogHold dropped;
        TraceLog("dropped %d", 1);
        std::thread([] { TraceLog("another thread"); }).join();
    }
    {
        TLogHold kept;
        TraceLog("kept %d", 1);
        {
            TLogHold inner;
            TraceLog("inner, dropped");
        }
        {
            TLogHold inner;
            TraceLog("inner, kept");
            inner.Release();
            TraceLog("after the inner one");
        }
        TraceLog("kept %d", 2);
        EXPECT_EQ(Said(), "before|another thread|");
        kept.Release();
        TraceLog("after");
        kept.Release();
    }
    TraceLog("last");
    EXPECT_EQ(Said(),
              "before|another thread|kept 1|inner, kept|after the inner one|kept 2|after|last|");
}

} // namespace
