#pragma once
// The names the game's code (and the engine's) asks the content for, read from a text
// file: one name a line, as the code spells it (a picture may leave out ".png" or
// ".jpg"; load options after '?' are allowed), or "string: KEY" for a key that
// strings.xml must hold. Blank lines and lines starting with '#' are comments.

#include <string>
#include <vector>

struct TCodeName
{
    std::string mName;
    std::string mWhere; // "<list file>:<line>"
    bool mIsStringKey = false;
};

class CodeNames
{
public:
    // Reads the list. False, with reason set, when the file cannot be read or a line is
    // not understood.
    bool Load(const std::string& path, std::string& reason);

    const std::vector<TCodeName>& Names() const { return mNames; }

private:
    std::vector<TCodeName> mNames;
};
