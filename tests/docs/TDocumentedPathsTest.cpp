#include "tests/docs/TDocumentedPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> Paths(const std::string& text)
{
    std::vector<std::string> paths;
    for (const TDocumentedPaths::TPath& path : TDocumentedPaths::Find(text))
        paths.push_back(path.path);
    return paths;
}

TEST(TDocumentedPaths, FindsThePathsOfTheTree)
{
    const struct
    {
        const char* text;
        std::vector<std::string> paths;
    } cases[] = {
        {"see `game/core/GameLoop.h`.", {"game/core/GameLoop.h"}},
        {"tests/layering checks it; docs/testing.md, then", {"tests/layering", "docs/testing.md"}},
        {"    engine/platform       the Linux layer", {"engine/platform"}},
        {"(`assets/scripts/config.lua`): and `.ci/run`;", {"assets/scripts/config.lua", ".ci/run"}},
        {"the folder assets/ and assets-src/", {"assets/", "assets-src/"}},
        // Placeholders and tails of longer paths name nothing of the tree.
        {"game/minigames/<name> and fuzz/corpus/*.dirs", {}},
        {"build/test/tests/shuffled-skip.txt and ../share/velmora/assets/", {}},
        {"`<folder>/assets/` and $HOME/tools/x", {}},
        // Words that only begin like a top folder.
        {"gamers/x, engines/y, testsuite/z, tests, game", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Paths(c.text), c.paths) << c.text;
}

TEST(TDocumentedPaths, CountsLines)
{
    const std::vector<TDocumentedPaths::TPath> paths =
        TDocumentedPaths::Find("one\n\ntwo `tools/luarun` three\ntests/x");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].line, 3);
    EXPECT_EQ(paths[1].line, 4);
}

// Every file and folder the README and the pages of docs/ name exists, so a move or a
// rename that leaves a page behind fails here with the page, its line and the name.
TEST(TDocumentedPaths, EveryNamedPathExists)
{
    namespace fs = std::filesystem;
    const fs::path root = VELMORA_SOURCE_DIR;
    std::vector<fs::path> pages = {root / "README.md"};
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "docs"))
        if (entry.path().extension() == ".md")
            pages.push_back(entry.path());
    ASSERT_GT(pages.size(), 1u) << "no pages in docs/";
    size_t named = 0;
    for (const fs::path& page : pages) {
        std::ifstream in(page);
        ASSERT_TRUE(in) << page;
        std::stringstream text;
        text << in.rdbuf();
        for (const TDocumentedPaths::TPath& path : TDocumentedPaths::Find(text.str())) {
            ++named;
            EXPECT_TRUE(fs::exists(root / path.path))
                << fs::relative(page, root).string() << ":" << path.line << " names " << path.path
                << ", which the source tree does not hold";
        }
    }
    EXPECT_GT(named, 50u);
}

} // namespace
