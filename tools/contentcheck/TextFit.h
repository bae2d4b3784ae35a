#pragma once
// How a text lays out in a window's box, measured with the engine's own text layout in
// the font, size, alignment and line spacing the window draws it with. A text fits when
// every line stands inside the box (a line whose bottom lies below the box is not drawn
// at all, and one that starts above its top is drawn over what lies above) and no word
// is cut across two lines because it is wider than the box.
//
// The fonts are the ".mvec" files of a content folder, read once and handed to the
// engine's font cache under their names for as long as the TextFit lives (one at a time:
// the font cache is the process's).

#include <memory>
#include <string>
#include <vector>

class ContentFolder;

// A window's text box as the window draws into it.
struct TTextBox
{
    std::string mFont; // a font file of the folder ("fonts/arial_rounded.mvec"); empty: the
                       // engine's built-in font
    int mSize = 16;    // the letters' size in pixels
    int mWidth = 0;
    int mHeight = 0;
    int mFlags = 0;   // the layout's alignment flags (TTextLayout::kCenter ...)
    int mPadding = 0; // extra pixels after each line
};

// Where a laid-out line stands in its box (pixels from the box's top left corner) and
// the text it shows.
struct TTextLineBox
{
    int mLeft = 0;
    int mTop = 0;
    int mRight = 0;
    int mBottom = 0;
    std::string mText;
};

struct TTextFit
{
    bool mFits = true;
    int mLines = 0;
    int mTop = 0;         // where the first line starts in the box (below 0: above it)
    int mBottom = 0;      // where the last line ends
    std::string mCutWord; // the first word cut across two lines, or empty
    std::vector<TTextLineBox> mLineBoxes; // the lines with characters, top to bottom
};

class TextFit
{
public:
    explicit TextFit(const ContentFolder& folder);
    ~TextFit();
    TextFit(const TextFit&) = delete;
    TextFit& operator=(const TextFit&) = delete;

    // How text (the string table's text, with its markup) lays out in box.
    TTextFit Measure(const std::string& text, const TTextBox& box) const;

private:
    std::vector<std::string> mFontNames;
    std::vector<std::unique_ptr<std::string>> mFontFiles; // registered while this lives
};
