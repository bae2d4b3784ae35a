// Sprite-sheet descriptions through the sheet assembler's reader, and a read one through
// its template filler and animation writer: any text must be read or refused with a
// reason, never crash, hang or allocate without bound. The frame template is the text
// after the first line "----" (or a fixed one).
#include "tools/svgsheet/sheet/SheetRecipe.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\n----\n");
    const std::string text = input.substr(0, split);
    const std::string frameTemplate =
        split == std::string::npos ? "<svg>{{a}}</svg>" : input.substr(split + 6);
    TSheetRecipe recipe;
    std::string error;
    if (!ParseSheetRecipe(text, recipe, error))
        return 0;
    std::string filled;
    for (const TSheetImage& image : recipe.mImages)
        FillTemplate(frameTemplate, recipe, image, recipe.mFrames.front(), filled, error);
    MakeAnimationXml(recipe);
    MakeSheetSvg(recipe, std::vector<std::string>(recipe.mFrames.size(), "frame.svg"));
    return 0;
}
