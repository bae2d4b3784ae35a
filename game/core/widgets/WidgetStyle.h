#pragma once

// Style keys the game's widgets share: the placement matrix of a picture or label
// ({x, y, scaleX, scaleY, rotation}), the label font ("font": a name, or {name, size,
// colour}) and label texts (a leading "#" shows the rest literally, anything else is a
// string-table key).

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TMat3.h"

class TLuaTable;
class TWindowStyle;

namespace YOLT::Core {

constexpr float kRadiansPerDegree = 0.017453292f;

struct WidgetFont
{
    static constexpr int kDefaultSize = 15;

    TString name; // "": the built-in font
    int size = kDefaultSize;
    TColor colour{0.0f, 0.0f, 0.0f, 1.0f};
};

// Identity moved to ("x", "y"), then scaled by ("scaleX", "scaleY"), then turned by
// "rotation" degrees; missing keys leave that part as the identity.
TMat3 ReadPlacementMatrix(TLuaTable& table);

// "font" of style: a string names the font; a table gives the name at [1], the size at
// [2] and the colour (four numbers, missing ones 0) at [3].
WidgetFont ReadWidgetFont(const TWindowStyle& style);

// The text a "label" stands for: "" for "", the rest of a text that starts with "#",
// else the string table's text for the key (the key itself without a string table).
TString ResolveLabel(const TString& label);

} // namespace YOLT::Core
