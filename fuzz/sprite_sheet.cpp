// Sprite-sheet descriptions through the sheet assembler's reader, and a read one through
// its template filler and animation writer: any text must be read or refused with a
// reason, never crash, hang or allocate without bound. The frame template is the text
// after the first line "----" (or a fixed one).
#include "tools/svgsheet/sheet/SheetSpec.h"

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
    TSheetSpec spec;
    std::string error;
    if (!ParseSheetSpec(text, spec, error))
        return 0;
    std::string filled;
    for (const TSheetImage& image : spec.mImages)
        FillTemplate(frameTemplate, spec, image, spec.mFrames.front(), filled, error);
    MakeAnimationXml(spec);
    MakeSheetSvg(spec, std::vector<std::string>(spec.mFrames.size(), "frame.svg"));
    return 0;
}
