// The day's score on the HUD as the player sees it, in full screen on a 4:3, a 16:10 and a
// 16:9 desktop: the frame the engine presents (and fits into the screen) carries the same
// score pixels on every shape, the dollars' ink ends before the cents' ink begins, and a
// four-digit sum stays inside its box on the money plate. The HUD is the game's own
// (its window script and its font) over the spa harness's day.

#include "engine/graphics/text/TTextLayout.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/display/DisplaySettings.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/DisplayTestSupport.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

constexpr int kScreenWidth = 800;
constexpr const char* kHudScript = "scripts/windows/wndgame.lua";
constexpr const char* kHudFont = "fonts/arial_rounded.mvec";

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The columns where two frames differ within the HUD's rows: the ink of what one showed
// and the other did not.
struct Ink
{
    std::vector<bool> columns = std::vector<bool>(kScreenWidth, false);
    int left = INT_MAX;
    int right = INT_MIN; // the last inked column

    bool IsEmpty() const { return right < left; }
};

Ink Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int top, int bottom)
{
    Ink ink;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const size_t at = static_cast<size_t>(y) * kScreenWidth + x;
            if (((a[at] ^ b[at]) & 0xFFFFFFu) == 0)
                continue;
            ink.columns[x] = true;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

struct ScoreInk
{
    Ink dollars;
    Ink cents;
};

class HudScoreLayoutTest : public EngineStateTest
{
protected:
    void SetShown(TWindow* window, bool shown)
    {
        const unsigned int flags = window->GetFlags();
        window->SetFlags(shown ? flags | TWindow::kShown : flags & ~TWindow::kShown);
    }

    std::vector<uint32_t> Frame(SpaHarness& harness, const TFakeScreen& screen)
    {
        InvalidateAll(harness);
        const int presents = screen.presents;
        for (int i = 0; i < 20 && screen.presents < presents + 2; ++i)
            harness.Engine().Step(40);
        EXPECT_EQ(screen.lastFrame.size(), static_cast<size_t>(kScreenWidth) * 600);
        return screen.lastFrame;
    }

    void InvalidateAll(SpaHarness& harness) { harness.Engine().Windows().Invalidate(); }

    // The dollars' and the cents' ink at money, in full screen on a desktop of that size.
    ScoreInk Measure(int width, int height, float money, int& dollarsBoxLeft, int& centsBoxLeft)
    {
        SpaHarness::Options options;
        options.content.emplace_back(
            kHudScript, ReadWhole(std::string(VELMORA_SOURCE_DIR) + "/assets/" + kHudScript));
        options.content.emplace_back(
            kHudFont, ReadWhole(std::string(VELMORA_BINARY_DIR) + "/assets/" + kHudFont));
        EXPECT_FALSE(options.content.back().second.empty()) << kHudFont;
        TFakeScreen screen;
        screen.desktop = {width, height, 60};
        // The engine's display, from its start on, shows through the fake output.
        options.beforeInstall = [&screen] {
            TDXContext::SetOutputFactory(
                [&screen] { return std::make_unique<TFakeOutput>(screen); });
        };
        SpaHarness harness;
        EXPECT_TRUE(harness.Start(options));
        // The game's HUD in place of the harness's stand-in texts.
        TWindow* root = harness.Engine().Windows().GetRootWindow();
        for (const char* name : {BaseLevel::kScoreText, BaseLevel::kScoreCentsText,
                                 BaseLevel::kTargetScoreText, BaseLevel::kExpertScoreText}) {
            TWindow* standIn = root->FindChild(name);
            if (standIn != nullptr)
                std::unique_ptr<TWindow> gone = standIn->GetParent()->RemoveChild(standIn);
        }
        harness.Engine().Windows().RunScriptFile(root, kHudScript);
        struct RealOutput
        {
            ~RealOutput() { TDXContext::SetOutputFactory(nullptr); }
        } realOutput;
        BaseLevel* level = harness.StartLevel("garden", 0);
        EXPECT_NE(level, nullptr);
        if (level == nullptr)
            return {};
        Core::DisplaySettings::Instance().Apply(true);
        EXPECT_EQ(screen.windowWidth, width);
        level->AddEarnings(money, 0.0f);
        TWindow* dollars = root->FindChild(BaseLevel::kScoreText);
        TWindow* cents = root->FindChild(BaseLevel::kScoreCentsText);
        EXPECT_NE(dollars, nullptr);
        EXPECT_NE(cents, nullptr);
        if (dollars == nullptr || cents == nullptr)
            return {};
        // The sum stands whole on one line, not wrapped inside its figures.
        const TText* dollarsText = KindCast<TText>(dollars);
        EXPECT_TRUE(dollarsText != nullptr && dollarsText->GetLayout() != nullptr &&
                    dollarsText->GetLayout()->GetLineCount() == 1)
            << "$" << money;
        dollarsBoxLeft = dollars->GetLeft();
        centsBoxLeft = cents->GetLeft();
        const int top = std::max(0, std::min(dollars->GetTop(), cents->GetTop()) - 6);
        const int bottom = std::min(600, 6 + std::max(dollars->GetTop() + dollars->GetHeight(),
                                                      cents->GetTop() + cents->GetHeight()));
        SetShown(dollars, false);
        SetShown(cents, false);
        const std::vector<uint32_t> none = Frame(harness, screen);
        SetShown(dollars, true);
        const std::vector<uint32_t> dollarsOnly = Frame(harness, screen);
        SetShown(dollars, false);
        SetShown(cents, true);
        const std::vector<uint32_t> centsOnly = Frame(harness, screen);
        SetShown(dollars, true);
        Core::DisplaySettings::Instance().Apply(false);
        harness.Stop();
        if (none.empty() || dollarsOnly.empty() || centsOnly.empty())
            return {};
        return {Difference(none, dollarsOnly, top, bottom),
                Difference(none, centsOnly, top, bottom)};
    }
};

TEST_F(HudScoreLayoutTest, TheScoreKeepsItsShapeAndItsCentsAfterItsDollarsOnEveryScreen)
{
    const struct
    {
        int width;
        int height;
    } desktops[] = {{1024, 768}, {1280, 800}, {1920, 1080}};
    // Four digits, as the best days end; five, more than any day earns, shrink to fit.
    for (const float money : {0.0f, 1234.56f, 9876.54f, 99999.99f}) {
        ScoreInk square;
        for (const auto& desktop : desktops) {
            const std::string at = std::to_string(desktop.width) + " x " +
                                   std::to_string(desktop.height) + ", $" + std::to_string(money);
            SCOPED_TRACE(at);
            int dollarsBox = 0;
            int centsBox = 0;
            const ScoreInk ink =
                Measure(desktop.width, desktop.height, money, dollarsBox, centsBox);
            ASSERT_FALSE(ink.dollars.IsEmpty());
            ASSERT_FALSE(ink.cents.IsEmpty());
            // The cents are not drawn into the dollars, and neither leaves its box: the
            // coin stands left of the dollars' box.
            EXPECT_LT(ink.dollars.right, ink.cents.left);
            EXPECT_GE(ink.dollars.left, dollarsBox);
            EXPECT_GE(ink.cents.left, centsBox);
            if (desktop.width == 1024) {
                square = ink;
                continue;
            }
            // The frame is the same picture at every shape: the engine fits it whole.
            EXPECT_EQ(ink.dollars.columns, square.dollars.columns);
            EXPECT_EQ(ink.cents.columns, square.cents.columns);
        }
    }
}

} // namespace
} // namespace YOLT::Velmora
