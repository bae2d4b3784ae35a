#pragma once

// A sprite sheet described in text (a ".sheet" file): frames drawn as SVG templates, the
// sheet images rendered from them and the animation file that names the frames. One
// directive a line; "#" starts a comment line; words are separated by blanks:
//
//   cell W H                    every frame's size in pixels (required)
//   columns N                   frames per sheet row (default: all in one row)
//   origin X Y                  every frame's registration point (default 0 0)
//   name NAME                   the animation's sequence name (default "sheet")
//   set KEY VALUE...            a template value: the rest of the line
//   animation OUT.xml           the animation file, relative to the output folder
//   sheet OUT.png [KEY=VALUE]...  a sheet image with its own template values; the first
//                               is the one the animation file names
//   frame NAME TEMPLATE [KEY=VALUE]...  the next frame, drawn from the template (a path
//                               relative to the .sheet file) with these values
//   anim NAME DELAY [loop] FRAME...  a script function playing the named frames, DELAY ms
//                               each, once or (with "loop") until stopped
//   point NAME X Y FRAME...     a named point of the named frames (an "anchor" of the
//                               animation file: where the game hangs something from the
//                               frame), X Y from the frame's registration point
//
// A template is an SVG file of the cell's size in which "{{KEY}}" stands for a value; a
// frame's values win over its sheet's, and those over "set".

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using TSheetValues = std::map<std::string, std::string>;

struct TSheetPoint
{
    std::string mName;
    int mX = 0;
    int mY = 0;
};

struct TSheetFrame
{
    std::string mName;
    std::string mTemplate; // as written, relative to the .sheet file
    TSheetValues mValues;
    std::vector<TSheetPoint> mPoints;
};

struct TSheetImage
{
    std::string mOutput; // relative to the output folder
    TSheetValues mValues;
};

struct TSheetAnim
{
    std::string mName;
    int mDelay = 0;
    bool mLoop = false;
    std::vector<int> mFrames; // indexes into TSheetRecipe::mFrames
};

struct TSheetRecipe
{
    // Limits that keep a mistyped number from asking for a sheet beyond any real one.
    static constexpr int kMaxCell = 1024;
    static constexpr int kMaxFrames = 1024;
    static constexpr int kMaxSheetSide = 4096;

    int mCellWidth = 0;
    int mCellHeight = 0;
    int mColumns = 0; // 0: one row
    int mOriginX = 0;
    int mOriginY = 0;
    std::string mName = "sheet";
    std::string mAnimation; // empty: no animation file
    TSheetValues mDefaults;
    std::vector<TSheetImage> mImages;
    std::vector<TSheetFrame> mFrames;
    std::vector<TSheetAnim> mAnims;

    int GetColumns() const;
    int GetRows() const;
    int GetSheetWidth() const { return GetColumns() * mCellWidth; }
    int GetSheetHeight() const { return GetRows() * mCellHeight; }
};

// Reads a .sheet file's text. False with error set to "line N: <what>" (or the whole
// file's fault) when a line is not a directive as above, a number is out of range, a
// name repeats, an anim or a point names an unknown frame, or the cell, a sheet or a frame is
// missing.
bool ParseSheetRecipe(const std::string& text, TSheetRecipe& recipe, std::string& error);

// The template with every "{{KEY}}" replaced by its value (frame, then image, then the
// defaults). False with error naming the first key that has no value or is not closed.
bool FillTemplate(const std::string& text, const TSheetRecipe& recipe, const TSheetImage& image,
                  const TSheetFrame& frame, std::string& filled, std::string& error);

// The animation file's XML: the sequence, the first sheet's name as seen from the
// animation file's folder, the frames on the sheet and the script with one function per
// anim.
std::string MakeAnimationXml(const TSheetRecipe& recipe);

// An SVG of the whole sheet placing frame file i (frameFiles[i], relative to the sheet
// SVG's folder) in its cell.
std::string MakeSheetSvg(const TSheetRecipe& recipe, const std::vector<std::string>& frameFiles);
