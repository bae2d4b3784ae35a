/*
 * Parses a .sheet text into a TSheetRecipe and builds outputs from it. TSheetParser takes each
 * directive line through ReadDirectives, keeps anim and point lines until every frame is known,
 * and then checks the whole recipe. FillTemplate fills a frame's SVG template from the frame's
 * values, then the image's, then the recipe's defaults. MakeSheetSvg places the filled frame files
 * on a grid, and MakeAnimationXml writes the same grid as frame rectangles with anchors, plus one
 * Lua function per anim.
 */
#include "tools/svgsheet/sheet/SheetRecipe.h"

#include "tools/support/DirectiveText.h"
#include "tools/support/ToolOptions.h"

#include <algorithm>
#include <sstream>

namespace {

// The text after the first n words of line, without its leading blanks.
std::string RestAfterWords(const std::string& line, int n)
{
    // Each pass skips blanks and then a word. For "set fill  #fff none\r" with n = 2, at stops
    // after "fill", and the result is "#fff none" with the trailing \r trimmed. With fewer than n
    // words the result is "".
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        // If no word was left, find_first_of also returns npos, so this single check covers both
        // searches.
        if (at == std::string::npos)
            return "";
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos)
        return "";
    const size_t end = line.find_last_not_of(" \t\r");
    return line.substr(at, end - at + 1);
}

bool IsName(const std::string& word)
{
    // Only ASCII letters, digits, '_' and '-' are allowed, and the word must not be empty.
    // "walk-1" is a name, "a.b" is not.
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// A path below the output folder: no absolute path, no "..", no quotes or markup.
bool IsOutputPath(const std::string& path)
{
    // ".." is refused anywhere in the path, so "a..png" is refused too.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
        return false;
    return path.find_first_of("\"'<>&\\") == std::string::npos;
}

class TSheetParser
{
public:
    explicit TSheetParser(TSheetRecipe& recipe) : mRecipe(recipe) {}

    bool Parse(const std::string& text, std::string& error)
    {
        // When ParseLine refuses a line, mError holds the reason Fail set, and it is handed back
        // as what.
        const TDirectiveHandler handle = [this](const std::string& line,
                                                const std::vector<std::string>& words,
                                                std::string& what) {
            const bool parsed = ParseLine(line, words);
            what = mError;
            return parsed;
        };
        if (!ReadDirectives(text, handle, error))
            return false;
        // Finish runs only when every line was accepted.
        return Finish(error);
    }

private:
    // Returns false so that callers can write return Fail(...).
    bool Fail(const std::string& what)
    {
        mError = what;
        return false;
    }

    bool Number(const std::string& word, int min, int max, int& value)
    {
        // The range is checked by ParseWholeNumber, so the cast to int cannot lose the value. "0"
        // for a cell side fails with "is not a whole number from 1 to ...".
        int64_t whole = 0;
        if (!ParseWholeNumber(word.c_str(), min, max, whole))
            return Fail("\"" + word + "\" is not a whole number from " + std::to_string(min) +
                        " to " + std::to_string(max));
        value = static_cast<int>(whole);
        return true;
    }

    // The count includes the directive word, so "cell 32 48" passes Count(words, 3) and the
    // message says "takes 2 words".
    bool Count(const std::vector<std::string>& words, size_t count)
    {
        if (words.size() != count)
            return Fail(words[0] + " takes " + std::to_string(count - 1) + " words");
        return true;
    }

    bool Assignments(const std::vector<std::string>& words, size_t first, TSheetValues& values)
    {
        for (size_t i = first; i < words.size(); ++i) {
            // The split is at the first '=', so "tint=a=b" gives the key tint the value "a=b". An
            // empty value is allowed, and a repeated key keeps its last value.
            const size_t equals = words[i].find('=');
            if (equals == std::string::npos || !IsName(words[i].substr(0, equals)))
                return Fail("\"" + words[i] + "\" is not KEY=VALUE");
            values[words[i].substr(0, equals)] = words[i].substr(equals + 1);
        }
        return true;
    }

    bool ParseLine(const std::string& line, const std::vector<std::string>& words)
    {
        // A repeated cell, columns, origin, name or set line overwrites the earlier one. Only
        // animation is refused a second time.
        const std::string& what = words[0];
        if (what == "cell")
            return Count(words, 3) &&
                   Number(words[1], 1, TSheetRecipe::kMaxCell, mRecipe.mCellWidth) &&
                   Number(words[2], 1, TSheetRecipe::kMaxCell, mRecipe.mCellHeight);
        if (what == "columns")
            return Count(words, 2) &&
                   Number(words[1], 1, TSheetRecipe::kMaxFrames, mRecipe.mColumns);
        if (what == "origin")
            return Count(words, 3) &&
                   Number(words[1], -TSheetRecipe::kMaxCell, TSheetRecipe::kMaxCell,
                          mRecipe.mOriginX) &&
                   Number(words[2], -TSheetRecipe::kMaxCell, TSheetRecipe::kMaxCell,
                          mRecipe.mOriginY);
        if (what == "name") {
            if (!Count(words, 2))
                return false;
            if (!IsName(words[1]))
                return Fail("\"" + words[1] + "\" is not a name");
            mRecipe.mName = words[1];
            return true;
        }
        if (what == "set") {
            if (words.size() < 3 || !IsName(words[1]))
                return Fail("set takes a key and a value");
            // Unlike KEY=VALUE words, set keeps the rest of the line with its inner blanks, so
            // "set fill #fff none" stores "#fff none".
            mRecipe.mDefaults[words[1]] = RestAfterWords(line, 2);
            return true;
        }
        if (what == "animation") {
            if (!Count(words, 2))
                return false;
            if (!mRecipe.mAnimation.empty())
                return Fail("a second animation file");
            // At least 5 characters, so there is a name before ".xml": "a.xml" passes and ".xml"
            // does not.
            if (!IsOutputPath(words[1]) || words[1].size() < 5 ||
                words[1].compare(words[1].size() - 4, 4, ".xml") != 0)
                return Fail("\"" + words[1] + "\" is not a relative path ending in .xml");
            mRecipe.mAnimation = words[1];
            return true;
        }
        if (what == "sheet")
            return ParseImage(words);
        if (what == "frame")
            return ParseFrame(words);
        // Anim and point lines are kept whole and parsed in Finish, so they may name frames that
        // appear later in the file.
        if (what == "anim" || what == "point") {
            mAnimLines.push_back(words);
            return true;
        }
        return Fail("unknown directive \"" + what + "\"");
    }

    bool ParseImage(const std::vector<std::string>& words)
    {
        if (words.size() < 2)
            return Fail("sheet takes an output file");
        TSheetImage image;
        image.mOutput = words[1];
        if (!IsOutputPath(image.mOutput))
            return Fail("\"" + image.mOutput + "\" is not a relative path");
        for (const TSheetImage& other : mRecipe.mImages)
            if (other.mOutput == image.mOutput)
                return Fail("sheet " + image.mOutput + " is named twice");
        if (!Assignments(words, 2, image.mValues))
            return false;
        mRecipe.mImages.push_back(std::move(image));
        return true;
    }

    bool ParseFrame(const std::vector<std::string>& words)
    {
        if (words.size() < 3 || !IsName(words[1]))
            return Fail("frame takes a name and a template");
        // Frame names are unique. A frame's index in mFrames is its cell on the sheet and its
        // place in the XML.
        if (FindFrame(words[1]) >= 0)
            return Fail("frame " + words[1] + " is named twice");
        if (mRecipe.mFrames.size() >= TSheetRecipe::kMaxFrames)
            return Fail("more than " + std::to_string(TSheetRecipe::kMaxFrames) + " frames");
        TSheetFrame frame;
        frame.mName = words[1];
        frame.mTemplate = words[2];
        if (!Assignments(words, 3, frame.mValues))
            return false;
        mRecipe.mFrames.push_back(std::move(frame));
        return true;
    }

    int FindFrame(const std::string& name) const
    {
        for (size_t i = 0; i < mRecipe.mFrames.size(); ++i)
            if (mRecipe.mFrames[i].mName == name)
                return static_cast<int>(i);
        return -1;
    }

    bool ParseAnim(const std::vector<std::string>& words)
    {
        TSheetAnim anim;
        if (words.size() < 4 || !IsName(words[1]))
            return Fail("anim takes a name, a delay and frames");
        anim.mName = words[1];
        for (const TSheetAnim& other : mRecipe.mAnims)
            if (other.mName == anim.mName)
                return Fail("anim " + anim.mName + " is named twice");
        // The delay must be from 1 to 60000.
        if (!Number(words[2], 1, 60000, anim.mDelay))
            return false;
        size_t first = 3;
        // The size check above guarantees words[3] exists. "anim walk 100 loop" with no frame
        // after it fails below as having no frames.
        if (words[3] == "loop") {
            anim.mLoop = true;
            ++first;
        }
        for (size_t i = first; i < words.size(); ++i) {
            const int frame = FindFrame(words[i]);
            if (frame < 0)
                return Fail("anim " + anim.mName + " names no frame \"" + words[i] + "\"");
            // Indices are stored, not names, and a frame may appear more than once in an anim.
            anim.mFrames.push_back(frame);
        }
        if (anim.mFrames.empty())
            return Fail("anim " + anim.mName + " has no frames");
        mRecipe.mAnims.push_back(std::move(anim));
        return true;
    }

    bool ParsePoint(const std::vector<std::string>& words)
    {
        TSheetPoint point;
        if (words.size() < 5 || !IsName(words[1]))
            return Fail("point takes a name, x, y and frames");
        point.mName = words[1];
        if (!Number(words[2], -TSheetRecipe::kMaxCell, TSheetRecipe::kMaxCell, point.mX) ||
            !Number(words[3], -TSheetRecipe::kMaxCell, TSheetRecipe::kMaxCell, point.mY))
            return false;
        // The same coordinates are added to each frame that is named. A frame that already has a
        // point of this name is refused.
        for (size_t i = 4; i < words.size(); ++i) {
            const int frame = FindFrame(words[i]);
            if (frame < 0)
                return Fail("point " + point.mName + " names an unknown frame \"" + words[i] +
                            "\"");
            std::vector<TSheetPoint>& points = mRecipe.mFrames[frame].mPoints;
            for (const TSheetPoint& other : points)
                if (other.mName == point.mName)
                    return Fail("point " + point.mName + " is given twice for frame " + words[i]);
            points.push_back(point);
        }
        return true;
    }

    bool Finish(std::string& error)
    {
        // Deferred lines run in file order, and the first error stops the parse with that line's
        // reason.
        for (const std::vector<std::string>& words : mAnimLines) {
            if (!(words[0] == "point" ? ParsePoint(words) : ParseAnim(words))) {
                error = mError;
                return false;
            }
        }
        // Number requires at least 1, so a zero width means no cell line was given, which also
        // sets the height. Only the first failing check is reported.
        if (mRecipe.mCellWidth == 0)
            error = "no cell size";
        else if (mRecipe.mFrames.empty())
            error = "no frames";
        else if (mRecipe.mImages.empty())
            error = "no sheet";
        else if (mRecipe.GetSheetWidth() > TSheetRecipe::kMaxSheetSide ||
                 mRecipe.GetSheetHeight() > TSheetRecipe::kMaxSheetSide)
            error = "the sheet would be " + std::to_string(mRecipe.GetSheetWidth()) + " x " +
                    std::to_string(mRecipe.GetSheetHeight()) + ", larger than " +
                    std::to_string(TSheetRecipe::kMaxSheetSide) + " on a side";
        return error.empty();
    }

    TSheetRecipe& mRecipe;
    std::vector<std::vector<std::string>> mAnimLines; // read once every frame is known
    std::string mError;
};

const std::string* FindValue(const std::string& key, const TSheetRecipe& recipe,
                             const TSheetImage& image, const TSheetFrame& frame)
{
    // The most specific value wins: a frame's color=red overrides a sheet's color=blue, which
    // overrides "set color".
    for (const TSheetValues* values : {&frame.mValues, &image.mValues, &recipe.mDefaults}) {
        const auto found = values->find(key);
        if (found != values->end())
            return &found->second;
    }
    return nullptr;
}

std::string Folder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // Unlike a bare directory name, this keeps the trailing slash and gives "" when there is no
    // slash: "anims/walk.xml" gives "anims/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Quotes are escaped but apostrophes are not, and every attribute written here is double-quoted.
std::string EscapeAttribute(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// One Lua function per anim, on one line each (no comments, so the text survives any
// joining of lines).
std::string MakeScript(const TSheetRecipe& recipe)
{
    std::string script;
    for (const TSheetAnim& anim : recipe.mAnims) {
        std::string list;
        for (int frame : anim.mFrames)
            list += (list.empty() ? "" : ",") + std::to_string(frame + 1);
        const std::string show = "frames{" + list + "}";
        // An anim walk with delay 100, loop and frames 0 and 1 gives "function walk() delay(100)
        // while true do frames{1,2} end end".
        script += "function " + anim.mName + "() delay(" + std::to_string(anim.mDelay) + ") " +
                  (anim.mLoop ? "while true do " + show + " end" : show) + " end\n";
    }
    return script;
}

} // namespace

int TSheetRecipe::GetColumns() const
{
    // Columns never exceed the frame count and are at least 1. With 5 frames and columns 8 the
    // result is 5, and with no columns line all frames sit in one row.
    const int frames = static_cast<int>(mFrames.size());
    return mColumns > 0 ? std::min(mColumns, std::max(frames, 1)) : std::max(frames, 1);
}

int TSheetRecipe::GetRows() const
{
    const int columns = GetColumns();
    // Rows are rounded up: 5 frames in 2 columns give (5 + 1) / 2 = 3.
    return (std::max(static_cast<int>(mFrames.size()), 1) + columns - 1) / columns;
}

bool ParseSheetRecipe(const std::string& text, TSheetRecipe& recipe, std::string& error)
{
    return TSheetParser(recipe).Parse(text, error);
}

bool FillTemplate(const std::string& text, const TSheetRecipe& recipe, const TSheetImage& image,
                  const TSheetFrame& frame, std::string& filled, std::string& error)
{
    filled.clear();
    size_t at = 0;
    for (;;) {
        const size_t open = text.find("{{", at);
        // The text up to the next "{{" is copied, or the rest of the text when none is left. A
        // lone "}}" is copied as it stands.
        filled += text.substr(at, open == std::string::npos ? std::string::npos : open - at);
        if (open == std::string::npos)
            return true;
        const size_t close = text.find("}}", open + 2);
        if (close == std::string::npos) {
            error = "a \"{{\" is not closed";
            return false;
        }
        // The key is taken verbatim, so "{{ color }}" looks up " color ", which no IsName key can
        // match.
        const std::string key = text.substr(open + 2, close - open - 2);
        const std::string* value = FindValue(key, recipe, image, frame);
        if (value == nullptr) {
            error = "no value for {{" + key + "}}";
            return false;
        }
        // The value is inserted without escaping.
        filled += *value;
        at = close + 2;
    }
}

std::string MakeAnimationXml(const TSheetRecipe& recipe)
{
    // The engine looks for the sheet in the animation file's folder first, then as named.
    const std::string& sheet = recipe.mImages.front().mOutput;
    const std::string folder = Folder(recipe.mAnimation);
    // With the anim at "anims/walk.xml", the sheet "anims/walk.png" becomes "walk.png", while
    // "img/walk.png" is kept whole. When neither has a slash, both folders are "" and the whole
    // name is kept.
    const std::string image = Folder(sheet) == folder ? sheet.substr(folder.size()) : sheet;
    std::ostringstream xml;
    // The recipe name, as set by the name directive, and frame names are IsName words, so they are
    // written without escaping.
    xml << "<sequence name=\"" << recipe.mName << "\" source=\"velmora\">\n";
    xml << "    <img w=\"" << recipe.GetSheetWidth() << "\" h=\"" << recipe.GetSheetHeight()
        << "\" name=\"" << EscapeAttribute(image) << "\"/>\n";
    xml << "    <framelist>\n";
    const int columns = recipe.GetColumns();
    for (size_t i = 0; i < recipe.mFrames.size(); ++i) {
        // The grid is filled row by row: with 4 columns, frame 5 sits at column 1, row 1, so x
        // equals the cell width.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        xml << "        <frame x=\"" << column * recipe.mCellWidth << "\" y=\""
            << row * recipe.mCellHeight << "\" w=\"" << recipe.mCellWidth << "\" h=\""
            << recipe.mCellHeight << "\" regx=\"" << recipe.mOriginX << "\" regy=\""
            << recipe.mOriginY << "\" name=\"" << recipe.mFrames[i].mName << "\"";
        if (recipe.mFrames[i].mPoints.empty()) {
            xml << "/>\n";
            continue;
        }
        xml << ">\n";
        for (const TSheetPoint& point : recipe.mFrames[i].mPoints)
            xml << "            <anchor name=\"" << point.mName << "\" x=\"" << point.mX
                << "\" y=\"" << point.mY << "\"/>\n";
        xml << "        </frame>\n";
    }
    xml << "    </framelist>\n";
    xml << "    <script luascript=\"" << EscapeAttribute(MakeScript(recipe)) << "\"/>\n";
    xml << "</sequence>\n";
    return xml.str();
}

std::string MakeSheetSvg(const TSheetRecipe& recipe, const std::vector<std::string>& frameFiles)
{
    std::ostringstream svg;
    // Width, height and viewBox match, so one SVG unit is one pixel of the rendered sheet.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << recipe.GetSheetWidth()
        << "\" height=\"" << recipe.GetSheetHeight() << "\" viewBox=\"0 0 "
        << recipe.GetSheetWidth() << " " << recipe.GetSheetHeight() << "\">\n";
    const int columns = recipe.GetColumns();
    // The frame files are placed in the same row-by-row order as in the XML, so file i lands in
    // the cell that frame i is given there.
    for (size_t i = 0; i < frameFiles.size(); ++i) {
        svg << "  <image x=\"" << (static_cast<int>(i) % columns) * recipe.mCellWidth << "\" y=\""
            << (static_cast<int>(i) / columns) * recipe.mCellHeight << "\" width=\""
            << recipe.mCellWidth << "\" height=\"" << recipe.mCellHeight << "\" href=\""
            << EscapeAttribute(frameFiles[i]) << "\"/>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}
