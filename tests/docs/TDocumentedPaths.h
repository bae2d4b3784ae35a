#pragma once

// The files and folders of the source tree that a Markdown page names: every path that
// begins with one of the tree's top folders (engine/, game/, tests/, tools/, bench/,
// fuzz/, assets/, assets-src/, cmake/, packaging/, docs/, .ci/), in backticks, in a code
// block or in the text. A path ends at the first character that no file name here holds
// (a blank, a quote, a bracket); a full stop, comma, colon or semicolon that ends it is
// the sentence's. A path that goes on with a placeholder ("game/minigames/<name>",
// "fuzz/corpus/*", "{{KEY}}", "$VAR") stands for many and is left out, and so is a path
// that is only the tail of a longer one ("build/test/tests/x" names no "tests/x").

#include <string>
#include <vector>

class TDocumentedPaths
{
public:
    struct TPath
    {
        int line; // 1-based
        std::string path;
    };

    // The paths text names, in the order it names them.
    static std::vector<TPath> Find(const std::string& text);
};
