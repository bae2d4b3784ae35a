/*
 * Tests the settings store: string values under case-sensitive keys, on/off checks that follow
 * atoi, a legacy wrap flag, and a cheat-mode value derived from other settings. It also covers an
 * optional hook called on writes and the table of engine key names.
 */
#include "engine/foundation/core/Settings.h"

#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SettingsTest = EngineStateTest;

TEST_F(SettingsTest, GetConfigAndIsEnabledFollowAtoi)
{
    SetConfig("empty", "");
    SetConfig("zero", "0");
    SetConfig("seven", "  7");
    SetConfig("yes", "yes");
    SetConfig("true", "true");
    SetConfig("minus", "-1");
    SetConfig("two", "2");
    struct TCase
    {
        const char* key;
        const char* value; // GetConfig with default "dflt"
        bool enabled;
    };
    // IsEnabled follows atoi being nonzero: leading spaces are skipped, so "  7" gives 7; words
    // give 0, and -1 counts as on. GetConfig returns stored text unchanged, even when empty, and
    // gives the default only for an absent key.
    const TCase cases[] = {
        {"absent", "dflt", false}, {"empty", "", false},  {"zero", "0", false},
        {"seven", "  7", true},    {"yes", "yes", false}, {"true", "true", false},
        {"minus", "-1", true},     {"two", "2", true},
    };
    for (const TCase& c : cases) {
        EXPECT_STREQ(GetConfig(c.key, "dflt").CStr(), c.value) << c.key;
        EXPECT_EQ(IsEnabled(c.key), c.enabled) << c.key;
    }
}

TEST_F(SettingsTest, KeysAreCaseSensitiveAndLaterWritesWin)
{
    SetConfig("memorymax", "100000000");
    SetConfig("memorymax", "5");
    EXPECT_STREQ(GetConfig("memorymax", "").CStr(), "5");
    // Lookup does not fold case, so the capitalised key is absent.
    EXPECT_STREQ(GetConfig("MemoryMax", "none").CStr(), "none");
}

TEST_F(SettingsTest, LegacyLineWrapIsSetByAnyValue)
{
    SetConfig("legacylinewrap", "0");
    // Any value, even "0", turns the flag on.
    EXPECT_TRUE(IsLegacyLineWrap());
    ClearSettings();
    // ClearSettings leaves the flag set.
    EXPECT_TRUE(IsLegacyLineWrap());
}

TEST_F(SettingsTest, CheatGateOpensOnlyForTheDerivedCode)
{
    SetConfig("computerid", "0123456789ABCDEF");
    SetConfig("encryptionkey", "abcdefghijkl");
    // The test never sets cheatmode; the store derives it, and it reads "0" while no matching code
    // is stored.
    EXPECT_STREQ(GetConfig("cheatmode", "").CStr(), "0");

    // The key comes first and the machine id second.
    const TString code = MakeCheatAccessCode("abcdefghijkl", "0123456789ABCDEF");
    EXPECT_EQ(code.Length(), 12);
    SetConfig("cheatcode", code);
    EXPECT_STREQ(GetConfig("cheatmode", "").CStr(), "1");

    // A new key closes the gate again: the code no longer matches.
    SetConfig("encryptionkey", "another key!");
    // cheatmode is worked out again when the key changes, not only when the code changes.
    EXPECT_STREQ(GetConfig("cheatmode", "").CStr(), "0");
    SetConfig("cheatcode", "");
    EXPECT_STREQ(GetConfig("cheatmode", "").CStr(), "0");
}

TEST_F(SettingsTest, CheatCodesDifferPerMachine)
{
    EXPECT_FALSE(MakeCheatAccessCode("key", "machine1") == MakeCheatAccessCode("key", "machine2"));
    // Moving a character from one input to the other changes the code, so the two inputs are not
    // simply joined.
    EXPECT_FALSE(MakeCheatAccessCode("ke", "ymachine") == MakeCheatAccessCode("key", "machine"));
}

// Filled by RecordWrite; the test that installs it clears it first.
std::vector<std::string> sHookCalls;

void RecordWrite(const TString& name, const TString& value)
{
    sHookCalls.push_back(std::string(name.CStr()) + "=" + value.CStr());
}

TEST_F(SettingsTest, WriteHookSeesEveryWriteAfterItIsStored)
{
    sHookCalls.clear();
    SetConfig("vsync", "1"); // no hook yet
    SetSettingWriteHook(RecordWrite);
    SetConfig("vsync", "0");
    SetConfig("other", "x");
    SetSettingWriteHook(nullptr);
    // With the hook removed, writes are still stored but no longer reported.
    SetConfig("vsync", "1");
    EXPECT_EQ(sHookCalls, (std::vector<std::string>{"vsync=0", "other=x"}));
    EXPECT_STREQ(GetConfig("vsync", "").CStr(), "1");
}

TEST_F(SettingsTest, KeyTableHasTheEngineKeysInOrder)
{
    EXPECT_STREQ(SettingKeyName(TSettingKey::CheatCode), "cheatcode");
    EXPECT_STREQ(SettingKeyName(TSettingKey::VSync), "vsync");
    EXPECT_STREQ(SettingKeyName(TSettingKey::HvGameMedalName), "hvgamemedalname");
    // Count lies past the last key and maps to an empty name.
    EXPECT_STREQ(SettingKeyName(TSettingKey::Count), "");
}

} // namespace
