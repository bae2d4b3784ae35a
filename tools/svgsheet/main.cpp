// svgsheet: assembles a sprite sheet from frames drawn as SVG templates: each sheet image
// of a ".sheet" file is rendered by rsvg-convert, and the animation file naming the
// frames is written beside them (tools/svgsheet/sheet/SheetRecipe.h has the file's form).
//
//   svgsheet [--rsvg PROGRAM] SHEET.sheet OUTPUT-FOLDER WORK-FOLDER
//
// The filled frames and the sheets' SVG go to the work folder; the sheet images and the
// animation file to their paths below the output folder. Why a sheet is refused goes to
// the standard error stream.
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"
#include "tools/svgsheet/sheet/SheetRecipe.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

const TToolHelp kHelp{
    "svgsheet", "[--rsvg PROGRAM] SHEET.sheet OUTPUT-FOLDER WORK-FOLDER",
    "Renders the sprite sheets a .sheet file describes from its SVG frame templates and "
    "writes their animation file.",
    "  --rsvg PROGRAM      the SVG renderer to run (default: rsvg-convert)\n"};

constexpr size_t kMaxTextBytes = 16u << 20;

std::string Folder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Runs the renderer on svg into png; false, said on the standard error stream, when it
// cannot be started or fails.
bool Render(const std::string& program, const std::string& svg, const std::string& png)
{
    std::vector<std::string> words{program, "-o", png, svg};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "svgsheet: cannot start %s\n", program.c_str());
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "svgsheet: %s failed on %s\n", program.c_str(), svg.c_str());
        return false;
    }
    return true;
}

class TSheetBuilder
{
public:
    TSheetBuilder(const std::string& sheetPath, const TSheetRecipe& recipe, std::string renderer)
        : mSheetPath(sheetPath), mSheetFolder(Folder(sheetPath)), mRecipe(recipe),
          mRenderer(std::move(renderer))
    {
    }

    bool Build(const std::string& output, const std::string& work)
    {
        for (size_t i = 0; i < mRecipe.mImages.size(); ++i) {
            const std::string folder = work + "/sheet" + std::to_string(i);
            if (!BuildImage(mRecipe.mImages[i], folder, output + "/" + mRecipe.mImages[i].mOutput))
                return false;
        }
        if (mRecipe.mAnimation.empty())
            return true;
        const std::string xml = output + "/" + mRecipe.mAnimation;
        return MakeOutputFolder("svgsheet", Folder(xml)) &&
               WriteOutputFile("svgsheet", xml, MakeAnimationXml(mRecipe));
    }

private:
    const std::string* ReadTemplate(const std::string& name)
    {
        const auto found = mTemplates.find(name);
        if (found != mTemplates.end())
            return &found->second;
        std::string text;
        if (!ReadInputFile("svgsheet", mSheetFolder + "/" + name, kMaxTextBytes, text))
            return nullptr;
        return &(mTemplates[name] = std::move(text));
    }

    bool BuildImage(const TSheetImage& image, const std::string& folder, const std::string& png)
    {
        if (!MakeOutputFolder("svgsheet", folder) || !MakeOutputFolder("svgsheet", Folder(png)))
            return false;
        std::vector<std::string> files;
        for (const TSheetFrame& frame : mRecipe.mFrames) {
            const std::string* text = ReadTemplate(frame.mTemplate);
            if (text == nullptr)
                return false;
            std::string filled, error;
            if (!FillTemplate(*text, mRecipe, image, frame, filled, error)) {
                std::fprintf(stderr, "svgsheet: %s: frame %s of %s: %s\n", mSheetPath.c_str(),
                             frame.mName.c_str(), image.mOutput.c_str(), error.c_str());
                return false;
            }
            files.push_back("frame" + std::to_string(files.size()) + ".svg");
            if (!WriteOutputFile("svgsheet", folder + "/" + files.back(), filled))
                return false;
        }
        const std::string svg = folder + "/sheet.svg";
        return WriteOutputFile("svgsheet", svg, MakeSheetSvg(mRecipe, files)) &&
               Render(mRenderer, svg, png);
    }

    std::string mSheetPath;
    std::string mSheetFolder;
    const TSheetRecipe& mRecipe;
    std::string mRenderer;
    std::map<std::string, std::string> mTemplates;
};

int Assemble(int argc, char** argv)
{
    std::string renderer = "rsvg-convert";
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--rsvg") == 0) {
        renderer = argv[2];
        first = 3;
    }
    if (argc - first != 3)
        return UsageError(kHelp);
    const std::string sheetPath = argv[first];
    std::string text;
    if (!ReadInputFile("svgsheet", sheetPath, kMaxTextBytes, text))
        return 1;
    TSheetRecipe recipe;
    std::string error;
    if (!ParseSheetRecipe(text, recipe, error)) {
        std::fprintf(stderr, "svgsheet: %s: %s\n", sheetPath.c_str(), error.c_str());
        return 1;
    }
    return TSheetBuilder(sheetPath, recipe, renderer).Build(argv[first + 1], argv[first + 2]) ? 0
                                                                                              : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &Assemble);
}
