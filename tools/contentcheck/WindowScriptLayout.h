#pragma once
// A window script laid out without the game. The script runs in a state of its own after
// the engine's window library (its window-type creators, default styles and dialog
// tables), with recording stand-ins of what would make the windows; each window made is
// then placed and sized as the window toolkit does it, on an 800 x 600 screen, a picture
// (a bitmap's, or a button's up picture) sizing its window when the script gives no size.
// The game's other functions do nothing and give 0, except:
// - GetString hands back its key marked (MarkKey), so that a text made of strings still
//   names their keys;
// - ReadFile runs another script of the folder in the same state, as the game's does.
// The windows' commands (functions) are not run.

#include <map>
#include <set>
#include <string>
#include <vector>

class ContentFolder;

struct TLaidWindow
{
    std::string mType;
    std::string mName;
    int mParent = -1; // the parent's index in the list; -1: the screen
    int mLeft = 0;    // on the screen
    int mTop = 0;
    int mWidth = 0;
    int mHeight = 0;
    std::string mLabel; // as given: "#" and a text as written, or a string key; or empty
    std::string mFont;  // the font file, or empty
    int mFontSize = 0;  // 0: not given
    int mFlags = 0;     // the text's alignment flags ("flags", else "defflags")
    int mPadding = 0;
    std::string mPicture;  // as named: a bitmap's picture or a button's up picture
    int mPictureWidth = 0; // its size; 0 when the folder has no such picture
    int mPictureHeight = 0;
    // Every number the script gives the window by name, those of its own kind among them
    // (a story window's "LeftCharX"), whole.
    std::map<std::string, int> mNumbers;
};

class WindowScriptLayout
{
public:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    explicit WindowScriptLayout(const ContentFolder& folder);

    // Runs file (a window script of the folder) and lays out its windows. False, with
    // error set, when it does not compile or raises an error (the windows made until
    // then are kept).
    bool Run(const std::string& file, std::string& error);
    // The same for window-script text that no file holds (a story page's widgets), run
    // under the name chunkName.
    bool RunText(const std::string& text, const std::string& chunkName, std::string& error);

    // In the order they were made.
    const std::vector<TLaidWindow>& Windows() const { return mWindows; }
    // The files the script ran with ReadFile.
    const std::set<std::string>& Included() const { return mIncluded; }

    // GetString's stand-in result for key, and the keys a text holds so marked.
    static std::string MarkKey(const std::string& key);
    static std::vector<std::string> MarkedKeys(const std::string& text);
    // The text with each marked key replaced by what lookup gives for it.
    template <class Lookup> static std::string ReplaceKeys(const std::string& text, Lookup lookup);

    // The size of a picture the folder has (named as the scripts name it); false without
    // one.
    bool PictureSize(const std::string& picture, int& width, int& height) const;

private:
    void Place(const std::vector<std::string>& records);

    const ContentFolder& mFolder;
    std::vector<TLaidWindow> mWindows;
    std::set<std::string> mIncluded;
};

template <class Lookup>
std::string WindowScriptLayout::ReplaceKeys(const std::string& text, Lookup lookup)
{
    std::string result;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('\x01', at);
        const size_t close = open == std::string::npos ? open : text.find('\x02', open);
        if (close == std::string::npos) {
            result += text.substr(at);
            break;
        }
        result += text.substr(at, open - at);
        result += lookup(text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return result;
}
