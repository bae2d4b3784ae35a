/*
 * Reads the widget style entries the game's widgets share: a placement matrix from a Lua table, a
 * label font from a string or a table, and label text, either literal after a prefix or looked up
 * in the platform's string table.
 */
#include "game/core/widgets/WidgetStyle.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "engine/ui/window/TWindowStyle.h"

namespace YOLT::Core {

namespace {

float Number(TLuaTable& table, const char* key, double fallback)
{
    // Lua numbers arrive as double and are narrowed to the float that the matrix holds.
    return static_cast<float>(table.GetNumber(key, fallback));
}

} // namespace

TMat3 ReadPlacementMatrix(TLuaTable& table)
{
    TMat3 matrix;
    // The translation goes in the matrix's third row, and scale and rotation are applied
    // afterwards. A rotation of 90 becomes about 1.5708 radians.
    matrix.At(2, 0) = Number(table, "x", 0);
    matrix.At(2, 1) = Number(table, "y", 0);
    matrix.Scale(Number(table, "scaleX", 1), Number(table, "scaleY", 1));
    matrix.Rotate(Number(table, "rotation", 0) * kRadiansPerDegree);
    return matrix;
}

WidgetFont ReadWidgetFont(const TWindowStyle& style)
{
    WidgetFont font;
    std::unique_ptr<TLuaTable> table = style.GetTable("font");
    if (!table) {
        font.name = style.GetString("font", TString());
        return font;
    }
    font.name = table->GetStringByIndex(1);
    font.size = LuaBinding::ToInteger<int>(table->GetNumberByIndex(2, WidgetFont::kDefaultSize));
    // The colour is taken only when [3] is a table; otherwise the default opaque black stays.
    if (table->GetTableByIndex(3))
        font.colour = table->GetColorByIndex(3, TColor(0.0f, 0.0f, 0.0f, 0.0f));
    return font;
}

TString ResolveLabel(const TString& label)
{
    if (label.Length() == 0)
        return label;
    // "#Play" shows "Play", and "#" alone gives "".
    if (label.CStr()[0] == '#')
        return TString(label.CStr() + 1);
    return TPlatform::LocalText(label);
}

} // namespace YOLT::Core
