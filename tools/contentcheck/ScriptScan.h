#pragma once
// What a script in the engine's Lua dialect names, read without running it: it is
// compiled, and every string constant of its functions that looks like a content name
// (a path with a content file's extension, or a path of folders without one) is a name
// it asks for. The labels it gives windows ('label = "key"', 'Label("key")',
// 'GetString("key")') are keys of strings.xml unless they start with '#', which shows
// them as written.

#include <string>
#include <vector>

struct lua_State;

class ScriptScan
{
public:
    // Compiles the script text in L. False, with the compiler's message in error, when it
    // does not compile.
    bool Scan(lua_State* L, const std::string& text, const std::string& chunkName,
              std::string& error);

    const std::vector<std::string>& Names() const { return mNames; }
    const std::vector<std::string>& LabelKeys() const { return mLabelKeys; }

    // Whether a string is spelled like a content name.
    static bool LooksLikeContentName(const std::string& text);

private:
    void ScanLabels(const std::string& text);

    std::vector<std::string> mNames;
    std::vector<std::string> mLabelKeys;
};
