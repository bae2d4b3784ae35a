#include "tools/contentcheck/TextFit.h"

#include "engine/foundation/files/TMemoryFile.h"
#include "engine/foundation/math/TColor.h"
#include "engine/graphics/text/FontCache.h"
#include "engine/graphics/text/TTextLayout.h"
#include "tools/contentcheck/ContentFolder.h"
#include "tools/support/InputLimits.h"
#include "tools/support/ToolFiles.h"

#include <algorithm>

namespace {

constexpr const char* kFontEnd = ".mvec";

bool IsSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The word of text around byte at (between the spaces before and after it).
std::string WordAround(const std::string& text, size_t at)
{
    size_t first = at;
    while (first > 0 && !IsSpace(text[first - 1]))
        --first;
    size_t end = at;
    while (end < text.size() && !IsSpace(text[end]))
        ++end;
    return text.substr(first, end - first);
}

// The first byte of the line's text, or -1 for a line without characters.
int FirstByte(const TTextLine& line)
{
    for (const TTextRun& run : line.runs) {
        if (run.first >= 0 && run.first <= run.last)
            return run.first;
    }
    return -1;
}

// Where the line's characters stand across the box, and the bytes of text they show;
// false for a line without characters.
bool LineExtent(const TTextLine& line, const std::string& text, TTextLineBox& box)
{
    bool any = false;
    int first = 0;
    int last = 0;
    for (const TTextRun& run : line.runs) {
        if (run.first < 0 || run.first > run.last || run.endX <= run.startX)
            continue;
        const int left = run.startX;
        const int right = run.endX;
        box.mLeft = any ? std::min(box.mLeft, left) : left;
        box.mRight = any ? std::max(box.mRight, right) : right;
        first = any ? std::min(first, run.first) : run.first;
        last = any ? std::max(last, run.last) : run.last;
        any = true;
    }
    if (!any)
        return false;
    const int shift = line.anchorX + static_cast<int>(line.xOffset);
    box.mLeft += shift;
    box.mRight += shift;
    size_t end = std::min(text.size(), static_cast<size_t>(last) + 1);
    while (end > static_cast<size_t>(first) && IsSpace(text[end - 1]))
        --end;
    if (static_cast<size_t>(first) < end)
        box.mText = text.substr(static_cast<size_t>(first), end - static_cast<size_t>(first));
    return true;
}

} // namespace

TextFit::TextFit(const ContentFolder& folder)
{
    for (const std::string& file : folder.Files()) {
        if (!ContentFolder::EndsWith(file, kFontEnd))
            continue;
        auto bytes = std::make_unique<std::string>();
        std::string reason;
        if (!ReadWholeFile(folder.Root() + "/" + file, kMaxVectorFontBytes, *bytes, reason))
            continue; // the font cache falls back, and the missing font is reported apart
        RegisterMemoryFile(file.c_str(), bytes->data(), bytes->size());
        mFontNames.push_back(file);
        mFontFiles.push_back(std::move(bytes));
    }
    FontCache::Clear();
}

TextFit::~TextFit()
{
    FontCache::Clear();
    for (const std::string& name : mFontNames)
        RegisterMemoryFile(name.c_str(), nullptr, 0);
}

TTextFit TextFit::Measure(const std::string& text, const TTextBox& box) const
{
    TTextFit fit;
    const std::unique_ptr<TTextLayout> layout =
        CreateTextLayout(text.c_str(), box.mWidth, box.mHeight, box.mFlags, box.mFont.c_str(),
                         static_cast<unsigned int>(box.mSize), TColor(1.0f, 1.0f, 1.0f, 1.0f));
    // Where the lines start, as the layout places its block in the box.
    float y = 0.0f;
    if ((box.mFlags & TTextLayout::kCenterVertical) != 0)
        y = static_cast<float>(box.mHeight / 2) -
            static_cast<float>(layout->GetTotalHeight()) / 2.0f;
    else if ((box.mFlags & TTextLayout::kBottom) != 0)
        y = static_cast<float>(box.mHeight - layout->GetTotalHeight());
    fit.mTop = static_cast<int>(y);
    const std::vector<std::shared_ptr<TTextLine>>& lines = layout->GetLines();
    fit.mLines = static_cast<int>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const TTextLine& line = *lines[i];
        const float bottom = y + static_cast<float>(line.height);
        if (y < 0.0f || bottom > static_cast<float>(box.mHeight))
            fit.mFits = false;
        fit.mBottom = static_cast<int>(bottom + 0.5f);
        TTextLineBox lineBox;
        if (LineExtent(line, text, lineBox)) {
            lineBox.mTop = static_cast<int>(y);
            lineBox.mBottom = fit.mBottom;
            fit.mLineBoxes.push_back(lineBox);
        }
        y = bottom + static_cast<float>(box.mPadding);
        // A line that goes on in the middle of a word: the word did not fit the width.
        const int first = FirstByte(line);
        if (i > 0 && first > 0 && fit.mCutWord.empty() &&
            static_cast<size_t>(first) < text.size() && !IsSpace(text[first - 1]) &&
            text[first - 1] != '>' && !IsSpace(text[first])) {
            fit.mCutWord = WordAround(text, static_cast<size_t>(first));
            fit.mFits = false;
        }
    }
    return fit;
}
