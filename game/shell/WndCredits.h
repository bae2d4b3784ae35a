#pragma once

// The rolling credits (window type "WndCredits", built by "scripts/windows/wndcredits.lua"):
// the lines of a credits file rise up the window in a loop, each a CreditLine, shown
// between the start line "initialPosY" and the final line "finalPosY" above it. When the
// last line has passed the final line they all start again.
//
// The credits file (style "creditsFile", read through the file system, at most its first
// 1024 bytes) ends every line, the last one included, with "|"; line breaks right after
// a "|" only keep the file readable and are dropped; text after the last "|" is not
// shown. A missing file, a longer one or one with text after its last "|" gets one
// log line; the window shows what it could read (maybe nothing) and closes as ever.
//
// Style keys: "creditsFile" (""), "font" ("fonts/arial.mvec"), "fontSize" (16),
// "color" ({1, 1, 1, 1}), "initialPosY" (0), "finalPosY" (0), "speed" (0, pixels per
// second). Line i starts at initialPosY + i x fontSize; the lines are laid out across the
// window's own width (the script makes it the screen's). Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "engine/ui/window/TWindowIdentified.h"

#include <memory>
#include <string>
#include <vector>

namespace YOLT::Velmora {

class CreditLine;

class WndCredits : public TWindowIdentified<WndCredits, TWindow, "WndCredits">
{
public:
    static constexpr int kPeriodMs = 16;
    static constexpr size_t kMaxFileBytes = 1024;
    static constexpr char kLineEnd = '|';
    static constexpr const char* kDefaultFont = "fonts/arial.mvec";
    static constexpr int kDefaultFontSize = 16;

    WndCredits();
    ~WndCredits() override;

    void Init(const TWindowStyle& style) override;
    void PostChildrenInit(const TWindowStyle& style) override;
    void Draw() override;
    // Moves the lines on; starts them again once the last passed the final line. True.
    bool Update() override;

    // The lines of a credits text: each part before a "|", without the line breaks that
    // follow the "|" before it; what follows the last "|" is left out.
    static std::vector<TString> SplitLines(const std::string& text);

    const std::vector<TString>& GetTextLines() const { return mTextLines; }
    size_t GetLineCount() const { return mLines.size(); }
    CreditLine& GetLine(size_t index) const { return *mLines[index]; }
    int GetRounds() const { return mRounds; }

private:
    // The file's lines into the text lines; one log line for what is wrong with it.
    void LoadLines(const TString& file);
    void CreateLines(const TString& font, const TColor& colour);

    std::vector<TString> mTextLines;
    std::vector<std::unique_ptr<CreditLine>> mLines;
    int mFontSize = kDefaultFontSize;
    int mStartY = 0;
    int mFinalY = 0;
    float mSpeed = 0.0f;
    bool mClockStarted = false;
    int mRounds = 0;
};

} // namespace YOLT::Velmora
