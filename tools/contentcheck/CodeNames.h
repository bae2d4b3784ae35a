#pragma once
// The names the game's code (and the engine's) asks the content for, read from a text
// file: one name a line, as the code spells it (a picture may leave out ".png" or
// ".jpg"; load options after '?' are allowed), or "string: KEY" for a key that
// strings.xml must hold, or "text: SCRIPT WINDOW TEXT" for a text the code writes into
// the window of that name that the window script SCRIPT makes (TEXT as the code builds
// it, to the end of the line; {PATTERN} in it stands for the text of each string key
// that PATTERN matches, where '*' matches any characters). Blank lines and lines starting
// with '#' are comments.

#include <string>
#include <vector>

struct TCodeName
{
    std::string mName;
    std::string mWhere; // "<list file>:<line>"
    bool mIsStringKey = false;
};

// A text the code writes into a window of a window script.
struct TCodeText
{
    std::string mScript;   // the window script, below the content folder
    std::string mWindow;   // the window's name
    std::string mTemplate; // the text, with at most one {PATTERN}
    std::string mWhere;    // "<list file>:<line>"
};

class CodeNames
{
public:
    // Reads the list. False, with reason set, when the file cannot be read or a line is
    // not understood.
    bool Load(const std::string& path, std::string& reason);

    const std::vector<TCodeName>& Names() const { return mNames; }
    const std::vector<TCodeText>& Texts() const { return mTexts; }

private:
    std::vector<TCodeName> mNames;
    std::vector<TCodeText> mTexts;
};
