#pragma once

// Shared pieces of the animation tests: a fixture with a script state of its own that
// turns script text into tables, and the easing functions registered.

#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "game/core/anim/EaseFunctions.h"
#include "tests/support/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class AnimTableTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        YOLT::Core::Tweening::RegisterEaseFunctions();
    }

    // The table the script expression text gives (a failure when it gives none).
    std::unique_ptr<TLuaTable> Table(const std::string& text)
    {
        Run(mScript.GetState(), "testTable = " + text);
        std::unique_ptr<TLuaTable> table = mScript.GetGlobalTable("testTable");
        EXPECT_NE(table, nullptr) << text;
        return table;
    }

    TScript mScript;
};
