/*
 * Tests FolderIterator, which lists the entries of a single folder: FindFiles starts a listing and
 * each Next call returns one more name until none remain. Walk gathers those names and marks
 * folders with a trailing slash, but only when it asks Next for the folder flag.
 */
#include "engine/foundation/files/FolderIterator.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Walk(FolderIterator& iterator, bool withFolders)
{
    std::vector<std::string> names;
    TString name;
    bool isFolder = false;
    // A null flag pointer makes Next leave folders out, as the second walk shows.
    while (iterator.Next(name, withFolders ? &isFolder : nullptr)) {
        names.push_back(std::string(name.CStr()) + (withFolders && isFolder ? "/" : ""));
    }
    return names;
}

TEST(FolderIterator, WalksOneFolderInNameOrder)
{
    TTempFolder temp;
    temp.Write("b.txt", "b");
    temp.Write("A.txt", "a");
    temp.Write("sub/inner.txt", "i");
    FolderIterator iterator;
    // The result is the same with or without a trailing slash. A.txt comes before b.txt, and the
    // walk does not go into sub.
    iterator.FindFiles((temp.Path() + "/").c_str());
    EXPECT_EQ(Walk(iterator, true), std::vector<std::string>({"A.txt", "b.txt", "sub/"}));
    // Once a walk has ended, Next keeps returning false until FindFiles starts a new walk.
    EXPECT_FALSE(Walk(iterator, true).size() > 0) << "an ended walk stays ended";
    iterator.FindFiles(temp.Path().c_str());
    EXPECT_EQ(Walk(iterator, false), std::vector<std::string>({"A.txt", "b.txt"}));
    iterator.FindFiles((temp.Path() + "/missing").c_str());
    // A missing folder gives an empty walk, not a failure.
    EXPECT_EQ(Walk(iterator, true), std::vector<std::string>());
}

} // namespace
