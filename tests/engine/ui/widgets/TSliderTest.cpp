// Sliders: the value and the knob's place, orientation and size, the messages of presses
// and drags (driven by synthetic pointer events), and the rail as drawn.

#include "engine/ui/widgets/TSlider.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/ui/widgets/TImage.h"
#include "tests/engine/ui/script/WindowScriptTestSupport.h"
#include "tests/engine/ui/widgets/OpaqueColours.h"
#include "tests/support/ImageFolder.h"
#include "tests/support/LogLine.h"
#include "tests/support/UiTestSupport.h"

#include <cmath>
#include <limits>

namespace {

// Opaque colours for the rail pictures and the two knob pictures; the drawing test looks for kKnob
// where the knob lies.
constexpr uint32_t kYellow = 0xffffff00;
constexpr uint32_t kGreen = 0xff00ff00;
constexpr uint32_t kKnob = 0xffffffff;
constexpr uint32_t kKnobOver = 0xff808080;

// The slider lies at (2, 4) in a probe that records the messages it is offered.
constexpr int kSliderLeft = 2;
constexpr int kSliderTop = 4;

class TSliderTest : public TUiTest
{
protected:
    TSliderTest()
    {
        // The probe covers the whole screen under the name "dialog". Its log lines of the form
        // "dialog message <type> <name>" are what Messages reads back.
        mParent = mRoot->Adopt(std::make_unique<TProbe>("dialog", 0, 0, kWidth, kHeight));
        // Rail pictures drawn for a vertical rail, 6 across: the top cap's left half red
        // and its right half yellow, so a transposed rail shows which way it turned.
        std::vector<uint32_t> top(6 * 4);
        // Four rows of six: i % 6 below 3 puts columns 0 to 2 in red and columns 3 to 5 in yellow.
        for (int i = 0; i < 24; ++i)
            top[size_t(i)] = i % 6 < 3 ? kRed : kYellow;
        mStyle.strings["railtop"] = Put("top.png", 6, 4, top);
        mStyle.strings["railmid"] = Put("mid.png", 6, 1, std::vector<uint32_t>(6, kGreen));
        mStyle.strings["railbot"] = Put("bot.png", 6, 4, std::vector<uint32_t>(24, kBlue));
        // The knob is 8 along and 10 across a horizontal rail, leaving 60 - 8 = 52 pixels of
        // travel on a 60-long slider.
        mStyle.strings["sliderimage"] = Put("knob.png", 8, 10, std::vector<uint32_t>(80, kKnob));
        mStyle.strings["sliderrollimage"] =
            Put("knobover.png", 8, 10, std::vector<uint32_t>(80, kKnobOver));
        mStyle.strings["name"] = "volume";
        // At 60 wide and 10 high the slider is horizontal by its size.
        mStyle.numbers = {{"x", kSliderLeft}, {"y", kSliderTop}, {"w", 60}, {"h", 10}};
    }

    std::string Put(const std::string& name, int width, int height,
                    const std::vector<uint32_t>& pixels)
    {
        const std::string path = "user:" + name;
        EXPECT_TRUE(WritePngImage(path.c_str(), pixels.data(), width, height, width * 4));
        return path;
    }
    TSlider* MakeSlider(const TMapStyle& style)
    {
        auto* slider = mParent->Adopt(std::make_unique<TSlider>());
        slider->Init(style);
        // The log is cleared after Init so that Messages sees only what later calls send.
        ProbeLog().clear();
        return slider;
    }
    // The messages the parent was offered since the last call.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> messages;
        for (const std::string& line : ProbeLog()) {
            // An rfind from position 0 is a prefix test; substr(15) strips the 15 characters of
            // "dialog message ".
            if (line.rfind("dialog message ", 0) == 0)
                messages.push_back(line.substr(15));
        }
        ProbeLog().clear();
        return messages;
    }
    // n copies of "<type> volume".
    static std::vector<std::string> Sent(int type, int n = 1)
    {
        // For example, Sent(9, 2) gives two entries of "9 volume".
        return std::vector<std::string>(size_t(n), std::to_string(type) + " volume");
    }
    void DrawFrame()
    {
        BackBuffer().Fill(TRect(0, 0, kWidth, kHeight), kBlack);
        Manager().Invalidate();
        IdleFor(20);
    }

    TImageFolder mFolder;
    // mRoot comes from MakeRoot during member construction; mParent is filled in the constructor
    // body, once mRoot exists.
    TScreen* mRoot = MakeRoot();
    TProbe* mParent = nullptr;
    TMapStyle mStyle;
};

TEST_F(TSliderTest, TheValueIsHeldToTheRangeAndPlacesTheKnob)
{
    TSlider* slider = MakeSlider(mStyle);
    ASSERT_NE(slider->GetKnob(), nullptr);
    struct TCase
    {
        float value;
        float stored;
        int knobLeft; // of 60 - 8 places
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The knob's left is the value times 52, so 0.25 gives 13 and 0.5 gives 26. Values past either
    // end are held to 0 or 1 and still send message 9.
    const TCase cases[] = {
        {1.5f, 1.0f, 52},   {-0.2f, 0.0f, 0},
        {0.5f, 0.5f, 26},   {nan, 0.5f, 26}, // refused: the value stays
        {0.25f, 0.25f, 13},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.value);
        // Passing false lets the change send its message, unlike the silent call further down.
        slider->SetValue(c.value, false);
        EXPECT_EQ(slider->GetValue(), c.stored);
        EXPECT_EQ(RectText(slider->GetKnob()->GetRect()),
                  std::to_string(c.knobLeft) + ",0," + std::to_string(c.knobLeft + 8) + ",10");
        EXPECT_EQ(Messages(), std::isnan(c.value) ? std::vector<std::string>{} : Sent(9));
    }
    // The single NaN case logs one line naming the slider.
    EXPECT_EQ(mFolder.CountLogLines(LogLine(TSlider::kNotANumberLog, slider->GetName().CStr())), 1);
    slider->SetValue(0.75f, true); // silent
    EXPECT_EQ(slider->GetValue(), 0.75f);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TSliderTest, TheStyleChoosesTheOrientationAndThePicturesTheThickness)
{
    struct TCase
    {
        const char* what;
        int w, h;
        double hslider; // NaN: absent
        double yoffset;
        bool horizontal;
        const char* rect;    // of the slider in its parent
        const char* knobAt1; // the knob's rectangle at value 1
    };
    const double absent = std::numeric_limits<double>::quiet_NaN();
    // A slider wider than tall is horizontal unless hslider says otherwise: 0 forces vertical, 1
    // horizontal, and -1 falls back to the size. The length is then taken along the chosen side
    // and the thickness from the knob, so a 200 by 20 slider told vertical becomes 8 by 20 with
    // its knob at 0,10 at value 1. A yoffset of -3 moves the knob 3 up and makes the slider 3
    // taller.
    const TCase cases[] = {
        {"wide", 200, 20, absent, 0, true, "2,4,202,14", "192,0,200,10"},
        {"wide, told vertical", 200, 20, 0, 0, false, "2,4,10,24", "0,10,8,20"},
        {"tall", 20, 40, absent, 0, false, "2,4,10,44", "0,30,8,40"},
        {"tall, told horizontal", 20, 40, 1, 0, true, "2,4,22,14", "12,0,20,10"},
        {"negative: by the size", 200, 20, -1, 0, true, "2,4,202,14", "192,0,200,10"},
        {"knob offset across", 200, 20, absent, -3, true, "2,4,202,17", "192,-3,200,7"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMapStyle style = mStyle;
        style.numbers["w"] = c.w;
        style.numbers["h"] = c.h;
        if (!std::isnan(c.hslider))
            style.numbers["hslider"] = c.hslider;
        style.numbers["yoffset"] = c.yoffset;
        TSlider* slider = MakeSlider(style);
        EXPECT_EQ(slider->IsHorizontal(), c.horizontal);
        EXPECT_EQ(RectText(slider->GetRect()), c.rect);
        slider->SetValue(1.0f, true);
        EXPECT_EQ(RectText(slider->GetKnob()->GetRect()), c.knobAt1);
    }
    // The rail's thickness at the scale wins over a thinner knob.
    TMapStyle scaled = mStyle;
    scaled.numbers["scale"] = 2;
    // At scale 2 the knob grows to 16 by 20 and the rail to 12 across, so the knob's 20 sets the
    // thickness; without a knob picture the rail's 12 does.
    EXPECT_EQ(MakeSlider(scaled)->GetThickness(), 20); // knob 20 high, rail 12 across
    TMapStyle thin = mStyle;
    thin.strings.erase("sliderimage");
    thin.numbers["scale"] = 2;
    EXPECT_EQ(MakeSlider(thin)->GetThickness(), 12);
}

TEST_F(TSliderTest, APressOnTheRailSendsAPageMessageAndLeavesTheKnob)
{
    TSlider* slider = MakeSlider(mStyle);
    slider->SetValue(0.5f, true); // knob at 26..34
    struct TCase
    {
        int x;
        int type;
    };
    // With the knob at 26 to 34 inside the slider, presses before 26 send 11 and presses from 34
    // on send 12; 25 is just before the knob and 34 just past its end.
    const TCase cases[] = {{kSliderLeft + 40, 12},
                           {kSliderLeft + 3, 11},
                           {kSliderLeft + 25, 11},
                           {kSliderLeft + 34, 12}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.x);
        Send(TEvent::kLeftDown, c.x, kSliderTop + 5);
        Send(TEvent::kLeftUp, c.x, kSliderTop + 5);
        EXPECT_EQ(Messages(), Sent(c.type));
        EXPECT_EQ(slider->GetValue(), 0.5f);
        EXPECT_EQ(slider->GetKnob()->GetLeft(), 26);
        EXPECT_FALSE(slider->IsDragging());
    }
}

TEST_F(TSliderTest, DraggingTheKnobPastTheEndStaysAtOneAndReleasingSendsOneMessage)
{
    TSlider* slider = MakeSlider(mStyle);
    const auto picture = [this](const char* key) {
        return TTexture::Get(mStyle.strings[key].c_str());
    };
    Send(TEvent::kMouseMove, kSliderLeft + 20,
         kSliderTop + 5); // on the rail: the knob stays as it is
    EXPECT_EQ(slider->GetKnob()->GetTexture(), picture("sliderimage"));
    // Any move over the slider, on the rail or on the knob, gives the slider the pointer capture.
    EXPECT_TRUE(Manager().HasCapture(slider));
    Send(TEvent::kMouseMove, kSliderLeft + 4, kSliderTop + 5); // on the knob
    // Over the knob, at 4 of its 0 to 8, the knob shows its rollover picture.
    EXPECT_EQ(slider->GetKnob()->GetTexture(), picture("sliderrollimage"));
    // A press on the knob starts a drag and sends nothing yet.
    Send(TEvent::kLeftDown, kSliderLeft + 4, kSliderTop + 5);
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_TRUE(Messages().empty());
    struct TStep
    {
        int x, y;
        float value;
    };
    // The drag keeps the 4-pixel grab offset. At 30 the knob's left is 26, and 26 / 52 = 0.5. At
    // 60 it would be 56 and is held to 1; at -4 it would be -8 and is held to 0.
    const TStep steps[] = {
        {kSliderLeft + 30, kSliderTop + 5, 0.5f},  {kSliderLeft + 60, kSliderTop + 5, 1.0f},
        {kSliderLeft + 61, kSliderTop + 30, 1.0f}, // outside the slider, still dragging
        {kSliderLeft + 90, kSliderTop + 5, 1.0f},  {kSliderLeft + 90, kSliderTop + 5, 1.0f},
        {kSliderLeft - 2, kSliderTop + 5, 0.0f},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.x);
        Send(TEvent::kMouseMove, step.x, step.y);
        EXPECT_EQ(slider->GetValue(), step.value);
        EXPECT_EQ(Messages(), Sent(9)); // every move, changed or not
    }
    Send(TEvent::kMouseMove, kSliderLeft + 200, kSliderTop + 5);
    Send(TEvent::kLeftUp, kSliderLeft + 200, kSliderTop + 5);
    // The last move sends 9 and the release adds 10; the knob ends at 52 and its normal picture
    // returns.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"9 volume", "10 volume"}));
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_FALSE(Manager().HasCapture(slider));
    EXPECT_EQ(slider->GetKnob()->GetLeft(), 52);
    EXPECT_EQ(slider->GetKnob()->GetTexture(), picture("sliderimage"));
    // Released: moves no longer change the value.
    Send(TEvent::kMouseMove, kSliderLeft + 10, kSliderTop + 5);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TSliderTest, ASliderWithoutLengthHoldsZero)
{
    // Without w and h the slider is 0 by 0. It is not wider than tall, so it is vertical, and it
    // has no length.
    TMapStyle style = mStyle;
    style.numbers.erase("w");
    style.numbers.erase("h");
    TSlider* slider = MakeSlider(style);
    ASSERT_FALSE(slider->IsHorizontal());
    ASSERT_EQ(slider->GetHeight(), 0);
    slider->SetValue(1.0f, true);
    EXPECT_EQ(slider->GetKnob()->GetTop(), -10); // no room: the knob stands before it
    // (3, -5) lies on the knob, which spans y -10 to 0, so the press starts a drag.
    ASSERT_TRUE(slider->OnMouseDown({3, -5}));
    ASSERT_TRUE(slider->IsDragging());
    // Dragging down into the slider gives value 0, with the knob back at the top.
    EXPECT_TRUE(slider->OnMouseMove({3, 7}));
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_EQ(slider->GetKnob()->GetTop(), 0);
}

TEST_F(TSliderTest, TheRailIsDrawnFromItsThreePicturesAlongTheSlider)
{
    mRoot->SetClearColor(TColor(0, 0, 0, 1));
    struct TCase
    {
        const char* what;
        int w, h;
        // Screen points (relative to the slider) and the colours expected there.
        std::vector<std::tuple<int, int, uint32_t>> points;
    };
    // Horizontal: the caps are turned so that the top cap's red half fills rows 2 to 4 of the left
    // cap and its yellow half rows 5 to 7. The left cap spans x 0 to 3, the middle 4 to 55 and the
    // right cap 56 to 59. Vertical: the slider narrows to the knob's 8, the 6-wide rail is centred
    // in columns 1 to 6, and the knob at 0.5 spans rows 15 to 24 of 40.
    const TCase cases[] = {
        {
            "horizontal: the pictures turned onto their side",
            60,
            10,
            {{1, 3, kRed},
             {1, 6, kYellow},
             {3, 2, kRed},
             {4, 4, kGreen},
             {20, 7, kGreen},
             {56, 2, kBlue},
             {59, 7, kBlue},
             {20, 1, kBlack}, // across, the rail is 6 of 10 wide, centred
             {20, 8, kBlack},
             {30, 5, kKnob}}, // the knob over the rail at 0.5
        },
        {"vertical",
         10,
         40,
         {{3, 1, kRed},
          {6, 1, kYellow},
          {4, 4, kGreen},
          {4, 37, kBlue},
          {0, 30, kBlack}, // the knob's 8 across make the slider 8 wide
          {1, 30, kGreen},
          {4, 17, kKnob}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMapStyle style = mStyle;
        style.numbers["w"] = c.w;
        style.numbers["h"] = c.h;
        TSlider* slider = MakeSlider(style);
        slider->SetValue(0.5f, true);
        DrawFrame();
        for (const auto& [x, y, color] : c.points) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // The points are relative to the slider's top-left corner at (2, 4).
            EXPECT_EQ(BackBuffer().At(kSliderLeft + x, kSliderTop + y), color);
        }
        // Each slider is removed so that the next case draws alone.
        EXPECT_NE(mParent->RemoveChild(slider), nullptr);
    }
}

using TSliderScriptTest = TWindowScriptTest;

TEST_F(TSliderScriptTest, ScriptsMakeSlidersAndHearTheirMessages)
{
    // An 8 by 10 knob picture; its path is placed in the script's sliderimage.
    const std::string knob = PutPng("knob.png", 8, 10, kKnob);
    Run("MakeDialog { Slider { name = 's', x = 0, y = 0, w = 40, h = 10, sliderimage = '" + knob +
        "' } }");
    auto* slider = KindCast<TSlider>(Find("s"));
    ASSERT_NE(slider, nullptr);
    // At 40 wide by 10 high the slider is horizontal by its size.
    EXPECT_TRUE(slider->IsHorizontal());
    EXPECT_EQ(RectText(slider->GetRect()), "0,0,40,10");
    // Not silent, so message 9 goes out under the slider's name, s.
    slider->SetValue(0.5f, false);
    // No window took it: the message waits for the dialog code.
    EXPECT_EQ(Eval("gMessageQueue[1].type .. ' ' .. gMessageQueue[1].name"), "9 s");
}

} // namespace
