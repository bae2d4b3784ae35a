/*
 * Tests TPackageList, which reads the directory of a package file built by TPackageWriter,
 * registers the package's entries in the path map, and lets TFile read them from a mapping of the
 * package. Load writes a package under assets and loads its directory by its "::" name. ReadAll
 * opens a name and returns everything it reads. PutU32 patches little-endian fields to build
 * damaged directories. The tests cover a bad magic, directories that are short or oversized,
 * entries that lie outside the file, which of packages and loose files wins, text mode, the end
 * flag, and loading the same package path again.
 */
#include "engine/foundation/files/TPackageList.h"

#include "engine/foundation/files/TFile.h"
#include "engine/foundation/files/TMemoryFile.h"
#include "engine/foundation/files/TPackageWriter.h"
#include "engine/foundation/files/TPathMap.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads up to GetSize plus 8 bytes and keeps only as many as Read returns, so a text-mode read
// that comes back shorter is kept exactly.
std::string ReadAll(const char* path, TFileMode mode = kFileReadBinary)
{
    TFile file;
    if (!file.Open(path, mode)) {
        return "<cannot open>";
    }
    std::string bytes(static_cast<size_t>(file.GetSize()) + 8, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

std::string Package(std::initializer_list<std::pair<std::string, std::string>> entries)
{
    TPackageWriter writer;
    for (const auto& [name, bytes] : entries) {
        writer.Add(name, bytes);
    }
    return writer.Build();
}

void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

class TPackageListTest : public EngineStateTest
{
protected:
    void SetUp() override { TPathMap::Get().SetWorkingFolder(mTemp.Path().c_str()); }

    bool Load(const std::string& name, const std::string& bytes)
    {
        mTemp.Write("assets/" + name, bytes);
        // Returns whatever LoadPackageDirectory returns; the package file stays on disk under
        // assets.
        return LoadPackageDirectory(TPathMap::Get(), ("::assets/" + name).c_str());
    }

    TTempFolder mTemp;
};

TEST_F(TPackageListTest, EntriesReadFromTheMappedPackage)
{
    // Entry names match in lower case, so "Scripts/Config.lua" opens as "scripts/config.lua", and
    // "assets/" may prefix an entry's key like any asset key.
    ASSERT_TRUE(Load("main.hvp", Package({{"Scripts/Config.lua", "config"}, {"ui/a.png", "png"}})));
    EXPECT_EQ(ReadAll("scripts/config.lua"), "config");
    EXPECT_EQ(ReadAll("assets/ui/a.png"), "png");
    EXPECT_EQ(TPackageList::Get().GetCount(), 1);
}

TEST_F(TPackageListTest, AWrongMagicRegistersNothing)
{
    std::string bytes = Package({{"a.txt", "a"}});
    // Changing the fourth header byte breaks the magic, and a 3-byte file is too short to hold a
    // header.
    bytes[3] = 'X';
    EXPECT_FALSE(Load("bad.hvp", bytes));
    EXPECT_FALSE(FileExists("a.txt"));
    EXPECT_FALSE(Load("tiny.hvp", "HVP"));
    EXPECT_EQ(TPackageList::Get().GetCount(), 0);
}

TEST_F(TPackageListTest, ALaterPackageWinsAndALooseFileWinsOverBoth)
{
    mTemp.Write("assets/a.hvp", Package({{"same.txt", "from a"}, {"only_a.txt", "a"}}));
    mTemp.Write("assets/b.hvp", Package({{"same.txt", "from b"}}));
    // After the scan same.txt comes from b.hvp, while only_a.txt, which b lacks, still comes from
    // a.
    ScanAssetFolder("assets", "");
    EXPECT_EQ(ReadAll("same.txt"), "from b");
    EXPECT_EQ(ReadAll("only_a.txt"), "a");

    mTemp.Write("assets/same.txt", "loose");
    // Clear empties the map, so the second scan starts over and also finds the new loose file.
    TPathMap::Get().Clear();
    ScanAssetFolder("assets", "");
    EXPECT_EQ(ReadAll("same.txt"), "loose");
}

TEST_F(TPackageListTest, TextModeDropsCarriageReturnsButCountsThem)
{
    ASSERT_TRUE(Load("p.hvp", Package({{"t.txt", "a\r\nb"}})));
    TFile file;
    ASSERT_TRUE(file.Open("t.txt", kFileReadText));
    char buffer[8] = {};
    // 4 bytes are asked for and 3 come back because "\r" is dropped, yet Tell gives 4 since the
    // position counts every byte consumed.
    EXPECT_EQ(file.Read(buffer, 4), 3u);
    EXPECT_EQ(std::string(buffer, 3), "a\nb");
    EXPECT_EQ(file.Tell(), 4);
}

TEST_F(TPackageListTest, EofIsSetOnlyByAReadPastTheEndAndClearedBySeeking)
{
    ASSERT_TRUE(Load("p.hvp", Package({{"e.bin", "xyz"}})));
    TFile file;
    ASSERT_TRUE(file.Open("e.bin", kFileReadBinary));
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_FALSE(file.Eof()) << "unlike a memory file, the last byte is not the end yet";
    EXPECT_EQ(FileGetc(&file), -1);
    EXPECT_TRUE(file.Eof());
    file.Seek(1, kSeekStart);
    EXPECT_FALSE(file.Eof());
    // Seeking past the length clamps to 3 and leaves the flag clear; the read of 0 bytes that
    // follows sets it.
    file.Seek(10, kSeekStart);
    EXPECT_EQ(file.Tell(), 3);
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_TRUE(file.Eof());
    file.Seek(5, kSeekEnd); // clamped to the length: the flag stays
    EXPECT_TRUE(file.Eof());
    // Unget steps back to 2 and clears the flag.
    file.Unget();
    EXPECT_FALSE(file.Eof());
    EXPECT_EQ(file.Tell(), 2);
    // Package entries cannot be written.
    EXPECT_EQ(file.Write("q", 1), 0u);
}

TEST_F(TPackageListTest, EntriesOutsideTheFileAreSkipped)
{
    std::string bytes = Package({{"good.txt", "good"}, {"far.txt", "abcd"}, {"long.txt", "x"}});
    // The directory starts with 8 header bytes; each entry then has a name-length byte, the name,
    // a 4-byte offset and a 4-byte length. far.txt's offset is at 8 + 17 + 8 = 33, and long.txt's
    // length is at 8 + 17 + 16 + 9 + 4 = 54.
    const size_t farOffset = 8 + (1 + 8 + 8) + (1 + 7);
    const size_t longLength = 8 + (1 + 8 + 8) + (1 + 7 + 8) + (1 + 8) + 4;
    PutU32(bytes, farOffset, 0xfffffff0u);
    PutU32(bytes, longLength, 0xffffffffu);
    // The two damaged entries are skipped, yet the package still loads and good.txt reads
    // normally.
    ASSERT_TRUE(Load("p.hvp", bytes));
    EXPECT_EQ(ReadAll("good.txt"), "good");
    EXPECT_FALSE(FileExists("far.txt"));
    EXPECT_FALSE(FileExists("long.txt"));
}

TEST_F(TPackageListTest, AShortDirectoryIsRefusedWhole)
{
    const std::string bytes = Package({{"a.txt", "a"}, {"b.txt", "b"}});
    std::string huge = bytes;
    // Header bytes 4 to 7 hold the entry count.
    PutU32(huge, 4, 0x7fffffffu);
    std::string negative = bytes;
    PutU32(negative, 4, 0x80000000u);
    // The first entry takes 1 + 5 + 8 = 14 bytes, so 8 + 14 + 3 cuts the second entry short, and 6
    // bytes cut the count itself; either way the whole package is refused.
    EXPECT_FALSE(Load("cut.hvp", bytes.substr(0, 8 + 14 + 3)));
    EXPECT_FALSE(Load("count.hvp", bytes.substr(0, 6)));
    // A count of 0x7fffffff claims far more entries than the file holds, so the package is refused
    // and a.txt stays unregistered.
    EXPECT_FALSE(Load("huge.hvp", huge));
    EXPECT_FALSE(FileExists("a.txt"));
    EXPECT_TRUE(Load("negative.hvp", negative)) << "a count of 2^31 or more counts as none";
    EXPECT_FALSE(FileExists("a.txt"));
}

TEST_F(TPackageListTest, ReRegisteringAPathKeepsItsIndexAndOpenEntriesStayReadable)
{
    ASSERT_TRUE(Load("p.hvp", Package({{"old.txt", "old"}, {"same.txt", "one"}})));
    ASSERT_TRUE(Load("q.hvp", Package({{"q.txt", "q"}})));
    TFile open;
    // Opened before the package is replaced, so it keeps reading the old package.
    ASSERT_TRUE(open.Open("same.txt", kFileReadBinary));

    // Replaced as a new file (a file rewritten in place would change under its mapping).
    mTemp.Write("p.new", Package({{"same.txt", "two"}}));
    std::filesystem::rename(mTemp / "p.new", mTemp / "assets/p.hvp");
    // Loading the same path again keeps index 0 and a count of 2 instead of adding a third
    // package.
    ASSERT_TRUE(LoadPackageDirectory(TPathMap::Get(), "::assets/p.hvp"));
    EXPECT_EQ(TPackageList::Get().GetCount(), 2);
    EXPECT_EQ(TPackageList::Get().Find("::assets/p.hvp"), 0);
    EXPECT_EQ(ReadAll("same.txt"), "two");
    char buffer[4] = {};
    EXPECT_EQ(open.Read(buffer, 3), 3u);
    EXPECT_STREQ(buffer, "one") << "an open entry keeps the old mapping alive";
    // The old entry now points past the end of the smaller package: refused, not read.
    EXPECT_EQ(ReadAll("old.txt"), "<cannot open>");
}

TEST_F(TPackageListTest, AnUnmappablePackageKeepsItsEntriesButCannotOpenThem)
{
    const std::string bytes = Package({{"inner.txt", "inner"}});
    // A package inside a memory file cannot be mapped: its directory loads and its names exist,
    // but no entry opens.
    RegisterMemoryFile("mem.hvp", bytes.data(), bytes.size());
    ASSERT_TRUE(LoadPackageDirectory(TPathMap::Get(), "mem.hvp"));
    EXPECT_TRUE(FileExists("inner.txt"));
    EXPECT_EQ(ReadAll("inner.txt"), "<cannot open>");
}

TEST_F(TPackageListTest, BadPackageLocationsFailToOpen)
{
    ASSERT_TRUE(Load("p.hvp", Package({{"a.txt", "a"}})));
    for (const char* location :
         {"@1:0,1", "@-1:0,1", "@0", "@0:25", "@0:20,9999", "@0:4294967295,2"}) {
        // Each location is set under the key x; it must either not count as existing or fail to
        // open, so it is never read.
        TPathMap::Get().Set("x", location);
        EXPECT_FALSE(FileExists("x") && ReadAll("x") != "<cannot open>") << location;
    }
}

} // namespace
