// colorkey: gives the fully transparent pixels of a PNG picture one colour, magenta
// unless told otherwise, as the cursor picture wants: whatever reads the picture by its
// key colour and whatever reads its alpha then agree on what is transparent.
//   colorkey IN.png OUT.png [--key RRGGBB]
// Every pixel with alpha 0 gets the key's red, green and blue (its alpha stays 0); the
// others are left exactly as they are. OUT may be IN. Exit status 0 when OUT was
// written, 1 when IN could not be read or OUT written, 2 for a wrong command line.

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TMemoryFile.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/image/TDecodedImage.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const TToolHelp kHelp{"colorkey", "IN.png OUT.png [--key RRGGBB]",
                      "Gives the fully transparent pixels of a PNG picture a key colour.",
                      "  IN.png              the picture\n"
                      "  OUT.png             where it goes (may be IN.png)\n"
                      "  --key RRGGBB        the colour, six hexadecimal digits (default "
                      "ff00ff)\n"};

constexpr uint32_t kMagenta = 0xff00ff;
constexpr size_t kMaxPictureBytes = 64u << 20;

// Decodes the PNG file, read from memory under its own name so that the reader's
// messages name it.
bool ReadPicture(const std::string& path, TDecodedImage& image)
{
    std::string bytes;
    if (!ReadInputFile("colorkey", path, kMaxPictureBytes, bytes))
        return false;
    RegisterMemoryFile(path.c_str(), bytes.data(), bytes.size());
    const bool read = ReadPngImage(path.c_str(), image);
    RegisterMemoryFile(path.c_str(), nullptr, 0);
    if (!read)
        std::fprintf(stderr, "colorkey: cannot read %s as a PNG picture\n", path.c_str());
    return read;
}

// Writes the picture as the PNG file at path: the engine writes it as a file of the
// player's folder, which is path's folder here.
bool WritePicture(const std::string& path, const TDecodedImage& image)
{
    const std::filesystem::path file(path);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    TPathMap::Get().SetDataFolders(folder.c_str(), folder.c_str(), folder.c_str());
    const std::string name = "user:" + file.filename().string();
    if (WritePngImage(name.c_str(), image.Row(0), image.GetWidth(), image.GetHeight(),
                      image.GetSize() * 4))
        return true;
    std::fprintf(stderr, "colorkey: cannot write %s\n", path.c_str());
    return false;
}

// Six hexadecimal digits, or false.
bool ParseKey(const char* text, uint32_t& key)
{
    if (std::strlen(text) != 6)
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 16);
    if (*end != '\0' || text[0] == '-' || text[0] == '+')
        return false;
    key = static_cast<uint32_t>(value);
    return true;
}

int KeyPicture(int argc, char** argv)
{
    std::vector<std::string> files;
    uint32_t key = kMagenta;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--key") == 0) {
            if (i + 1 >= argc)
                return UsageError(kHelp);
            if (!ParseKey(argv[++i], key)) {
                std::fprintf(stderr, "colorkey: --key must be six hexadecimal digits, not \"%s\"\n",
                             argv[i]);
                return 2;
            }
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.size() != 2)
        return UsageError(kHelp);
    InitLogOnStandardError(); // the reader and the writer log why they fail
    TDecodedImage image;
    if (!ReadPicture(files[0], image))
        return 1;
    for (int y = 0; y < image.GetHeight(); ++y) {
        uint32_t* row = image.Row(y);
        for (int x = 0; x < image.GetWidth(); ++x) {
            if ((row[x] >> 24) == 0)
                row[x] = key;
        }
    }
    return WritePicture(files[1], image) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &KeyPicture);
}
