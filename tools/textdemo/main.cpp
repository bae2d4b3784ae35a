// textdemo: lays out and draws sample text with the engine's vector fonts on the
// software device, for a person to look at: several sizes, markup (bold, italic,
// underline, outline, colours, a hovered link, a caret, tabs, alignment), wrapping, a
// rotated line, and text rendered into a texture in blend mode. Writes FOLDER/screen.png
// (the back buffer) and FOLDER/texture.png (the texture).
// Fonts: the built-in one, and the ".mvec" files of FONTFOLDER when given, known as
// "fonts/<file name>" (the build makes them in build/<kind>/assets/fonts).
// usage: textdemo FOLDER [FONTFOLDER]
#include "engine/foundation/files/TMemoryFile.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/text/FontCache.h"
#include "engine/graphics/text/TTextLayout.h"
#include "engine/graphics/vector/THvMiniVecDraw.h"
#include "tools/support/InputLimits.h"
#include "tools/support/OpaqueFrame.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const TToolHelp kHelp{
    "textdemo", "FOLDER [FONTFOLDER]",
    "Draws sample text (sizes, markup, colours, wrapping) into FOLDER/screen.png and, blended "
    "into a texture, FOLDER/texture.png.",
    "  FOLDER              where the pictures go; made when missing\n"
    "  FONTFOLDER          \".mvec\" fonts, known as fonts/<file name> (the build makes\n"
    "                      them in build/<kind>/assets/fonts); else the built-in font\n"};

// The size of the back buffer, of its clip rectangle and background fill, and of the written PNG,
// whose rows are kWidth * 4 = 3200 bytes apart.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The font files' bytes, where the memory files registered under "fonts/" point: a deque
// never moves what it holds.
std::deque<std::string> sFontFiles;

// Registers every ".mvec" file of folder as "fonts/<file name>"; false when one of them
// cannot be read (said on the standard error stream).
bool RegisterFonts(const std::filesystem::path& folder)
{
    // With this error_code form, the iterator reports an unreadable or missing folder in error
    // instead of throwing, so the loop simply does not run and the check after it says why.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Only an extension of exactly ".mvec" counts; the comparison is case-sensitive, so
        // another spelling of it is skipped.
        if (entry.path().extension() != ".mvec")
            continue;
        std::string bytes;
        // The read is capped at kMaxVectorFontBytes. On a failure the tool stops at once, and
        // fonts already registered stay registered.
        if (!ReadInputFile("textdemo", entry.path().string(), kMaxVectorFontBytes, bytes))
            return false;
        // The bytes move into the deque before they are registered, so the registered pointer is
        // the deque's own copy, which lives to the program's end; later push_back calls leave it
        // in place.
        sFontFiles.push_back(std::move(bytes));
        const std::string name = "fonts/" + entry.path().filename().string();
        RegisterMemoryFile(name.c_str(), sFontFiles.back().data(), sFontFiles.back().size());
    }
    if (error) {
        std::fprintf(stderr, "textdemo: cannot read folder %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

// Builds a layout for text in a width × height box, optionally hovers the link whose id is hover,
// and draws the box with its top left at (x, y); the unique_ptr frees the layout on return.
void Draw(const char* text, int x, int y, int width, int height, int flags, const char* font,
          unsigned int size, const TColor& colour, const char* hover = nullptr)
{
    std::unique_ptr<TTextLayout> layout(
        CreateTextLayout(text, width, height, flags, font, size, colour));
    if (hover != nullptr) {
        // Clears any hover first, so that when no probe below finds the link, it is drawn
        // unhovered.
        layout->UpdateHoverLink(nullptr, 0);
        // Probes the box every second pixel in the layout's own coordinates and hovers the first
        // point over the link; setting py to height with break leaves both loops. For the 380 ×
        // 200 paragraph that is at most 190 × 100 = 19000 probes.
        for (int py = 0; py < height; py += 2)
            for (int px = 0; px < width; px += 2) {
                const TVec2 point(static_cast<float>(px), static_cast<float>(py));
                if (layout->GetLinkAt(point, 0) == TString(hover)) {
                    layout->UpdateHoverLink(&point, 0);
                    py = height;
                    break;
                }
            }
    }
    layout->DrawInRect(TRect(x, y, x + width, y + height), 1.0f, 0, 1.0f);
}

void DrawScene(TRenderer& renderer)
{
    // The light page first, then the dark panel at 420..790 × 300..590, behind the light
    // right-aligned text at 430, 310 and the rotated line at 440, 470.
    renderer.FillRect(TRect(0, 0, kWidth, kHeight), TColor(0.96f, 0.94f, 0.88f, 1));
    renderer.FillRect(TRect(420, 300, 790, 590), TColor(0.16f, 0.22f, 0.30f, 1));
    const TColor ink(0.15f, 0.12f, 0.10f, 1);
    Draw("<outline color=\"#ffffff\" size=\"3\"><font color=\"#2a6f97\">Velmora Spa · Ça Ⅷ</font>"
         "</outline>",
         10, 4, 500, 60, 0, "fonts/arial_rounded.mvec", 48, ink);
    // Starts just below the title's box, which spans 4 + 60 = 64.
    int y = 64;
    // Each line moves down by its size plus 6, so the eight sizes take 137 + 48 = 185 pixels and
    // end at y = 249, above the paragraph at 300; each box is twice the size high so descenders
    // fit.
    for (const unsigned int size : {9u, 10u, 12u, 14u, 16u, 20u, 24u, 32u}) {
        const TString line =
            TString::Printf("%u px: Ça coûte 5,00 € «ok» ™ — The quick brown fox jumps", size);
        Draw(line.CStr(), 10, y, 790, size * 2, 0, "fonts/default.mvec", size, ink);
        y += static_cast<int>(size) + 6;
    }
    // The only call with a hover id; "spa" matches the a tag's id attribute.
    Draw("A paragraph with <b>bold</b>, <i>italic</i>, <u>underlined</u> and "
         "<b><i>bold italic</i></b> words, <font color=\"#c0392b\">red</font>, "
         "<font color=\"#27ae6080\">half-transparent green</font>, "
         "<outline color=\"#f1c40f\">an outline</outline> and a "
         "<a id=\"spa\" color=\"#2980b9\">hovered link</a>. It wraps at spaces inside "
         "its box of 380 pixels, even with <font size=\"22\">bigger</font> words.<br>"
         "Name:<tab pos='90'>Amelia<br>Guests:<tab pos='90'>12<cursor>",
         10, 300, 380, 200, 0, "fonts/default.mvec", 16, ink, "spa");
    Draw("<center>Centred lines,</center><right>one on the right,</right>and back to the "
         "left.<br><font face=\"fonts/arial.mvec\">Condensed face for numbers: "
         "0123456789</font>",
         10, 470, 380, 120, 0, "fonts/default.mvec", 15, ink);
    Draw("<font color=\"#ecf0f1\">Light text on a dark panel, aligned to the right of its "
         "box, <b>with bold</b> and wrapping onto a second line.</font>",
         430, 310, 350, 100, TTextLayout::kRight, "fonts/default.mvec", 18, ink);

    // Made here rather than through Draw, because the rotation must be set before DrawInRect.
    std::unique_ptr<TTextLayout> rotated(
        CreateTextLayout("<font color=\"#e67e22\">Rotated by 20 degrees</font>", 300, 40, 0,
                         "fonts/default.mvec", 20, ink));
    rotated->SetRotation(-20.0f, 0, 0);
    rotated->DrawInRect(TRect(440, 470, 740, 510), 1.0f, 0, 1.0f);
}

// Text drawn into a transparent texture in blend mode.
std::shared_ptr<TTexture> RenderIntoTexture()
{
    // Filled before any frame begins, since DrawText calls this before BeginDraw; the returned
    // shared_ptr keeps the texture alive until it is saved.
    std::shared_ptr<TTexture> texture = TTexture::Create(320, 80, true);
    std::unique_ptr<TTextLayout> layout(CreateTextLayout(
        "<outline color=\"#000000\"><font color=\"#ffffff\">Text in a texture</font>"
        "</outline><br><font color=\"#f1c40f\" size=\"18\">blended onto transparency</font>",
        320, 80, TTextLayout::kCenter, "fonts/default.mvec", 28, TColor(1, 1, 1, 1)));
    // Set before drawing, so the text is drawn onto the texture's transparency in blend mode.
    layout->SetBlendMode();
    layout->DrawInRect(TRect(0, 0, 320, 80), 1.0f, 0, 1.0f, texture);
    return texture;
}

int DrawText(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
        return UsageError(kHelp);
    // The fonts are registered before the folder is made, so a bad font folder stops the tool
    // before anything is created; || and && skip the rest once one step fails.
    if ((argc == 3 && !RegisterFonts(argv[2])) || !MakeOutputFolder("textdemo", argv[1]))
        return 1;
    // Points the data folders at FOLDER, which is where the "user:" names written below end up, as
    // the closing message reports.
    TPathMap::Get().SetDataFolders(argv[1], argv[1], argv[1]);
    // Held in a unique_ptr so it can be destroyed explicitly after the rasteriser. On the early
    // return below, the reverse order of declaration destroys the rasteriser first as well.
    auto madeRenderer = std::make_unique<TRenderer>();
    TRenderer& renderer = *madeRenderer;
    TDxDisplayHandler& display = renderer.GetDisplayHandler();
    display.OpenBackBuffer(kWidth, kHeight);
    renderer.PushClipRect(TRect(0, 0, kWidth, kHeight));
    // Made before any text is laid out or drawn, including RenderIntoTexture's.
    auto rasteriser = std::make_unique<THvMiniVecDraw>(&FontCache::Clear);
    rasteriser->CalibrateSpanOffsets();
    const std::shared_ptr<TTexture> texture = RenderIntoTexture();
    if (!renderer.BeginDraw(false) || !renderer.Begin2d()) {
        std::fprintf(stderr, "textdemo: cannot begin a frame\n");
        return 1;
    }
    DrawScene(renderer);
    renderer.End2d();
    renderer.EndDraw(false);

    // The back buffer's pixels, written as kWidth × kHeight with a stride of kWidth * 4 bytes.
    const std::vector<uint32_t> frame = OpaqueFrame(*display.GetBackBuffer());
    bool written = WritePngImage("user:screen.png", frame.data(), kWidth, kHeight, kWidth * 4);
    // && skips the texture when the screen failed; one message covers both.
    written = written && texture->Save("user:texture.png", 1.0f);
    // Destroyed before the renderer, in this order.
    rasteriser.reset(); // the fonts go with it
    madeRenderer.reset();
    if (!written) {
        std::fprintf(stderr, "textdemo: cannot write into %s\n", argv[1]);
        return 1;
    }
    std::printf("textdemo: %s/screen.png, %s/texture.png\n", argv[1], argv[1]);
    return 0;
}

} // namespace

// RunTool takes the help text and runs DrawText with the arguments.
int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &DrawText);
}
