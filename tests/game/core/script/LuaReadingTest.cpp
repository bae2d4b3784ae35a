// Reading script lists and sub-tables through the window script of the tests'
// in-process engine.

#include "game/core/script/LuaReading.h"

#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "tests/engine/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using YOLT::Core::GetSubTable;
using YOLT::Core::ReadLuaStringArray;

std::vector<std::string> Texts(const std::optional<std::vector<TString>>& strings)
{
    std::vector<std::string> texts;
    for (const TString& text : strings.value_or(std::vector<TString>{}))
        texts.push_back(text.CStr());
    return texts;
}

using LuaReadingOnEngine = EngineStateTest;

TEST_F(LuaReadingOnEngine, ListsGiveTheirStringsAndNumbersOnly)
{
    EXPECT_FALSE(ReadLuaStringArray("names", nullptr).has_value()) << "no window script";
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    TScript& script = engine.WindowScript();
    script.DoLuaString("names = { 'a', 5, {}, 'b', true }\n"
                       "config = { names = { 'x', 2.5 }, other = 1 }\n"
                       "notalist = 'a'");
    EXPECT_EQ(Texts(ReadLuaStringArray("names", nullptr)),
              (std::vector<std::string>{"a", "5", "b"}));
    EXPECT_FALSE(ReadLuaStringArray("missing", nullptr).has_value());
    EXPECT_FALSE(ReadLuaStringArray("notalist", nullptr).has_value());

    std::unique_ptr<TLuaTable> config = script.GetGlobalTable("config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(Texts(ReadLuaStringArray("names", config.get())),
              (std::vector<std::string>{"x", "2.5"}));
    EXPECT_FALSE(ReadLuaStringArray("other", config.get()).has_value());
    EXPECT_NE(GetSubTable(config.get(), "names"), nullptr);
    EXPECT_EQ(GetSubTable(config.get(), "other"), nullptr);
    EXPECT_EQ(GetSubTable(nullptr, "names"), nullptr);
}

} // namespace
