/*
 * Tests TFile and the stdio-like free functions built on it (FileOpen, FileRead, FileWrite,
 * FileGetc, FileUngetc, FileClose and others) with disk files. The fixture sets the path map's
 * working folder to a temporary folder so that "::" names resolve inside it, and tests that write
 * also set a user data folder. A closed TFile answers every call with a fixed value instead of
 * failing. An open disk file behaves like stdio: it has three seek origins and an end flag that a
 * short read sets. It holds one byte of push-back. Read modes need an existing file, while write
 * and append modes create it.
 */
#include "engine/foundation/files/TFile.h"

#include "engine/foundation/files/TPathMap.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TFileTest : public EngineStateTest
{
protected:
    void SetUp() override { TPathMap::Get().SetWorkingFolder(mTemp.Path().c_str()); }

    TTempFolder mTemp;
};

// Uses plain TEST because a default-built TFile is closed and needs no working folder.
TEST(TFileClosed, EveryOperationAnswersTheClosedValue)
{
    TFile file;
    char buffer[4];
    EXPECT_FALSE(file.IsOpen());
    // The closed values: size 0, position -1, no bytes read or written, and Eof true; Seek, Unget
    // and a repeated Close do nothing.
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_EQ(file.Write("ab", 2), 0u);
    EXPECT_TRUE(file.Eof());
    file.Seek(1, kSeekStart);
    file.Unget();
    file.Close();
    file.Close();
    // FileError reports 1 both for a closed file and for null, FileGetc returns -1 for null, and
    // FileClose accepts null.
    EXPECT_EQ(FileError(&file), 1);
    EXPECT_EQ(FileError(nullptr), 1);
    EXPECT_EQ(FileGetc(nullptr), -1);
    FileClose(nullptr);
}

TEST_F(TFileTest, DiskReadSeekTellAndEofFollowStdio)
{
    mTemp.Write("data.bin", "0123456789");
    TFile file;
    // "::" resolves the name against the working folder.
    ASSERT_TRUE(file.Open("::data.bin", kFileReadBinary));
    EXPECT_EQ(FileError(&file), 0);
    EXPECT_EQ(file.GetSize(), 10);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file.Tell(), 4);

    // Origins: 0 = from the current position, 1 = from the start, 2 = from the end.
    file.Seek(2, kSeekCurrent);
    EXPECT_EQ(file.Tell(), 6);
    file.Seek(1, kSeekStart);
    EXPECT_EQ(file.Tell(), 1);
    file.Seek(-3, kSeekEnd);
    EXPECT_EQ(file.Tell(), 7);
    file.Seek(2, static_cast<TSeekOrigin>(9)); // any other origin counts from the start
    EXPECT_EQ(file.Tell(), 2);
    EXPECT_EQ(file.GetSize(), 10);
    EXPECT_EQ(file.Tell(), 2) << "GetSize keeps the position";

    file.Seek(-2, kSeekEnd);
    EXPECT_FALSE(file.Eof());
    // 16 bytes are asked for and only 2 remain, so the read returns 2.
    EXPECT_EQ(file.Read(buffer, 16), 2u);
    EXPECT_TRUE(file.Eof()) << "a short read sets the end flag";
    // After the end FileGetc returns -1, the same as fgetc's EOF.
    EXPECT_EQ(FileGetc(&file), -1);
}

TEST_F(TFileTest, DiskUngetStepsBackOverOneByteOnce)
{
    mTemp.Write("data.bin", "abc");
    TFile* file = FileOpen("::data.bin", kFileReadText);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FileGetc(file), 'a');
    EXPECT_EQ(FileGetc(file), 'b');
    // The first step back moves the position from 2 to 1, so 'b' is read again.
    FileUngetc(file);
    FileUngetc(file); // the second one does nothing
    EXPECT_EQ(FileGetc(file), 'b');
    EXPECT_EQ(FileGetc(file), 'c');
    EXPECT_EQ(FileGetc(file), -1);
    FileClose(file);
}

TEST_F(TFileTest, TextModeReadsBytesUnchanged)
{
    mTemp.Write("crlf.txt", "a\r\nb");
    TFile file;
    ASSERT_TRUE(file.Open("::crlf.txt", kFileReadText));
    char buffer[8] = {};
    // Text mode on disk does not translate "\r\n": all 4 bytes come back, unlike the memory and
    // package files, which drop the carriage return.
    EXPECT_EQ(file.Read(buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "a\r\nb");
}

TEST_F(TFileTest, ReadModesNeedAnExistingFileWriteModesCreateIt)
{
    const std::string user = mTemp.MakeFolder("user");
    TPathMap::Get().SetDataFolders(user.c_str(), "", "");
    // Opening a missing file for reading gives null.
    EXPECT_EQ(FileOpen("user:new.txt", kFileReadBinary), nullptr);

    TFile* out = FileOpen("user:new.txt", kFileWriteBinary);
    ASSERT_NE(out, nullptr);
    // FileWrite counts whole elements, here 5 elements of 1 byte each.
    EXPECT_EQ(FileWrite("hello", 1, 5, out), 5u);
    FileClose(out);
    // Append mode adds to the end of the existing bytes instead of truncating, which gives
    // "hello!".
    out = FileOpen("user:new.txt", kFileAppendText);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(FileWrite("!", 1, 1, out), 1u);
    FileClose(out);
    EXPECT_EQ(TTempFolder::Read(user + "/new.txt"), "hello!");

    TFile* in = FileOpen("user:new.txt", kFileReadBinary);
    ASSERT_NE(in, nullptr);
    char buffer[8] = {};
    // The file holds 6 bytes, so of the 4 elements of 2 bytes asked for, only 3 are whole.
    EXPECT_EQ(FileRead(buffer, 2, 4, in), 3u) << "whole elements of 2 bytes";
    FileClose(in);
}

TEST_F(TFileTest, WritingCreatesTheMissingFoldersOfAUserPath)
{
    const std::string user = mTemp.MakeFolder("user");
    TPathMap::Get().SetDataFolders(user.c_str(), "", "");
    TFile file;
    // Opening for writing makes user/a and user/a/b before it creates the file.
    ASSERT_TRUE(file.Open("user:a/b/c.txt", kFileWriteBinary));
    file.Close();
    EXPECT_TRUE(std::filesystem::is_directory(user + "/a/b"));
    EXPECT_TRUE(std::filesystem::is_regular_file(user + "/a/b/c.txt"));
}

TEST_F(TFileTest, FileExistsFollowsResolution)
{
    mTemp.Write("here.txt", "x");
    EXPECT_TRUE(FileExists("::here.txt"));
    EXPECT_FALSE(FileExists("::gone.txt"));
    // No LoadFinalList ran in this test, so a name without a prefix has no asset key to match.
    EXPECT_FALSE(FileExists("here.txt")) << "a relative path is not a disk path";
}

TEST_F(TFileTest, AFolderDoesNotOpenAsAFile)
{
    mTemp.MakeFolder("sub");
    EXPECT_TRUE(FileExists("::sub"));
    // FileExists counts a folder as existing, but a folder cannot be opened.
    EXPECT_EQ(FileOpen("::sub", kFileReadBinary), nullptr);
}

} // namespace
