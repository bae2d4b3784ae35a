/*
 * Reads a credits file into lines ended by "|", makes one CreditLine per line stacked a font size
 * apart, and rolls them on the window's animation ticks. Init loads the file and builds the lines
 * from the style, and PostChildrenInit starts the animation and reports the line count. The first
 * Update only restarts the lines' clocks; later ones move the lines and restart the whole roll
 * once the last line has passed the final line. Draw draws every line inside a 2D drawing scope.
 */
#include "game/shell/WndCredits.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/TDraw2dScope.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/shell/CreditLine.h"
#include "game/shell/ShellReport.h"

namespace YOLT::Velmora {

WndCredits::WndCredits() = default;
WndCredits::~WndCredits() = default;

namespace {

constexpr const char* kLineBreaks = "\r\n";

// Where the text from from on starts once the line breaks there are passed.
size_t SkipLineBreaks(const std::string& text, size_t from)
{
    const size_t start = text.find_first_not_of(kLineBreaks, from);
    // If only line breaks remain, the result is the text's size, which leaves an empty remainder.
    return start == std::string::npos ? text.size() : start;
}

} // namespace

std::vector<TString> WndCredits::SplitLines(const std::string& text)
{
    std::vector<TString> lines;
    size_t from = 0;
    for (size_t end = text.find(kLineEnd); end != std::string::npos;
         end = text.find(kLineEnd, from)) {
        // The text before each "|" becomes a line: "A|\r\nB|C" gives "A" and "B", and "C" is left
        // out.
        lines.emplace_back(text.substr(from, end - from).c_str());
        from = SkipLineBreaks(text, end + 1);
    }
    return lines;
}

void WndCredits::LoadLines(const TString& file)
{
    TFile credits;
    if (!credits.Open(file, kFileReadBinary)) {
        TraceLog("ERROR: credits: cannot open \"%s\"; no credits are shown", file.CStr());
        return;
    }
    // One byte more than is used tells a longer file.
    std::string text(kMaxFileBytes + 1, '\0');
    // A 1024-byte file reads 1024 bytes and is whole; reading 1025 bytes means the file is longer
    // and gets cut.
    text.resize(credits.Read(text.data(), text.size()));
    credits.Close();
    const bool cut = text.size() > kMaxFileBytes;
    if (cut)
        text.resize(kMaxFileBytes);
    mTextLines = SplitLines(text);
    const size_t lastEnd = text.rfind(kLineEnd);
    // Anything other than line breaks after the last "|", or anywhere in a file without one, is
    // text that is not shown.
    const bool trailing =
        SkipLineBreaks(text, lastEnd == std::string::npos ? 0 : lastEnd + 1) < text.size();
    // A cut file gets only the length message, since its tail is lost anyway.
    if (cut)
        TraceLog("ERROR: credits: \"%s\" is longer than %zu bytes; the rest is not shown",
                 file.CStr(), kMaxFileBytes);
    else if (trailing)
        TraceLog("ERROR: credits: \"%s\": the text after its last \"|\" is not shown", file.CStr());
}

void WndCredits::Init(const TWindowStyle& style)
{
    TWindow::Init(style);
    LoadLines(style.GetString("creditsFile", TString()));
    const TString font = style.GetString("font", kDefaultFont);
    mFontSize = style.GetInt("fontSize", kDefaultFontSize);
    const TColor colour = style.GetColor("color", TColor(1.0f, 1.0f, 1.0f, 1.0f));
    mStartY = style.GetInt("initialPosY", 0);
    mFinalY = style.GetInt("finalPosY", 0);
    mSpeed = static_cast<float>(style.GetNumber("speed", 0.0));
    CreateLines(font, colour);
}

void WndCredits::CreateLines(const TString& font, const TColor& colour)
{
    mLines.clear();
    for (size_t i = 0; i < mTextLines.size(); ++i) {
        CreditLine::Place place;
        place.startY = static_cast<float>(mStartY) + static_cast<float>(i * mFontSize);
        place.appearY = static_cast<float>(mStartY);
        place.finalY = static_cast<float>(mFinalY);
        place.speed = mSpeed;
        mLines.push_back(std::make_unique<CreditLine>(mTextLines[i], font.CStr(), mFontSize, colour,
                                                      GetWidth(), GetHeight(), place));
    }
    // The first line starts on the start line, so it is visible before the first move.
    if (!mLines.empty())
        mLines.front()->SetShown(true);
}

void WndCredits::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    StartAnim(kPeriodMs, true, true, false);
    ShellReport::Say(TString::Printf("credits: %d lines rolling", static_cast<int>(mLines.size())));
}

bool WndCredits::Update()
{
    // The window manager is asked to redraw on every tick while the lines move.
    if (TWindowManager* windows = GetWindowManager())
        windows->Invalidate();
    if (!mClockStarted) {
        // The lines were made before this window's clock ran on top: they count from now.
        mClockStarted = true;
        for (const auto& line : mLines)
            line->ResetClock();
        return true;
    }
    for (const auto& line : mLines)
        line->Update();
    if (!mLines.empty() &&
        static_cast<float>(mFinalY) > mLines.back()->GetY() + static_cast<float>(mFontSize) / 2) {
        for (const auto& line : mLines)
            line->Reset();
        ++mRounds;
        ShellReport::Say("credits: rolling again");
    }
    return true;
}

void WndCredits::Draw()
{
    TDraw2dScope scope;
    // Nothing is drawn when 2D drawing could not begin.
    if (!scope.HasBegun())
        return;
    for (const auto& line : mLines)
        line->DrawLine();
}

} // namespace YOLT::Velmora
