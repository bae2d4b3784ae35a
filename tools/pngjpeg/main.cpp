// pngjpeg: writes a PNG picture as a baseline JPEG file through the engine's own image
// codecs. The alpha channel is dropped (the pictures it is meant for are opaque).
//
//   pngjpeg [--quality Q] INPUT.png OUTPUT.jpg
//
// Q runs from 1 to 100 (default 90). Why an input is refused goes to the standard error
// stream.
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TMemoryFile.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/graphics/image/JpegImage.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/image/TDecodedImage.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"
#include "tools/support/ToolOptions.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr size_t kMaxPngBytes = 64u << 20;

const TToolHelp kHelp{"pngjpeg", "[--quality Q] INPUT.png OUTPUT.jpg",
                      "Writes a PNG picture as a JPEG file.",
                      "  --quality Q         the JPEG quality, 1 to 100 (default 90)\n"};

int Convert(int argc, char** argv)
{
    int64_t quality = 90;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--quality") == 0) {
        if (!ReadWholeNumber("pngjpeg", "--quality", argv[2], 1, 100, quality))
            return 2;
        first = 3;
    }
    if (argc - first != 2)
        return UsageError(kHelp);
    InitLogOnStandardError(); // the codecs log why a file is refused
    const char* input = argv[first];
    std::string bytes;
    if (!ReadInputFile("pngjpeg", input, kMaxPngBytes, bytes))
        return 1;
    // Read from memory under its own name, so that the codec's messages name it.
    RegisterMemoryFile(input, bytes.data(), bytes.size());
    TDecodedImage picture;
    const bool read = ReadPngImage(input, picture);
    RegisterMemoryFile(input, nullptr, 0);
    if (!read) {
        std::fprintf(stderr, "pngjpeg: cannot read %s\n", input);
        return 1;
    }
    // The codec writes through the engine's file names: the output's folder becomes the
    // user folder.
    const std::filesystem::path output = std::filesystem::absolute(argv[first + 1]);
    if (!MakeOutputFolder("pngjpeg", output.parent_path().string()))
        return 1;
    TPathMap::Get().SetDataFolders(output.parent_path().string().c_str(), "", "");
    // The library's quality q is the fraction q / 100 plus a little, as the writer cuts.
    if (!WriteJpegImage(("user:" + output.filename().string()).c_str(),
                        (static_cast<float>(quality) + 0.5f) / 100.0f, picture.GetWidth(),
                        picture.GetHeight(), picture.GetSize() * static_cast<int>(sizeof(uint32_t)),
                        picture.GetPixels())) {
        std::fprintf(stderr, "pngjpeg: cannot write %s\n", argv[first + 1]);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &Convert);
}
