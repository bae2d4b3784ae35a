#include "engine/foundation/prefs/TPrefs.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TWorkAccount.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/prefs/TPrefsChunkPlacer.h"
#include "engine/foundation/prefs/TPrefsChunkReader.h"
#include "engine/foundation/prefs/TPrefsDamageLog.h"
#include "engine/foundation/prefs/TPrefsXmlReader.h"
#include "engine/foundation/xml/TXmlNode.h"
#include "engine/foundation/xml/TZxml.h"
#include "engine/platform/TStopRequest.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/PlainUser.h"
#include "tests/support/TempFolder.h"
#include "tools/prefs-seeds/CraftedOlderFile.h"
#include "tools/prefs-seeds/CraftedPrefsFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const kKey = "tqzrwvxkMJHP";

using TBytes = std::vector<uint8_t>;

constexpr uint32_t kChecked = 0x80000000u;

// Builds chunk files by hand, the way the game writes them, so tests can damage them:
// without checksums (files written before them), with them (Checked(), files written
// before owners), or as the store writes now, each user and value with its owner
// (Owned()); files with checksums are closed with End().
class TChunkWriter
{
public:
    explicit TChunkWriter(const char* key = kKey) : mCipher(std::make_shared<EncryptionWrapper>())
    {
        mCipher->Init(key);
    }
    static TChunkWriter Checked(const char* key = kKey)
    {
        TChunkWriter writer(key);
        writer.mChecked = true;
        return writer;
    }
    static TChunkWriter Owned(const char* key = kKey)
    {
        TChunkWriter writer = Checked(key);
        writer.mOwned = true;
        return writer;
    }

    TChunkWriter& Raw(const char* tag, const TBytes& payload, uint32_t length)
    {
        mBytes.insert(mBytes.end(), tag, tag + 4);
        for (int i = 0; i < 4; ++i)
            mBytes.push_back(uint8_t(length >> (8 * i)));
        mBytes.insert(mBytes.end(), payload.begin(), payload.end());
        ++mChunks;
        return *this;
    }
    // A plain chunk, with its checksum when the writer is checked.
    TChunkWriter& Plain(const char* tag, TBytes payload, bool owned = false)
    {
        WithChecksum(payload, owned);
        return Raw(tag, payload, uint32_t(payload.size()) | Flags(owned));
    }
    TChunkWriter& Sealed(const char* tag, TBytes plain, bool owned = false)
    {
        WithChecksum(plain, owned);
        TBytes sealed(mCipher->Encrypt(plain.data(), plain.size(), nullptr, 0, false));
        mCipher->Encrypt(plain.data(), plain.size(), sealed.data(), sealed.size(), false);
        return Raw(tag, sealed, uint32_t(sealed.size()) | Flags(owned));
    }
    TChunkWriter& Install(const std::string& key)
    {
        mOwner.section = TPrefsFormat::SectionTag(key.c_str());
        return Sealed("IKEY", TBytes(key.c_str(), key.c_str() + key.size() + 1));
    }
    TChunkWriter& User(uint16_t index)
    {
        mOwner.entry = index;
        TBytes plain = {uint8_t(index), uint8_t(index >> 8)};
        if (mOwned)
            TPrefsFormat::AppendOwner(plain, mOwner, false);
        return Plain("USER", plain, mOwned);
    }
    // The values after it name entry as their owner, no "USER" chunk of it written.
    TChunkWriter& Owner(uint16_t entry)
    {
        mOwner.entry = entry;
        return *this;
    }
    TChunkWriter& Pair(const std::string& key, const std::string& value, int declaredKeySize = -1)
    {
        uint16_t n = uint16_t(declaredKeySize >= 0 ? declaredKeySize : int(key.size()) + 1);
        TBytes plain = {uint8_t(n), uint8_t(n >> 8)};
        plain.insert(plain.end(), key.c_str(), key.c_str() + key.size() + 1);
        plain.insert(plain.end(), value.c_str(), value.c_str() + value.size() + 1);
        if (mOwned)
            TPrefsFormat::AppendOwner(plain, mOwner, true);
        return Sealed("KVPR", plain, mOwned);
    }
    // Whether the chunks after it carry their owners (a writer made by Owned()).
    TChunkWriter& Marked(bool owned)
    {
        mOwned = owned;
        return *this;
    }
    // The end marker: the count of the chunks before it, and more (or fewer) when told.
    TChunkWriter& End(int more = 0)
    {
        uint32_t n = uint32_t(int(mChunks) + more);
        return Plain("ENDS", {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)});
    }
    std::string Text() const { return std::string(mBytes.begin(), mBytes.end()); }
    size_t Size() const { return mBytes.size(); }

private:
    uint32_t Flags(bool owned) const
    {
        return (mChecked ? kChecked : 0) | (owned ? TPrefsFormat::kOwnedFlag : 0);
    }
    void WithChecksum(TBytes& plain, bool owned) const
    {
        if (!mChecked)
            return;
        uint32_t sum = TPrefsFormat::ChunkChecksum(plain.data(), plain.size(), owned);
        for (int i = 0; i < 4; ++i)
            plain.push_back(uint8_t(sum >> (8 * i)));
    }

    std::shared_ptr<EncryptionWrapper> mCipher; // shared: writers are copied freely
    TBytes mBytes;
    bool mChecked = false;
    bool mOwned = false;
    TPrefsFormat::TOwner mOwner;
    uint32_t mChunks = 0;
};

class TPrefsTest : public EngineStateTest
{
protected:
    void SetUp() override { TPathMap::Get().SetDataFolders(mFolder.Path().c_str(), "", ""); }
    std::string PrefsPath() const { return mFolder / "prefs.dat"; }
    void WriteInstallText(const std::string& text)
    {
        TPathMap::Get().Set("install.txt", mFolder.Write("install.txt", text).c_str());
    }

    TTempFolder mFolder;
};

std::string Binary(const TPrefs& prefs, const char* key, int user)
{
    int size = prefs.GetBinary(key, nullptr, 0, user);
    if (size < 0)
        return "<missing>";
    std::string bytes(size_t(size), '\0');
    EXPECT_EQ(prefs.GetBinary(key, bytes.data(), size, user), 0);
    return bytes;
}

TEST_F(TPrefsTest, RoundTripOfSharedAndPerUserValues)
{
    const std::string record("\x01\x00\x02\x00\xff", 5);
    {
        TPrefs prefs(true, kKey, "Velmora");
        EXPECT_EQ(prefs.GetInstallKey(), TString("velmora"));
        EXPECT_TRUE(prefs.SetString("currentuser", "Mira"));
        EXPECT_TRUE(prefs.SetInt("fullscreen", 1));
        for (int user = 0; user < 3; ++user) {
            EXPECT_TRUE(prefs.SetString("name", TString::Printf("player%d", user), user));
            EXPECT_TRUE(prefs.SetInt("level", -7 * user, user));
            EXPECT_TRUE(prefs.SetBinary("userdata", record.data(), int(record.size()), user));
        }
        EXPECT_TRUE(prefs.SetBinary("empty", nullptr, 0, 1));
        EXPECT_TRUE(prefs.Save());
    }
    TPrefs prefs(false, kKey, "velmora");
    EXPECT_EQ(prefs.GetUserCount(), 3);
    EXPECT_EQ(prefs.GetString("currentuser", "none"), TString("Mira"));
    EXPECT_EQ(prefs.GetInt("fullscreen", 0), 1);
    for (int user = 0; user < 3; ++user) {
        EXPECT_EQ(prefs.GetString("name", "", user), TString::Printf("player%d", user));
        EXPECT_EQ(prefs.GetInt("level", 99, user), -7 * user);
        EXPECT_EQ(Binary(prefs, "userdata", user), record);
    }
    EXPECT_EQ(Binary(prefs, "empty", 1), "");
    EXPECT_EQ(prefs.GetString("userdata", "x", 0), TString("\x01"))
        << "text stops at the first NUL";
    EXPECT_EQ(prefs.GetString("name", "default", -1), TString("default"));
    EXPECT_EQ(prefs.GetInt("missing", 42, 0), 42);
}

TEST_F(TPrefsTest, GetBinaryProtocol)
{
    TPrefs prefs(false, kKey, "velmora");
    prefs.SetBinary("hs0", "abcdef", 6, 0);
    char buffer[8] = {};
    EXPECT_EQ(prefs.GetBinary("hs0", nullptr, 0, 0), 6);
    EXPECT_EQ(prefs.GetBinary("hs0", buffer, 5, 0), 6) << "too small: size only";
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(prefs.GetBinary("hs0", buffer, 8, 0), 0);
    EXPECT_STREQ(buffer, "abcdef");
    EXPECT_EQ(prefs.GetBinary("hs1", buffer, 8, 0), -1) << "missing key";
    EXPECT_EQ(prefs.GetBinary("hs0", buffer, 8, 5), -1) << "missing user entry";
    EXPECT_EQ(prefs.GetBinary("hs0", buffer, 8, -2), -1);
}

TEST_F(TPrefsTest, UsersGrowAndShrink)
{
    TPrefs prefs(false, kKey, "velmora");
    EXPECT_EQ(prefs.GetUserCount(), 0);
    prefs.SetString("name", "d", 3);
    EXPECT_EQ(prefs.GetUserCount(), 4) << "entries 0 to 4: shared and users 0 to 3";
    prefs.SetString("name", "a", 0);
    prefs.SetString("name", "b", 1);
    prefs.SetString("current", "b");
    EXPECT_TRUE(prefs.DeleteUser(0));
    EXPECT_EQ(prefs.GetUserCount(), 3);
    EXPECT_EQ(prefs.GetString("name", "", 0), TString("b"));
    EXPECT_EQ(prefs.GetString("name", "", 2), TString("d"));
    for (int refused : {-1, -2, 3, 100}) {
        EXPECT_FALSE(prefs.DeleteUser(refused)) << refused;
    }
    EXPECT_EQ(prefs.GetString("current", ""), TString("b")) << "the shared entry stays";
    EXPECT_EQ(prefs.GetUserCount(), 3);
}

TEST_F(TPrefsTest, SettersRefuseUsersOutOfRange)
{
    TPrefs prefs(false, kKey, "velmora");
    EXPECT_FALSE(prefs.SetString("k", "v", -2));
    EXPECT_FALSE(prefs.SetInt("k", 1, TPrefs::kMaxUser + 1));
    EXPECT_FALSE(prefs.SetBinary("k", "v", 1, -100));
    EXPECT_FALSE(prefs.SetBinary("k", nullptr, 4, 0));
    EXPECT_EQ(prefs.GetUserCount(), 0);
    EXPECT_TRUE(prefs.SetInt("k", 1, TPrefs::kMaxUser));
    EXPECT_EQ(prefs.GetUserCount(), TPrefs::kMaxUser + 1);
}

// What a store takes is what its file can hold and a read keeps: a value whose chunk,
// checksum and padding included, would pass 4 MiB, and a value past the most sections,
// entries and values a read keeps, are refused; the largest value taken reads back.
TEST_F(TPrefsTest, SettersRefuseWhatTheFileCannotHold)
{
    TPrefs prefs(false, kKey, "velmora");
    // 2 bytes of key length, the key and its NUL, the owner, the checksum, at least 1 of
    // padding.
    const size_t largest = TPrefs::kMaxChunkLength - 2 - 2 - 6 - 4 - 1;
    const std::vector<uint8_t> value(largest + 1, 0x5a);
    EXPECT_FALSE(prefs.SetBinary("k", value.data(), int(largest + 1)));
    ASSERT_TRUE(prefs.SetBinary("k", value.data(), int(largest)));
    const TBytes image = prefs.BuildFileImage();
    TPrefs again(false, kKey, "velmora");
    ASSERT_TRUE(again.LoadFromBytes(image.data(), image.size()));
    EXPECT_EQ(again.GetLosses().size(), 0u);
    EXPECT_EQ(again.GetBinary("k", nullptr, 0), int(largest));

    // One section and its shared entry: the rest are values.
    TPrefs full(false, kKey, "velmora");
    for (size_t n = 0; n + 2 < TPrefsFormat::kMostItems; ++n)
        ASSERT_TRUE(full.SetInt(TString::Printf("v%zu", n), 1)) << n;
    EXPECT_FALSE(full.SetInt("one more", 1));
    EXPECT_FALSE(full.SetInt("v0", 2, 0)) << "a new entry is one more too";
    EXPECT_TRUE(full.SetInt("v0", 2)) << "a value replaced takes nothing more";
}

// The store keeps its count of sections, entries and values as they come and go (it once
// counted them all for every value set: a file of a thousand players without a name and
// 128 sections of a thousand entries, 52 KB, took a fifth of a second to name them at
// start): a deleted user gives back its entry and values, and a read counts what it put
// in.
TEST_F(TPrefsTest, TheStoreCountsWhatComesAndGoes)
{
    TPrefs prefs(false, kKey, "velmora");
    // The section, the shared entry and 1,024 players', each player with a value.
    for (int user = 0; user <= TPrefs::kMaxUser; ++user)
        ASSERT_TRUE(prefs.SetInt("v", 1, user)) << user;
    const size_t held = 1 + 1025 + 1024;
    for (size_t n = 0; held + n < TPrefsFormat::kMostItems; ++n)
        ASSERT_TRUE(prefs.SetInt(TString::Printf("w%zu", n), 1)) << n;
    EXPECT_FALSE(prefs.SetInt("one more", 1));
    ASSERT_TRUE(prefs.DeleteUser(5));
    EXPECT_TRUE(prefs.SetInt("one more", 1));
    EXPECT_TRUE(prefs.SetInt("two more", 1));
    EXPECT_FALSE(prefs.SetInt("three more", 1));

    const TBytes image = prefs.BuildFileImage();
    TPrefs again(false, kKey, "velmora");
    ASSERT_TRUE(again.LoadFromBytes(image.data(), image.size()));
    EXPECT_EQ(again.GetLosses().size(), 0u);
    EXPECT_FALSE(again.SetInt("three more", 1));
    EXPECT_TRUE(again.SetInt("v", 2, 0)) << "a value replaced takes nothing more";
}

// A read keeps no more than a store holds, counted before each chunk adds to it: a file
// filled near the most, whose next chunk would pass it (a user chunk asking for a thousand
// entries at once, a section, one value), has that chunk and the rest left out and told,
// and never ends above the most (it once did, by up to 1,025 entries: its own save then
// lost them when read again). What was read survives its save and reload unchanged.
TEST_F(TPrefsTest, AReadNeverEndsAboveTheMostAStoreHolds)
{
    // The section, its shared entry and its values, 10 items short of the most.
    const size_t values = TPrefsFormat::kMostItems - 2 - 10;
    auto filled = [&](TChunkWriter file) {
        file.Install("velmora").Install("velmora").User(0);
        for (size_t n = 0; n < values; ++n)
            file.Pair(TString::Printf("v%06zu", n).CStr(), "1");
        return file;
    };
    const TChunkWriter older = filled(TChunkWriter::Checked());
    const TChunkWriter owned = filled(TChunkWriter::Owned());
    // Shared values that leave room items free.
    auto leaving = [](TChunkWriter& file, size_t room) {
        for (size_t n = room; n < 10; ++n)
            file.Pair(TString::Printf("w%zu", n).CStr(), "1");
    };
    struct TCase
    {
        const char* name;
        bool owned;
        std::function<void(TChunkWriter&)> beyond;
        int users;
    };
    const TCase cases[] = {
        // A new section fits; its user chunk asks for 1,024 entries.
        {"a thousand entries, older form", false,
         [](TChunkWriter& w) { w.Install("other").User(1023).Pair("a", "1"); }, 0},
        {"a thousand entries", true, [](TChunkWriter& w) { w.User(1023).Pair("a", "1"); }, 0},
        {"a section", true,
         [&](TChunkWriter& w) {
             leaving(w, 0);
             w.Install("other").User(0).Pair("a", "1");
         },
         0},
        {"one value", false,
         [&](TChunkWriter& w) {
             leaving(w, 1);
             w.User(1).Pair("a", "1");
         },
         1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TChunkWriter file = c.owned ? owned : older;
        c.beyond(file);
        const std::string text = file.End().Text();

        TPrefs prefs(false, kKey, "velmora");
        prefs.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        EXPECT_FALSE(prefs.GetLosses().empty()) << "what was left out is told";
        EXPECT_EQ(prefs.GetUserCount(), c.users);
        EXPECT_EQ(prefs.GetInt(TString::Printf("v%06zu", values - 1), 0), 1);
        const TBytes image = prefs.BuildFileImage();
        TPrefs again(false, kKey, "velmora");
        ASSERT_TRUE(again.LoadFromBytes(image.data(), image.size()));
        EXPECT_EQ(again.GetLosses().size(), 0u);
        EXPECT_EQ(again.BuildFileImage(), image);
    }
}

TEST_F(TPrefsTest, SavingDisabledWritesNothing)
{
    TPrefs prefs(false, kKey, "velmora");
    prefs.SetString("k", "v", -1, true);
    EXPECT_TRUE(prefs.Save());
    EXPECT_NE(access(PrefsPath().c_str(), F_OK), 0);
}

TEST_F(TPrefsTest, ChunkOrderAsWritten)
{
    TPrefs prefs(true, kKey, "velmora");
    prefs.SetString("b", "2", 0);
    prefs.SetString("a", "1", 0);
    std::string expected = TChunkWriter::Owned()
                               .Install("velmora")
                               .Install("velmora")
                               .User(0)
                               .User(1)
                               .Pair("a", "1")
                               .Pair("b", "2")
                               .End()
                               .Text();
    TBytes image = prefs.BuildFileImage();
    EXPECT_EQ(std::string(image.begin(), image.end()), expected);
}

// Every damaged file loads the values before the damage: "early" = 1 in the shared entry
// (entry index 0) of section "velmora". "late" would follow the damage.
TEST_F(TPrefsTest, DamagedFilesKeepWhatCameBefore)
{
    auto good = [] {
        return TChunkWriter().Install("velmora").Install("velmora").User(0).Pair("early", "1");
    };
    struct TCase
    {
        const char* name;
        std::string file;
        bool early;
    };
    const TCase cases[] = {
        {"intact", good().Pair("late", "2").Text(), true},
        {"first chunk is a user",
         TChunkWriter().User(0).Install("velmora").User(0).Pair("early", "1").Text(), false},
        {"key length beyond payload", good().Pair("late", "2", 40).Pair("after", "3").Text(), true},
        {"key length zero", good().Pair("late", "2", 0).Text(), true},
        {"truncated tail", good().Pair("late", "2").Text().substr(0, good().Text().size() + 12),
         true},
        {"truncated header", good().Text() + "KVP", true},
        {"length zero", good().Raw("KVPR", {}, 0).Pair("late", "2").Text(), true},
        {"length above 4 MiB", good().Raw("KVPR", {}, TPrefs::kMaxChunkLength + 1).Text(), true},
        {"length beyond the file", good().Raw("KVPR", TBytes(8, 1), 0xffffff).Text(), true},
        {"undecipherable payload", good().Raw("KVPR", TBytes(5, 7), 5).Pair("late", "2").Text(),
         true},
        {"unknown tag", good().Sealed("ZZZZ", {1, 2, 3}).Pair("late", "2").Text(), true},
        {"user index above 1024", good().User(1025).Pair("late", "2").Text(), true},
        {"short user chunk", good().Raw("USER", {0}, 1).Pair("late", "2").Text(), true},
        {"wrong cipher key",
         TChunkWriter("otherkey1").Install("velmora").User(0).Pair("early", "1").Text(), false},
        {"empty file", "", false},
    };
    InitLogOnStandardError();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        mFolder.Write("prefs.dat", c.file);
        TPrefs prefs(false, kKey, "velmora");
        EXPECT_STREQ(prefs.GetString("early", "-").CStr(), c.early ? "1" : "-");
        EXPECT_STREQ(prefs.GetString("late", "-").CStr(),
                     std::string(c.name) == "intact" ? "2" : "-");
    }
}

TEST_F(TPrefsTest, KeyWithoutTerminatorIsCutAtItsDeclaredLength)
{
    TBytes plain = {4, 0, 'a', 'b', 'c', 'd', 'v'}; // key "abcd" declared as 3 + NUL
    mFolder.Write("prefs.dat",
                  TChunkWriter().Install("velmora").User(0).Sealed("KVPR", plain).Text());
    TPrefs prefs(false, kKey, "velmora");
    EXPECT_EQ(prefs.GetString("abc", "-", -1), TString("v"));
}

TEST_F(TPrefsTest, WhatLoadsIsSavedBackUnchanged)
{
    std::string file = TChunkWriter()
                           .Install("velmora")
                           .Install("empty") // a section without entries
                           .Install("velmora")
                           .User(0)
                           .Pair("k", "v")
                           .User(1) // users without values
                           .User(2)
                           .User(3)
                           .Text();
    TPrefs first(false, kKey, "velmora");
    ASSERT_TRUE(first.LoadFromBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
    TBytes image = first.BuildFileImage();
    TPrefs second(false, kKey, "velmora");
    ASSERT_TRUE(second.LoadFromBytes(image.data(), image.size()));
    EXPECT_EQ(second.BuildFileImage(), image);
    EXPECT_EQ(std::string(image.begin(), image.end()), TChunkWriter::Owned()
                                                           .Install("velmora")
                                                           .Install("empty")
                                                           .Install("velmora")
                                                           .User(0)
                                                           .Pair("k", "v")
                                                           .User(1)
                                                           .User(2)
                                                           .User(3)
                                                           .End()
                                                           .Text());
}

TEST_F(TPrefsTest, InstallTextDecidesTheSection)
{
    {
        TPrefs writer(true, kKey, "first");
        writer.SetString("k", "first-value");
        writer.Save();
    }
    {
        TPrefs writer(true, kKey, "second");
        writer.SetString("k", "second-value");
        writer.Save();
    }
    struct TCase
    {
        const char* installText; // null: no file
        const char* settingKey;
        const char* expected;
    };
    const TCase cases[] = {
        {nullptr, "second", "second-value"}, {nullptr, "FIRST", "first-value"},
        {"", "first", "second-value"}, // empty: adopt the key the file names first
        {"First", "second", "first-value"},  {"elsewhere\n", "first", "-"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.installText ? c.installText : "(none)");
        if (c.installText)
            WriteInstallText(c.installText);
        else
            TPathMap::Get().Remove("install.txt");
        TPrefs prefs(false, kKey, c.settingKey);
        EXPECT_EQ(prefs.GetString("k", "-"), TString(c.expected));
    }
}

TEST_F(TPrefsTest, OtherInstallationsAreWrittenBackUnchanged)
{
    {
        TPrefs writer(true, kKey, "other");
        writer.SetString("k", "theirs", 1);
        writer.Save();
    }
    WriteInstallText("mine");
    {
        TPrefs prefs(true, kKey, "ignored");
        EXPECT_EQ(prefs.GetString("k", "-", 1), TString("-"));
        prefs.SetString("k", "mine", 0, true);
    }
    TPathMap::Get().Remove("install.txt");
    TPrefs other(false, kKey, "other");
    EXPECT_EQ(other.GetString("k", "-", 1), TString("theirs"));
    TPrefs mine(false, kKey, "mine");
    EXPECT_EQ(mine.GetString("k", "-", 0), TString("mine"));
}

// The older XML form: an unnamed root holding "install" elements whose children are the
// entries, each attribute one string value; with a key, that text travels enciphered in
// "data1" with its checksum in "data2".
struct TLegacyEntry
{
    const char* installKey;
    std::vector<std::vector<std::pair<const char*, const char*>>> entries;
};

std::string LegacyDocument(const std::vector<TLegacyEntry>& installs)
{
    TXmlNode root;
    for (const TLegacyEntry& install : installs) {
        TXmlNode* element = root.AddChild("install");
        element->SetAttribute("hvinstallkey", install.installKey);
        for (const auto& pairs : install.entries) {
            TXmlNode* entry = element->AddChild("user");
            for (const auto& [key, value] : pairs)
                entry->SetAttribute(key, value);
        }
    }
    // The older writer kept bytes above 127 raw; ours writes them as references.
    std::string text = root.ToString().CStr();
    for (size_t at; (at = text.find("&#195;&#171;")) != std::string::npos;)
        text.replace(at, 12, "\xc3\xab");
    return text;
}

int32_t LegacyChecksum(const std::string& text)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < text.size(); ++i)
        sum ^= uint32_t(int32_t(int8_t(text[i]))) << ((i % 4) * 8);
    return int32_t(sum);
}

std::string SealedLegacyFile(const std::string& inner, int checksumError = 0)
{
    EncryptionWrapper cipher;
    cipher.Init(kKey);
    std::vector<char> sealed(cipher.Encrypt(inner.data(), inner.size(), nullptr, 0, true));
    cipher.Encrypt(inner.data(), inner.size(), sealed.data(), sealed.size(), true);
    TXmlNode root;
    root.AddChild("data1")->SetAttribute("data", sealed.data());
    root.AddChild("data2")->SetAttribute(
        "data", TString::Printf("%d", LegacyChecksum(inner) + checksumError));
    return root.ToString().CStr();
}

const std::vector<TLegacyEntry> kLegacyInstalls = {
    {"Other", {{{"x", "1"}}}},
    {"Velmora",
     {{{"currentuser", "Mira"}, {"fullscreen", "1"}},
      {{"name", "Mira"}},
      {{"name", "Zo\xc3\xab"}}}}, // bytes above 127 test the checksum's sign extension
};

TEST_F(TPrefsTest, OlderXmlFormIsReadAndRewrittenAsChunks)
{
    std::string inner = LegacyDocument(kLegacyInstalls);
    mFolder.Write("prefs.dat", SealedLegacyFile(inner));
    {
        TPrefs prefs(true, kKey, "velmora");
        EXPECT_EQ(prefs.GetUserCount(), 2);
        EXPECT_STREQ(prefs.GetString("currentuser", "-").CStr(), "Mira");
        EXPECT_EQ(prefs.GetInt("fullscreen", 0), 1);
        EXPECT_STREQ(prefs.GetString("name", "-", 1).CStr(), "Zo\xc3\xab");
    }
    EXPECT_EQ(TTempFolder::Read(PrefsPath()).substr(0, 4), "IKEY");
    TPrefs again(false, kKey, "velmora");
    EXPECT_STREQ(again.GetString("name", "-", 0).CStr(), "Mira");
    TPrefs other(false, kKey, "other");
    EXPECT_STREQ(other.GetString("x", "-").CStr(), "1");
}

TEST_F(TPrefsTest, OlderXmlFormWithoutAKeyAndWithAdoption)
{
    mFolder.Write("prefs.dat", LegacyDocument(kLegacyInstalls));
    WriteInstallText("");
    TPrefs prefs(false, "", "velmora");
    EXPECT_EQ(prefs.GetInstallKey(), TString("other")) << "the first install element is adopted";
    EXPECT_STREQ(prefs.GetString("x", "-").CStr(), "1");
}

TEST_F(TPrefsTest, OlderXmlFormDamagedLoadsNothingAndIsKept)
{
    const std::pair<const char*, std::string> cases[] = {
        {"wrong checksum", SealedLegacyFile(LegacyDocument(kLegacyInstalls), 1)},
        {"no data2", "<>\n    <data1 data=\"AAAA\"/>\n</>\n"},
        {"empty data", "<>\n    <data1 data=\"\"/>\n    <data2 data=\"0\"/>\n</>\n"},
        {"garbage", "<>\x01\x02<<<>>>\"\"==="},
        // Larger than a file of that form ever was (TPrefsXmlReader::kMaxFileSize).
        {"too large", SealedLegacyFile(LegacyDocument(kLegacyInstalls)) +
                          std::string(TPrefsXmlReader::kMaxFileSize, ' ')},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        mFolder.Write("prefs.dat", file);
        TPrefs prefs(true, kKey, "velmora");
        EXPECT_EQ(prefs.GetUserCount(), 0);
        EXPECT_STREQ(prefs.GetString("currentuser", "-").CStr(), "-");
        EXPECT_EQ(TTempFolder::Read(PrefsPath()), file);
    }
}

// The older form's inner text packed ("ZXML"): a block made to come through the text
// whole (no zero byte in it), which unpacks to megabytes of elements from a file of a few
// KB, is refused with its line before anything is unpacked, and the file is kept as it is.
TEST_F(TPrefsTest, AnOlderFormTextPackedIsRefusedWithItsLine)
{
    // What the block would cost if it were unpacked: all of its size, from a few KB.
    std::string unpacked;
    const std::string block = CraftedPackedText(1 << 20);
    ASSERT_EQ(block.find('\0'), std::string::npos);
    ASSERT_TRUE(TZxml::Unpack(block.data(), block.size(), unpacked, "crafted"));
    EXPECT_GE(unpacked.size(), (size_t(1) << 20) - 258);
    EXPECT_LT(block.size(), size_t(2) << 10);
    EXPECT_EQ(unpacked.substr(0, 8), "<a/><a/>");

    for (const size_t size : {size_t(1) << 20, size_t(16) << 20, kMostPacked}) {
        SCOPED_TRACE(size);
        const std::string file = CraftedOlderFile(size, TCraftedOlder::kPacked);
        EXPECT_LT(file.size(), size / 700 + 1024) << "a few KB for megabytes unpacked";
        mFolder.Write("prefs.dat", file);
        InitLog(mFolder.Path().c_str());
        {
            TPrefs prefs(true, kKey, "velmora");
            EXPECT_EQ(prefs.GetFileState(), TPrefs::TFileState::kDamaged);
            EXPECT_EQ(prefs.GetUserCount(), 0);
            EXPECT_LE(prefs.GetReadWork(), TPrefsChunkReader::WorkLimit(file.size()));
            EXPECT_LE(prefs.GetDecipheredBytes(), prefs.GetReadWork());
        }
        InitLog(nullptr);
        const std::string log = TTempFolder::Read(mFolder / "logfile.txt");
        EXPECT_NE(log.find("prefs: user:prefs.dat: the older XML form holds a packed text, which "
                           "that form never held; not read"),
                  std::string::npos)
            << log;
        EXPECT_EQ(TTempFolder::Read(PrefsPath()), file) << "left as it was";
    }
}

// Whatever the older form holds, its reading takes at most the bound of the chunk form's
// (TPrefsChunkReader::WorkLimit), every byte deciphered paid for: files of the most
// elements or attributes a byte are refused with their line, with a key and without one.
// A file as the form was written takes a few units a byte.
TEST_F(TPrefsTest, OlderFormFilesCostAtMostTheirBound)
{
    struct TCase
    {
        TCraftedOlder kind;
        size_t size;
        const char* key;
    };
    const TCase cases[] = {
        {TCraftedOlder::kElements, 64 << 10, kKey},    {TCraftedOlder::kElements, 190 << 10, kKey},
        {TCraftedOlder::kElements, 250 << 10, ""},     {TCraftedOlder::kAttributes, 64 << 10, kKey},
        {TCraftedOlder::kAttributes, 190 << 10, kKey}, {TCraftedOlder::kAttributes, 250 << 10, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + " " + std::to_string(c.size) + " " + c.key);
        const std::string file = CraftedOlderFile(c.size, c.kind, c.key);
        ASSERT_LE(file.size(), TPrefsXmlReader::kMaxFileSize);
        InitLog(mFolder.Path().c_str());
        TPrefs prefs(false, c.key, "velmora");
        EXPECT_FALSE(
            prefs.LoadFromBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
        InitLog(nullptr);
        EXPECT_LE(prefs.GetReadWork(), TPrefsChunkReader::WorkLimit(file.size()));
        EXPECT_LE(prefs.GetDecipheredBytes(), prefs.GetReadWork());
        EXPECT_EQ(prefs.GetUserCount(), 0) << "nothing is stored from a file refused";
        EXPECT_NE(TTempFolder::Read(mFolder / "logfile.txt")
                      .find("the older XML form needs more work than its " +
                            std::to_string(file.size()) + " bytes allow"),
                  std::string::npos);
    }
    const std::string written = SealedLegacyFile(LegacyDocument(kLegacyInstalls));
    TPrefs prefs(false, kKey, "velmora");
    EXPECT_TRUE(
        prefs.LoadFromBytes(reinterpret_cast<const uint8_t*>(written.data()), written.size()));
    EXPECT_LE(prefs.GetReadWork(), TPrefsChunkReader::WorkLimit(written.size()));
    EXPECT_GE(prefs.GetReadWork(), written.size()) << "every byte read is paid for";
}

// A stop asked for ends a reading of the older form too (its account hears it): nothing is
// loaded or saved over the file, and the file as written is read and converted at the next
// start.
TEST_F(TPrefsTest, AStopEndsAnOlderFormReading)
{
    const std::string written = SealedLegacyFile(LegacyDocument(kLegacyInstalls));
    const std::string files[] = {written, CraftedOlderFile(250 << 10, TCraftedOlder::kElements),
                                 CraftedOlderFile(16 << 20, TCraftedOlder::kPacked)};
    TStopRequest::Install();
    for (const std::string& file : files) {
        SCOPED_TRACE(file.size());
        mFolder.Write("prefs.dat", file);
        ASSERT_EQ(std::raise(SIGTERM), 0); // handled at once: the request stands
        {
            TPrefs prefs(true, kKey, "velmora");
            EXPECT_EQ(prefs.GetFileState(), TPrefs::TFileState::kStopped);
            EXPECT_EQ(prefs.GetUserCount(), 0);
            EXPECT_LE(prefs.GetReadWork(), TWorkAccount::kStopLookEvery);
            prefs.SetString("name", "Cy", 0);
            EXPECT_FALSE(prefs.Save());
        }
        TStopRequest::Forget();
        EXPECT_EQ(TTempFolder::Read(PrefsPath()), file) << "left as it was";
        EXPECT_FALSE(std::filesystem::exists(PrefsPath() + ".damaged"));
    }
    mFolder.Write("prefs.dat", written);
    {
        TPrefs again(true, kKey, "velmora");
        EXPECT_EQ(again.GetFileState(), TPrefs::TFileState::kWhole);
        EXPECT_STREQ(again.GetString("name", "-", 1).CStr(), "Zo\xc3\xab");
    }
    EXPECT_EQ(TTempFolder::Read(PrefsPath()).substr(0, 4), "IKEY") << "converted";
}

TEST_F(TPrefsTest, ChunkChecksumIsCrc32)
{
    const uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(TPrefs::ChunkChecksum(text, sizeof(text)), 0xcbf43926u);
    EXPECT_EQ(TPrefs::ChunkChecksum(nullptr, 0), 0u);
}

// A played file with checksums: the shared entry, player 0 ("Anna", with a progress
// record) and player 1 ("Bo"). Byte positions let the cases damage it.
struct TPlayedFile
{
    std::string text;
    size_t firstPlayer = 0;  // where player 0's "USER" chunk begins
    size_t recordChunk = 0;  // where the "userdata" chunk of player 0 begins
    size_t secondPlayer = 0; // where player 1's "USER" chunk begins
    size_t endMarker = 0;    // where "ENDS" begins
};

TPlayedFile PlayedFile()
{
    TPlayedFile file;
    TChunkWriter writer = TChunkWriter::Checked();
    writer.Install("velmora").Install("velmora").User(0).Pair("currentuser", "Anna");
    file.firstPlayer = writer.Size();
    writer.User(1).Pair("name", "Anna");
    file.recordChunk = writer.Size();
    writer.Pair("userdata", std::string(1127, 'r'));
    file.secondPlayer = writer.Size();
    writer.User(2).Pair("name", "Bo");
    file.endMarker = writer.Size();
    file.text = writer.End().Text();
    return file;
}

std::string Flipped(std::string text, size_t at)
{
    text[at] = char(text[at] ^ 0x20);
    return text;
}

// text with insert put in before byte at.
std::string Inserted(const std::string& text, size_t at, const std::string& insert)
{
    return text.substr(0, at) + insert + text.substr(at);
}

// A loss as text: "section/user/what;", what being the key of one value, "?" for one or
// more values whose keys lie between two ("(after,before)", "+" when at least one was
// there), "later" for every user after it, "#n" for n chunks not known, "out:n" for n
// values left out, "file".
std::string Losses(const TPrefs& prefs)
{
    using TKind = TPrefs::TLoss::TKind;
    std::string text;
    for (const TPrefs::TLoss& loss : prefs.GetLosses()) {
        std::string what;
        switch (loss.kind) {
        case TKind::kFile:
            what = "file";
            break;
        case TKind::kValue:
            what = loss.key.CStr();
            break;
        case TKind::kValues:
            what = std::string(loss.atLeastOne ? "+" : "") + "(" + loss.after.CStr() + "," +
                   loss.before.CStr() + ")";
            break;
        case TKind::kLater:
            what = "later";
            break;
        case TKind::kUnplaced:
            what = "#" + std::to_string(loss.count);
            break;
        case TKind::kLeftOut:
            what = "out:" + std::to_string(loss.shown.size());
            break;
        }
        text +=
            std::string(loss.section.CStr()) + "/" + std::to_string(loss.user) + "/" + what + ";";
    }
    return text;
}

// An install key chunk says nothing of whose the values after it are: as written, a
// section begins with its shared entry's user chunk, so a value before any is no one's
// that the file proves. It is left out and listed, never taken as the previous section's
// user's.
TEST_F(TPrefsTest, ASectionBeginsWithNoUser)
{
    for (const bool checked : {false, true}) {
        TChunkWriter writer = checked ? TChunkWriter::Checked() : TChunkWriter();
        writer.Install("other")
            .Install("other")
            .User(2)
            .Pair("x", "1")
            .Install("velmora")
            .Pair("y", "2")
            .User(0)
            .Pair("z", "3");
        const std::string file = checked ? writer.End().Text() : writer.Text();
        TPrefs prefs(false, kKey, "velmora");
        ASSERT_TRUE(
            prefs.LoadFromBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
        EXPECT_EQ(prefs.GetString("y", "-", 1), TString("-"));
        EXPECT_EQ(prefs.GetString("y", "-", -1), TString("-"));
        EXPECT_EQ(prefs.GetString("z", "-", -1), TString("3"));
        EXPECT_EQ(Losses(prefs), "velmora/-1/out:1;") << "left out, and nobody's values lost";
    }
}

// Each damaged file keeps what can be read, lists what it lost, and is kept beside the
// new file by the first save; a whole file is neither listed nor kept.
TEST_F(TPrefsTest, DamagedFilesWithChecksumsNameWhatWasLostAndAreKept)
{
    const TPlayedFile played = PlayedFile();
    const std::string& good = played.text;
    const std::string record = std::string(1127, 'r') + '\0'; // the writer adds the NUL
    struct TCase
    {
        const char* name;
        std::string file;
        const char* losses;
        bool record;         // player 0's progress record survives
        bool second;         // player 1 survives
        bool damaged = true; // kept as damaged (when nothing is listed as lost too)
    };
    const TCase cases[] = {
        {"whole", good, "", true, true, false},
        {"junk after the end marker", good + std::string(100, 'j'), "", true, true, false},
        {"a byte of the record flipped", Flipped(good, played.recordChunk + 8 + 600),
         "velmora/0/userdata;", false, true},
        // Its key unreadable: a value of player 0 after "name" (the record, by elimination).
        {"the record's key flipped", Flipped(good, played.recordChunk + 8 + 3),
         "velmora/0/+(name,);", false, true},
        {"cut at the chunk boundary before the record", good.substr(0, played.recordChunk),
         "velmora/0/(name,);velmora/0/later;", false, false},
        {"cut before the end marker", good.substr(0, played.endMarker),
         "velmora/1/(name,);velmora/1/later;", true, true},
        // Missing without a trace: the end marker's count tells that one chunk is.
        {"a whole chunk taken out",
         good.substr(0, played.recordChunk) + good.substr(played.secondPlayer), "velmora/-1/#1;",
         false, true},
        // A user chunk's own bytes: the values after it are the next player's, as the
        // file is written.
        {"a user chunk flipped", Flipped(good, played.secondPlayer + 8), "", true, true},
        // A length field: reading goes on at the next whole chunk, and the damaged one is
        // read with the length that gives.
        {"a chunk length damaged", Flipped(good, played.recordChunk + 7), "", true, true},
        {"a chunk length's low byte damaged", Flipped(good, played.recordChunk + 4), "", true,
         true},
        {"a checksum flag cleared",
         good.substr(0, played.recordChunk + 7) + char(good[played.recordChunk + 7] & 0x7f) +
             good.substr(played.recordChunk + 8),
         "", true, true},
        {"a user chunk's length damaged", Flipped(good, played.secondPlayer + 4), "", true, true},
        {"a value's tag flipped", Flipped(good, played.recordChunk), "", true, true},
        // "KVPR" read as "KRPR": read by its first letter, but damage all the same.
        {"a value's tag's second byte", Flipped(good, played.recordChunk + 1), "", true, true},
        // Its length and its bytes: only that value is lost, its key still readable.
        {"a chunk length and its bytes damaged",
         Flipped(Flipped(good, played.recordChunk + 5), played.recordChunk + 8 + 600),
         "velmora/0/userdata;velmora/0/(userdata,);", false, true},
        // The leading install key's own bytes, or its length: skipped, the rest read (the
        // next chunk repeats the key).
        {"the first chunk flipped", Flipped(good, 10), "", true, true},
        {"the first chunk's tag flipped", Flipped(good, 0), "", true, true},
        {"the first chunk's length flipped", Flipped(good, 4), "", true, true},
        // Only the end marker: every chunk before it was read, nothing is lost.
        {"the end marker's count flipped", Flipped(good, played.endMarker + 8), "", true, true},
        {"the end marker's length flipped", Flipped(good, played.endMarker + 4), "", true, true},
        {"the end marker's tag flipped", Flipped(good, played.endMarker), "", true, true},
        {"cut inside the end marker", good.substr(0, played.endMarker + 10), "", true, true},
        {"the end marker's checksum flipped", Flipped(good, played.endMarker + 13), "", true, true},
        // Two faults in it: the file's last 16 bytes are too few for a value or user chunk.
        {"the end marker's tag and count flipped",
         Flipped(Flipped(good, played.endMarker + 2), played.endMarker + 8), "", true, true},
        {"the end marker's first letter and count flipped",
         Flipped(Flipped(good, played.endMarker), played.endMarker + 8), "", true, true},
        // A part of the file repeated (as a copy gone wrong leaves it): the end marker
        // counts fewer chunks than are there, so none is missing; what repeats what was
        // read costs nothing, and the players after it are read.
        {"player 0's chunks repeated",
         Inserted(good, played.secondPlayer,
                  good.substr(played.firstPlayer, played.secondPlayer - played.firstPlayer)),
         "", true, true},
        {"player 0's user chunk repeated alone",
         Inserted(good, played.secondPlayer, good.substr(played.firstPlayer, 14)), "", true, true},
        // A repeated value that differs: the first is kept, the other left out and named.
        {"player 0's chunks repeated with another record",
         Inserted(good, played.secondPlayer,
                  TChunkWriter::Checked()
                      .User(1)
                      .Pair("name", "Anna")
                      .Pair("userdata", std::string(1127, 's'))
                      .Text()),
         "velmora/0/out:1;", true, true},
        // Written twice in a row, a part repeats nothing, whatever the end marker says.
        {"player 0's chunks repeated, the end marker cut off",
         Inserted(good, played.secondPlayer,
                  good.substr(played.firstPlayer, played.secondPlayer - played.firstPlayer))
             .substr(0, good.size() - 16 + played.secondPlayer - played.firstPlayer),
         "velmora/1/(name,);velmora/1/later;", true, true},
        // Further on, without the end marker nothing proves the repeat is no other
        // installation's part whose install key chunk is missing: the rest is left out,
        // any user's after the last one read.
        {"player 0's chunks repeated after player 1's, the end marker cut off",
         Inserted(good, played.endMarker,
                  good.substr(played.firstPlayer, played.secondPlayer - played.firstPlayer))
             .substr(0, good.size() - 16 + played.secondPlayer - played.firstPlayer),
         "velmora/1/(,);velmora/1/later;", true, true},
    };
    InitLogOnStandardError();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove((PrefsPath() + ".damaged").c_str());
        mFolder.Write("prefs.dat", c.file);
        {
            TPrefs prefs(true, kKey, "velmora");
            EXPECT_EQ(Losses(prefs), c.losses);
            EXPECT_EQ(Binary(prefs, "userdata", 0), c.record ? record : "<missing>");
            EXPECT_STREQ(prefs.GetString("name", "-", 1).CStr(), c.second ? "Bo" : "-");
            EXPECT_TRUE(prefs.Save());
        }
        const bool whole = std::string(c.losses).empty() && !c.damaged;
        EXPECT_EQ(TTempFolder::Read(PrefsPath() + ".damaged"), whole ? "" : c.file);
        TPrefs again(false, kKey, "velmora");
        EXPECT_EQ(Losses(again), "") << "the new file is whole";
        EXPECT_STREQ(again.GetString("name", "-", 1).CStr(), c.second ? "Bo" : "-");
    }
}

// Every damaged file read is kept under a name of its own: the first as
// "prefs.dat.damaged", the later ones numbered from 2, whatever the earlier ones became;
// the log names each.
TEST_F(TPrefsTest, EachDamagedFileIsKeptUnderItsOwnName)
{
    const std::string good = PlayedFile().text;
    const std::string names[] = {".damaged", ".damaged.2", ".damaged.3"};
    std::vector<std::string> damaged;
    for (size_t i = 0; i < std::size(names); ++i) {
        damaged.push_back(good.substr(0, good.size() - 20 - i)); // cut short: damaged
        mFolder.Write("prefs.dat", damaged.back());
        InitLog(mFolder.Path().c_str());
        {
            TPrefs prefs(true, kKey, "velmora");
            EXPECT_TRUE(prefs.Save());
        }
        InitLog(nullptr);
        EXPECT_NE(TTempFolder::Read(mFolder / "logfile.txt")
                      .find("the damaged file is kept as " + PrefsPath() + names[i]),
                  std::string::npos)
            << names[i];
    }
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(TTempFolder::Read(PrefsPath() + names[i]), damaged[i]) << names[i];
    // A folder where a copy would go is passed over too.
    std::filesystem::create_directory(PrefsPath() + ".damaged.4");
    mFolder.Write("prefs.dat", damaged[0]);
    {
        TPrefs prefs(true, kKey, "velmora");
        EXPECT_TRUE(prefs.Save());
    }
    EXPECT_EQ(TTempFolder::Read(PrefsPath() + ".damaged.5"), damaged[0]);
}

// A file that is there but cannot be opened (as after a start with root's rights under
// a strict umask) is never taken for a missing one: nothing is read, the log says why,
// and the first save sets the file aside, under the first name where nothing stands,
// before it writes the new one; a save that cannot set it aside writes nothing. Run as a
// user without root's rights, who cannot read it.
TEST_F(TPrefsTest, AFileThatCannotBeOpenedIsSetAsideNeverReplaced)
{
    const std::string played = PlayedFile().text;
    struct TCase
    {
        const char* name;
        bool keptBefore;      // an unreadable copy set aside earlier stands there
        bool folderWritable;  // the player may write in the folder
        const char* keptName; // where the file goes ("" when the save must fail)
    };
    const TCase cases[] = {
        {"no permission to read it", false, true, ".unreadable"},
        {"an unreadable copy kept before", true, true, ".unreadable.2"},
        {"a folder the player cannot write", false, false, ""},
    };
    InitLogOnStandardError();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFolder folder;
        TPathMap::Get().SetDataFolders(folder.Path().c_str(), "", "");
        TPathMap::Get().Remove("user:prefs.dat"); // where the last case found it
        const std::string path = folder / "prefs.dat";
        folder.Write("prefs.dat", played);
        ASSERT_EQ(chmod(path.c_str(), 0), 0);
        if (c.keptBefore) {
            folder.Write("prefs.dat.unreadable", "older");
            ASSERT_EQ(chmod((path + ".unreadable").c_str(), 0), 0);
        }
        PlainUser::Own(mFolder.Path()); // the log's
        PlainUser::Own(folder.Path());
        ASSERT_EQ(chmod(folder.Path().c_str(), c.folderWritable ? 0755 : 0555), 0);
        const std::string told = PlainUser::Run([&] {
            std::string failures;
            InitLog(mFolder.Path().c_str());
            TPrefs prefs(true, kKey, "velmora");
            if (prefs.GetFileState() != TPrefs::TFileState::kUnreadable)
                failures += "not found unreadable; ";
            if (std::string(prefs.GetUnreadableReason().CStr()) != "Permission denied")
                failures += std::string("reason: ") + prefs.GetUnreadableReason().CStr() + "; ";
            if (prefs.GetUserCount() != 0)
                failures += "players read; ";
            if (c.folderWritable && prefs.GetKeptName() != path + c.keptName)
                failures += "kept name: " + prefs.GetKeptName() + "; ";
            const bool saved = prefs.SetString("k", "v", -1, true) && prefs.Save();
            if (saved != c.folderWritable)
                failures += saved ? "saved; " : "not saved; ";
            InitLog(nullptr);
            return failures;
        });
        EXPECT_EQ(told, "");
        ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
        const std::string log = TTempFolder::Read(mFolder / "logfile.txt");
        EXPECT_NE(log.find("prefs: user:prefs.dat: cannot be read (Permission denied); nothing "
                           "loaded; the file is left as it is"),
                  std::string::npos)
            << log;
        if (c.folderWritable) {
            EXPECT_EQ(TTempFolder::Read(path + c.keptName), played) << "set aside whole";
            EXPECT_NE(log.find("the file that cannot be read is set aside as " + path + c.keptName),
                      std::string::npos)
                << log;
            TPrefs again(false, kKey, "velmora");
            EXPECT_STREQ(again.GetString("k", "-").CStr(), "v") << "the new file";
        } else {
            EXPECT_EQ(TTempFolder::Read(path), played) << "left as it was";
            EXPECT_NE(log.find("not saved: the file that cannot be read could not be set aside"),
                      std::string::npos)
                << log;
        }
        if (c.keptBefore) {
            EXPECT_EQ(TTempFolder::Read(path + ".unreadable"), "older");
        }
        TPathMap::Get().SetDataFolders(mFolder.Path().c_str(), "", "");
        TPathMap::Get().Remove("user:prefs.dat");
    }
}

// A folder the player cannot open (mode 000) is never taken for a missing file: nothing is
// read, the log and the state say why, a save fails, and the file in it is untouched.
TEST_F(TPrefsTest, AFolderThatCannotBeOpenedIsNeverTakenForNoFile)
{
    TTempFolder folder;
    TPathMap::Get().SetDataFolders(folder.Path().c_str(), "", "");
    TPathMap::Get().Remove("user:prefs.dat");
    const std::string played = PlayedFile().text;
    folder.Write("prefs.dat", played);
    PlainUser::Own(mFolder.Path()); // the log's
    PlainUser::Own(folder.Path());
    ASSERT_EQ(chmod(folder.Path().c_str(), 0), 0);
    const std::string told = PlainUser::Run([&] {
        std::string failures;
        InitLog(mFolder.Path().c_str());
        TPrefs prefs(true, kKey, "velmora");
        if (prefs.GetFileState() != TPrefs::TFileState::kFolderUnreadable)
            failures += "not found unreadable; ";
        if (std::string(prefs.GetUnreadableReason().CStr()) != "Permission denied")
            failures += std::string("reason: ") + prefs.GetUnreadableReason().CStr() + "; ";
        if (prefs.SetString("k", "v", -1, true) && prefs.Save())
            failures += "saved; ";
        InitLog(nullptr);
        return failures;
    });
    EXPECT_EQ(told, "");
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    EXPECT_NE(TTempFolder::Read(mFolder / "logfile.txt")
                  .find("prefs: user:prefs.dat: its folder cannot be opened (Permission denied); "
                        "nothing loaded; nothing there is replaced"),
              std::string::npos);
    EXPECT_EQ(TTempFolder::Read(folder / "prefs.dat"), played) << "untouched";
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.dat.unreadable"));
    TPathMap::Get().SetDataFolders(mFolder.Path().c_str(), "", "");
}

// A kept copy takes the first name where nothing at all stands: a copy the player cannot
// read, or a link that leads nowhere, holds its name as well as any file.
TEST_F(TPrefsTest, KeptCopiesTakeANameWhereNothingStands)
{
    const std::string damaged = PlayedFile().text.substr(0, 200);
    mFolder.Write("prefs.dat", damaged);
    mFolder.Write("prefs.dat.damaged", "first");
    ASSERT_EQ(chmod((PrefsPath() + ".damaged").c_str(), 0), 0);
    ASSERT_EQ(symlink((mFolder / "gone").c_str(), (PrefsPath() + ".damaged.2").c_str()), 0);
    PlainUser::Own(mFolder.Path());
    PlainUser::Own(PrefsPath());
    const std::string told = PlainUser::Run([&] {
        TPrefs prefs(true, kKey, "velmora");
        if (prefs.GetKeptName() != PrefsPath() + ".damaged.3")
            return "kept name: " + prefs.GetKeptName();
        return std::string(prefs.Save() ? "" : "not saved");
    });
    EXPECT_EQ(told, "");
    EXPECT_EQ(TTempFolder::Read(PrefsPath() + ".damaged"), "first");
    struct stat info = {};
    EXPECT_EQ(lstat((PrefsPath() + ".damaged.2").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link is left as it was";
    EXPECT_EQ(TTempFolder::Read(PrefsPath() + ".damaged.3"), damaged);
}

// "prefs.dat" as a link (to a synced folder, say) is read through and written through:
// the link stays, its file takes the new contents (its temporary file beside it, none
// left behind), and a damaged file's copy is kept beside it too.
TEST_F(TPrefsTest, ALinkedFileIsWrittenThroughToItsFile)
{
    const std::string played = PlayedFile().text;
    struct TCase
    {
        const char* name;
        std::string link;   // what the link holds
        bool viaSecondLink; // prefs.dat links to a link that links to the file
        bool damaged;
    };
    const TCase cases[] = {
        {"absolute", mFolder / "synced/prefs.dat", false, false},
        {"relative", "synced/prefs.dat", false, false},
        {"through a second link", mFolder / "synced/link.dat", true, false},
        {"to a damaged file", mFolder / "synced/prefs.dat", false, true},
    };
    const std::string target = mFolder / "synced/prefs.dat";
    InitLogOnStandardError();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(mFolder / "synced");
        std::filesystem::remove(PrefsPath());
        const std::string file = c.damaged ? played.substr(0, played.size() - 5) : played;
        mFolder.Write("synced/prefs.dat", file);
        if (c.viaSecondLink) {
            ASSERT_EQ(symlink(target.c_str(), (mFolder / "synced/link.dat").c_str()), 0);
        }
        ASSERT_EQ(symlink(c.link.c_str(), PrefsPath().c_str()), 0);
        InitLog(mFolder.Path().c_str());
        {
            TPrefs prefs(true, kKey, "velmora");
            EXPECT_STREQ(prefs.GetString("name", "-", 0).CStr(), "Anna");
            EXPECT_EQ(prefs.GetLinkTarget(), target);
            EXPECT_TRUE(prefs.SetString("name", "Cleo", 0, true));
        }
        InitLog(nullptr);
        struct stat info = {};
        ASSERT_EQ(lstat(PrefsPath().c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "still a link";
        TPrefs again(false, kKey, "velmora");
        EXPECT_STREQ(again.GetString("name", "-", 0).CStr(), "Cleo");
        EXPECT_NE(TTempFolder::Read(target).find("ENDS"), std::string::npos) << "written there";
        EXPECT_NE(access((target + ".tmp").c_str(), F_OK), 0);
        EXPECT_NE(access((PrefsPath() + ".tmp").c_str(), F_OK), 0);
        EXPECT_EQ(TTempFolder::Read(target + ".damaged"), c.damaged ? file : "");
        const std::string log = TTempFolder::Read(mFolder / "logfile.txt");
        EXPECT_NE(log.find("prefs: user:prefs.dat: a link to " + target + "; read and saved there"),
                  std::string::npos)
            << log;
    }
}

TEST_F(TPrefsTest, AFileWithoutChecksumsIsReadAndGainsThemAtTheNextSave)
{
    mFolder.Write("prefs.dat",
                  TChunkWriter().Install("velmora").User(1).Pair("name", "Anna").Text());
    {
        TPrefs prefs(true, kKey, "velmora");
        EXPECT_EQ(Losses(prefs), "");
        EXPECT_STREQ(prefs.GetString("name", "-", 0).CStr(), "Anna");
        prefs.SetString("name", "Bo", 1, true);
    }
    EXPECT_NE(access((PrefsPath() + ".damaged").c_str(), F_OK), 0);
    const std::string saved = TTempFolder::Read(PrefsPath());
    ASSERT_GT(saved.size(), 8u);
    EXPECT_EQ(uint8_t(saved[7]) & 0x80, 0x80) << "the first length carries the checksum flag";
    EXPECT_EQ(saved.substr(saved.size() - 16, 4), "ENDS");
    TPrefs again(false, kKey, "velmora");
    EXPECT_EQ(Losses(again), "");
    EXPECT_STREQ(again.GetString("name", "-", 0).CStr(), "Anna");
    EXPECT_STREQ(again.GetString("name", "-", 1).CStr(), "Bo");
}

// What stands as the file but cannot be read as one is not read (and never waits): the
// log says so, and the next save sets it aside as it is, never replaces it.
TEST_F(TPrefsTest, WhatIsNotARegularFileIsNotReadAndSetAside)
{
    const std::string path = PrefsPath();
    struct TCase
    {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    const TCase cases[] = {
        {"pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"link to an endless device", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
         "not a regular file"},
        {"link to nowhere",
         [&] { ASSERT_EQ(symlink((mFolder / "gone").c_str(), path.c_str()), 0); },
         "a link that leads nowhere (a missing target or a loop)"},
        {"link loop", [&] { ASSERT_EQ(symlink(path.c_str(), path.c_str()), 0); },
         "a link that leads nowhere (a missing target or a loop)"},
        {"folder", [&] { ASSERT_TRUE(std::filesystem::create_directory(path)); }, "a folder"},
    };
    const std::string kept = path + ".unreadable";
    InitLogOnStandardError();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        std::filesystem::remove(kept);
        c.make();
        const std::filesystem::file_status found = std::filesystem::symlink_status(path);
        InitLog(mFolder.Path().c_str());
        {
            TPrefs prefs(true, kKey, "velmora");
            EXPECT_EQ(prefs.GetUserCount(), 0);
            EXPECT_EQ(prefs.GetFileState(), TPrefs::TFileState::kUnreadable);
            EXPECT_STREQ(prefs.GetUnreadableReason().CStr(), c.reason);
            EXPECT_EQ(prefs.GetKeptName(), kept);
            EXPECT_TRUE(prefs.SetString("k", "v", -1, true));
        }
        InitLog(nullptr);
        const std::string log = TTempFolder::Read(mFolder / "logfile.txt");
        EXPECT_NE(log.find(std::string("ERROR: prefs: user:prefs.dat: is ") + c.reason +
                           "; not read; left as it is and set aside as " + kept),
                  std::string::npos)
            << log;
        // What stood there is kept as it was (the same kind of thing), beside the new file.
        EXPECT_EQ(std::filesystem::symlink_status(kept).type(), found.type());
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        TPrefs again(false, kKey, "velmora");
        EXPECT_STREQ(again.GetString("k", "-").CStr(), "v");
    }
    std::filesystem::remove_all(kept);
}

// A damaged file larger than what is read is kept whole by the next save, not cut to the
// part that was read.
TEST_F(TPrefsTest, ADamagedFileLargerThanTheLimitIsKeptWhole)
{
    std::string file =
        TChunkWriter::Checked().Install("velmora").User(1).Pair("name", "Anna").Text();
    file.resize((64u << 20) + 4096, 'j'); // no end marker: damaged
    mFolder.Write("prefs.dat", file);
    {
        TPrefs prefs(true, kKey, "velmora");
        EXPECT_EQ(prefs.GetFileState(), TPrefs::TFileState::kDamaged);
        EXPECT_STREQ(prefs.GetString("name", "-", 0).CStr(), "Anna");
        EXPECT_TRUE(prefs.Save());
    }
    EXPECT_TRUE(TTempFolder::Read(PrefsPath() + ".damaged") == file) << "kept whole";
    TPrefs again(false, kKey, "velmora");
    EXPECT_EQ(again.GetFileState(), TPrefs::TFileState::kWhole);
    EXPECT_STREQ(again.GetString("name", "-", 0).CStr(), "Anna");
}

TEST_F(TPrefsTest, AFileLargerThanTheLimitKeepsItsValidPart)
{
    std::string file =
        TChunkWriter::Checked().Install("velmora").User(1).Pair("name", "Anna").End().Text();
    file.resize((64u << 20) + 4096, 'j');
    mFolder.Write("prefs.dat", file);
    TPrefs prefs(false, kKey, "velmora");
    EXPECT_EQ(Losses(prefs), "");
    EXPECT_STREQ(prefs.GetString("name", "-", 0).CStr(), "Anna");
}

// What the chunk reader made of a file image.
struct TReaderRun
{
    bool read = false;
    bool stopped = false;
    size_t work = 0;
    TPrefsSections sections;
    std::vector<TPrefsLoss> losses;
};

TReaderRun ReadWithReader(const std::string& file)
{
    EncryptionWrapper cipher;
    cipher.Init(kKey);
    TPrefsChunkReader reader(cipher, "read");
    TReaderRun run;
    TPrefsChunkReader::TResult result = reader.Read(reinterpret_cast<const uint8_t*>(file.data()),
                                                    file.size(), "velmora", run.sections);
    run.read = result.read;
    run.stopped = result.stopped;
    run.work = result.work;
    run.losses = std::move(result.losses);
    return run;
}

// Whatever the bytes, the whole work of a read (every byte deciphered, checksummed or
// looked at) stays within its bound, a small multiple of the file's size; the files whose
// leading chunk is damaged load nothing and lose the whole file.
TEST(TPrefsChunkReaderTest, CraftedFilesCostAtMostTheirBudget)
{
    const TCraftedPrefs kinds[] = {
        TCraftedPrefs::kToTheEnd,        TCraftedPrefs::kChained,
        TCraftedPrefs::kUserUnits,       TCraftedPrefs::kClaimsOverChunks,
        TCraftedPrefs::kDamagedUnits,    TCraftedPrefs::kWholeUsers,
        TCraftedPrefs::kWholePairs,      TCraftedPrefs::kWholeSections,
        TCraftedPrefs::kSectionsOfUsers,
    };
    for (const TCraftedPrefs kind : kinds) {
        for (const size_t size : {size_t(64) << 10, size_t(1) << 20, size_t(9) << 20}) {
            SCOPED_TRACE(std::to_string(size) + " kind " + std::to_string(int(kind)));
            const std::string file = CraftedPrefsFile(size, kind);
            ASSERT_EQ(file.size(), size);
            const TReaderRun run = ReadWithReader(file);
            EXPECT_LE(run.work, TPrefsChunkReader::WorkLimit(size));
            // Every entry made was paid for (once 38 bytes made 1,025).
            size_t entries = 0;
            for (const auto& [name, section] : run.sections)
                entries += section.size();
            EXPECT_LE(entries * TPrefsFormat::kEntryWork, TPrefsChunkReader::WorkLimit(size));
            EXPECT_LE(run.losses.size(), TPrefsChunkPlacer::kMostLosses + 2);
            if (kind != TCraftedPrefs::kToTheEnd && kind != TCraftedPrefs::kChained) {
                EXPECT_TRUE(run.read);
                continue;
            }
            EXPECT_FALSE(run.read);
            EXPECT_TRUE(run.sections.empty());
            ASSERT_EQ(run.losses.size(), 1u);
            EXPECT_EQ(run.losses[0].kind, TPrefsLoss::TKind::kFile);
        }
    }
}

// A file as written pays for its players' entries with room to spare, every one with its
// "USER" chunk: a thousand players, each with a few values, read whole.
TEST(TPrefsChunkReaderTest, PlayersAsWrittenPayForTheirEntries)
{
    TPrefs prefs(false, kKey, "velmora");
    for (int user = 0; user <= TPrefs::kMaxUser; ++user) {
        ASSERT_TRUE(prefs.SetString("name", TString::Printf("P%d", user), user));
        ASSERT_TRUE(prefs.SetInt("firsttime", 1, user));
    }
    // And players without a value: only their "USER" chunks.
    TPrefs empty(false, kKey, "velmora");
    ASSERT_TRUE(empty.SetInt("v", 1, TPrefs::kMaxUser));
    for (TPrefs* store : {&prefs, &empty}) {
        const TBytes image = store->BuildFileImage();
        const TReaderRun run = ReadWithReader(std::string(image.begin(), image.end()));
        EXPECT_TRUE(run.read);
        EXPECT_TRUE(run.losses.empty());
        ASSERT_EQ(run.sections.count("velmora"), 1u);
        EXPECT_EQ(run.sections.at("velmora").size(), size_t(TPrefs::kMaxEntryIndex) + 1);
    }
}

// A stop asked for (SIGTERM, SIGINT) ends the reading at once, whatever the file: the
// log says so, and nothing is saved over the file, which stays as it was and is read
// whole at the next start.
TEST_F(TPrefsTest, AStopEndsTheReadingAndNothingIsSavedOverTheFile)
{
    const std::string played = PlayedFile().text;
    const std::string files[] = {played, CraftedPrefsFile(1 << 20, TCraftedPrefs::kChained),
                                 CraftedPrefsFile(1 << 20, TCraftedPrefs::kUserUnits)};
    TStopRequest::Install();
    for (const std::string& file : files) {
        SCOPED_TRACE(file.size());
        mFolder.Write("prefs.dat", file);
        ASSERT_EQ(std::raise(SIGTERM), 0); // handled at once: the request stands
        InitLog(mFolder.Path().c_str());
        {
            TPrefs prefs(true, kKey, "velmora");
            EXPECT_EQ(prefs.GetFileState(), TPrefs::TFileState::kStopped);
            EXPECT_EQ(prefs.GetUserCount(), 0);
            prefs.SetString("name", "Cy", 0);
            EXPECT_FALSE(prefs.Save());
        }
        InitLog(nullptr);
        TStopRequest::Forget();
        const std::string log = TTempFolder::Read(mFolder / "logfile.txt");
        EXPECT_NE(log.find("its reading was stopped (the program is asked to end)"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("not saved: its reading was stopped"), std::string::npos) << log;
        EXPECT_EQ(TTempFolder::Read(PrefsPath()), file) << "left as it was";
        EXPECT_FALSE(std::filesystem::exists(PrefsPath() + ".damaged"));
    }
    // The reader itself, given the bytes: it hears the stop at its first step.
    ASSERT_EQ(std::raise(SIGINT), 0);
    InitLog(mFolder.Path().c_str());
    for (const std::string& file : files) {
        const TReaderRun run = ReadWithReader(file);
        EXPECT_FALSE(run.read);
        EXPECT_TRUE(run.stopped);
        EXPECT_TRUE(run.sections.empty());
        EXPECT_TRUE(run.losses.empty());
        EXPECT_LE(run.work, TWorkAccount::kStopLookEvery);
    }
    InitLog(nullptr);
    TStopRequest::Forget();
    EXPECT_NE(TTempFolder::Read(mFolder / "logfile.txt")
                  .find("reading stopped at byte 0: the program is asked to end (SIGINT)"),
              std::string::npos);
    mFolder.Write("prefs.dat", played);
    TPrefs again(true, kKey, "velmora");
    EXPECT_EQ(again.GetFileState(), TPrefs::TFileState::kWhole);
    EXPECT_STREQ(again.GetString("name", "-", 1).CStr(), "Bo");
}

// A user chunk that comes again says so in true words: a repeated part of the file when
// the end marker proves nothing is missing (the players after it read), else a repeat or
// another installation's part whose install key chunk is missing (the rest left out).
TEST_F(TPrefsTest, ARepeatedUserChunkIsToldForWhatItIs)
{
    const TPlayedFile played = PlayedFile();
    const std::string repeated =
        played.text.substr(played.firstPlayer, played.secondPlayer - played.firstPlayer);
    // Two installations, the second one's install key chunk taken out whole.
    TChunkWriter writer = TChunkWriter::Checked();
    writer.Install("velmora").Install("aaa").User(0).User(1).Pair("name", "Cy");
    const size_t lost = writer.Size();
    writer.Install("velmora");
    const size_t lostEnd = writer.Size();
    writer.User(0).Pair("currentuser", "Anna").User(1).Pair("name", "Anna");
    const std::string sections = writer.End().Text();
    struct TCase
    {
        const char* name;
        std::string file;
        const char* said;
        const char* anna; // player 0's name in "velmora"
    };
    const TCase cases[] = {
        {"repeated in a row", Inserted(played.text, played.secondPlayer, repeated),
         "3 chunks at byte 1292 written twice in a row; the copy is passed over", "Anna"},
        {"repeated further on", Inserted(played.text, played.endMarker, repeated),
         "user 0's chunk comes again at byte", "Anna"},
        {"another installation's", sections.substr(0, lost) + sections.substr(lostEnd),
         "a user chunk comes again (a part of the file repeated, or another installation's "
         "whose install key chunk is missing)",
         "-"},
    };
    InitLogOnStandardError();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        mFolder.Write("prefs.dat", c.file);
        InitLog(mFolder.Path().c_str());
        {
            TPrefs prefs(false, kKey, "velmora");
            EXPECT_EQ(prefs.GetFileState(), TPrefs::TFileState::kDamaged);
            EXPECT_STREQ(prefs.GetString("name", "-", 0).CStr(), c.anna);
        }
        InitLog(nullptr);
        const std::string log = TTempFolder::Read(mFolder / "logfile.txt");
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        EXPECT_EQ(log.find("install key chunk was lost"), std::string::npos) << log;
        EXPECT_EQ(log.find("\"\""), std::string::npos) << "no empty key named: " << log;
    }
}

// A "USER" chunk whose index is beyond the most a file holds never tells whose the values
// before it are: once, damage followed by one made the store 2,000 entries long, and what
// was read could not be saved and read back the same.
TEST_F(TPrefsTest, AUserIndexBeyondTheMostIsNeverTaken)
{
    TChunkWriter before = TChunkWriter::Checked();
    before.Install("velmora").Install("velmora").User(0).Pair("a", "1");
    TChunkWriter after = TChunkWriter::Checked();
    after.User(2000).Pair("b", "2").User(1).Pair("c", "3");
    for (const std::string& file :
         {before.Text() + "junk" + after.Text(), before.Text() + "junk" + after.End().Text()}) {
        TPrefs prefs(false, kKey, "velmora");
        ASSERT_TRUE(
            prefs.LoadFromBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
        EXPECT_STREQ(prefs.GetString("a", "-").CStr(), "1");
        EXPECT_LE(prefs.GetUserCount(), TPrefs::kMaxUser + 1);
        const TBytes image = prefs.BuildFileImage();
        TPrefs again(false, kKey, "velmora");
        ASSERT_TRUE(again.LoadFromBytes(image.data(), image.size()));
        EXPECT_EQ(again.BuildFileImage(), image);
    }
}

// A value's owner mark proves its owner only among the users the file shows (its "USER"
// chunk, or a later user's, or the user right after the last one shown, whose chunk
// alone may be missing): one naming any other user makes no player (once, a 96-byte
// file made 1,025 entries for nothing, and the game then removed 1,023 empty players).
// It is left out and told.
TEST_F(TPrefsTest, AValueMakesNoUserTheFileDoesNotShow)
{
    struct TCase
    {
        const char* name;
        std::function<void(TChunkWriter&)> values;
        int users;
        const char* losses;
    };
    const TCase cases[] = {
        {"no user chunk, entry 1024", [](TChunkWriter& w) { w.Owner(1024).Pair("name", "x"); }, 0,
         "velmora/-1/out:1;"},
        {"past the last user shown",
         [](TChunkWriter& w) { w.User(0).Pair("a", "1").User(1).Owner(9).Pair("name", "x"); }, 1,
         "velmora/-1/out:1;"},
        // Its own "USER" chunk alone missing, or written after it: its owner is shown.
        {"the user after the last one shown",
         [](TChunkWriter& w) { w.User(0).Pair("a", "1").Owner(1).Pair("name", "x"); }, 1, ""},
        {"a later user shown",
         [](TChunkWriter& w) {
             w.User(0).Pair("a", "1").Owner(2).Pair("name", "x").User(1).User(2).Pair("z", "1");
         },
         2, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TChunkWriter file = TChunkWriter::Owned();
        file.Install("velmora").Install("velmora");
        c.values(file);
        const std::string text = file.End().Text();
        TPrefs prefs(false, kKey, "velmora");
        prefs.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        EXPECT_EQ(prefs.GetUserCount(), c.users);
        EXPECT_EQ(Losses(prefs), c.losses);
    }
}

// In a file whose chunks carry their owners, chunks without (a part of an older file
// written over it) prove no owner: their values are left out and told. Nor does the end
// marker's count, where they mix: the foreign chunks may make up for destroyed ones (once,
// another file's value was kept as player 0's, and the damage told as nothing lost).
TEST_F(TPrefsTest, ChunksWithoutOwnersAmongOwnedOnesProveNone)
{
    struct TCase
    {
        const char* name;
        std::string file;
        const char* losses;
    };
    TChunkWriter start = TChunkWriter::Owned();
    start.Install("velmora").Install("velmora").User(0).Pair("a", "1").User(1);
    // Player 0's name destroyed; a whole value of an older file in its place, counted
    // by the end marker as the destroyed one was.
    const std::string name = TChunkWriter::Owned().Pair("name", "Anna").Text();
    TChunkWriter mixed = start;
    mixed.Raw("junk", TBytes(name.size() - 8, 'j'), uint32_t(name.size() - 8));
    mixed.Marked(false).Pair("userdata", "theirs").Marked(true).User(2).Pair("name", "Bo");
    TChunkWriter foreign = start;
    foreign.Pair("name", "Anna").Marked(false).User(1).Pair("userdata", "theirs").Marked(true);
    foreign.User(2).Pair("name", "Bo");
    const TCase cases[] = {
        {"a sector of an older file", mixed.End(-1).Text(),
         "velmora/0/(,);velmora/-1/#0;velmora/-1/out:1;"},
        {"whole chunks of an older file", foreign.End().Text(), "velmora/-1/out:1;"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPrefs prefs(false, kKey, "velmora");
        prefs.LoadFromBytes(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size());
        EXPECT_EQ(prefs.GetString("userdata", "-", 0), TString("-"));
        EXPECT_EQ(prefs.GetString("name", "-", 1), TString("Bo"));
        EXPECT_EQ(Losses(prefs), c.losses);
    }
}

// A file of thousands of damaged spans: the log names the first ones and then how many
// lines more there were, and the reading ends after kMostDamagedSpans of them.
TEST_F(TPrefsTest, ThousandsOfDamagedSpansTakeAFewLogLines)
{
    mFolder.Write("prefs.dat", CraftedPrefsFile(256 << 10, TCraftedPrefs::kDamagedUnits));
    InitLog(mFolder.Path().c_str());
    {
        TPrefs prefs(false, kKey, "velmora");
        EXPECT_EQ(prefs.GetFileState(), TPrefs::TFileState::kDamaged);
        ASSERT_FALSE(prefs.GetLosses().empty());
        EXPECT_EQ(prefs.GetLosses().back().kind, TPrefs::TLoss::TKind::kLater);
        EXPECT_LE(prefs.GetLosses().size(), TPrefsChunkReader::kMostDamagedSpans + 3);
    }
    InitLog(nullptr);
    const std::string log = TTempFolder::Read(mFolder / "logfile.txt");
    size_t lines = 0;
    for (size_t at = log.find("prefs: "); at != std::string::npos; at = log.find("prefs: ", at + 1))
        ++lines;
    EXPECT_LE(lines, TPrefsDamageLog::kFullLines + 3) << log;
    EXPECT_NE(log.find("more lines about its damage are not written"), std::string::npos) << log;
    EXPECT_NE(log.find("more than 1024 damaged spans"), std::string::npos) << log;
}

// Stops the child as soon as the temporary file of one of its saves is there, and leaves
// it stopped once that file still is: the child is then in the middle of a save. A child
// that had renamed the file by the time it stopped goes on to its next save. False when
// the child ended.
bool StopWhileSaving(pid_t child, const std::string& temporary)
{
    for (;;) {
        while (access(temporary.c_str(), F_OK) != 0) {
            if (waitpid(child, nullptr, WNOHANG) != 0)
                return false;
            std::this_thread::yield();
        }
        int status = 0;
        if (kill(child, SIGSTOP) != 0 || waitpid(child, &status, WUNTRACED) != child ||
            !WIFSTOPPED(status))
            return false;
        if (access(temporary.c_str(), F_OK) == 0)
            return true;
        kill(child, SIGCONT);
    }
}

// A child process saves in a loop and is killed, again and again; every time the file
// left behind must be whole: either an earlier or a later save, never a mixture. The
// moments follow the child's own pace, so a slow or loaded machine tests the same: every
// other kill comes at a random point of one save cycle (as long as the child's last
// cycle took), the others while a save's temporary file is being written (the child
// stopped there first, however the scheduler ran it).
TEST_F(TPrefsTest, KilledWhileSavingLeavesAWholeFile)
{
    using TClock = std::chrono::steady_clock;
    constexpr int kKills = 200;
    constexpr int kValues = 40;
    {
        TPrefs first(true, kKey, "velmora");
        first.SetInt("generation", 0);
        first.Save();
    }
    const std::string temporary = PrefsPath() + ".tmp";
    std::mt19937 random(12345);
    int generationsSeen = 0;
    int killsMidSave = 0; // the temporary file was left behind: killed while writing it
    for (int kill = 0; kill < kKills; ++kill) {
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(saved[0]);
            fcntl(saved[1], F_SETFL, O_NONBLOCK); // a full pipe never holds the child up
            TPrefs prefs(true, kKey, "velmora");
            std::string filler(600, char('a' + kill % 26));
            for (int generation = prefs.GetInt("generation", 0) + 1;; ++generation) {
                for (int i = 0; i < kValues; ++i)
                    prefs.SetString(TString::Printf("value%d", i),
                                    TString::Printf("%d:%s", generation, filler.c_str()));
                prefs.SetInt("generation", generation);
                prefs.Save();
                (void)!write(saved[1], "s", 1); // one whole save done
            }
        }
        close(saved[1]);
        char signal = 0;
        ASSERT_EQ(read(saved[0], &signal, 1), 1) << "the child died before saving";
        if (kill % 2 == 0) {
            const TClock::time_point first = TClock::now();
            ASSERT_EQ(read(saved[0], &signal, 1), 1) << "the child died while saving";
            const auto cycle =
                std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - first);
            std::uniform_int_distribution<long> moment(0, static_cast<long>(cycle.count()));
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        } else if (!StopWhileSaving(child, temporary)) {
            ADD_FAILURE() << "kill " << kill << ": the child ended before a save was caught";
        }
        ::kill(child, SIGKILL);
        close(saved[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (access(temporary.c_str(), F_OK) == 0) {
            ++killsMidSave;
            unlink(temporary.c_str());
        }

        TPrefs check(false, kKey, "velmora");
        int generation = check.GetInt("generation", -1);
        ASSERT_GE(generation, 0) << "kill " << kill << ": file unreadable";
        generationsSeen = std::max(generationsSeen, generation);
        for (int i = 0; i < kValues && generation > 0; ++i) {
            TString value = check.GetString(TString::Printf("value%d", i), "");
            ASSERT_EQ(std::atoi(value.CStr()), generation) << "kill " << kill << ", value " << i;
        }
    }
    EXPECT_GT(generationsSeen, 0) << "the child never finished a save";
    EXPECT_GT(killsMidSave, 0) << "no kill landed while a save was being written";
    RecordProperty("KillsWhileWriting", killsMidSave);
}

} // namespace
