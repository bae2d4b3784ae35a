/*
 * Tests the text window: how a style's label becomes shown text through the host's string table,
 * how a window with zero width or height logs and then ignores text, scroll and mouse calls, and
 * which changes ask the manager for a frame. The fixture builds text windows in a root screen,
 * draws frames into a back buffer cleared to black and measures the rectangle of lit pixels. A
 * derived fixture pushes a modal dialog holding a counting button and a plain window, so links in
 * the text can be pressed, hovered and checked against the log. Script tests check the font key
 * and the label functions.
 */
#include "engine/ui/widgets/TText.h"

#include "engine/graphics/text/TTextLayout.h"
#include "engine/ui/widgets/TTextEdit.h"
#include "engine/ui/window/TDefaultButton.h"
#include "tests/engine/ui/script/WindowScriptTestSupport.h"
#include "tests/engine/ui/widgets/OpaqueColours.h"
#include "tests/support/ImageFolder.h"
#include "tests/support/UiTestSupport.h"

#include <string>
#include <vector>

namespace {

// A button as a link presses it: it counts the commands it runs.
class TPressCounter : public TWindow, public TDefaultButton
{
public:
    // The name is what a link's id is matched against: the link tests name "ok" to reach this
    // button.
    explicit TPressCounter(const char* name) { SetName(name); }
    bool IsDefaultButton() const override { return false; }
    bool DoCommand() override
    {
        // Each command a text window runs through this button adds one; the link tests reset it to
        // zero before each case.
        ++presses;
        return true;
    }

    int presses = 0;
};

class TTextTest : public TUiTest
{
protected:
    // A text window made from a style in the root screen.
    TText* MakeText(const TMapStyle& style, TWindow* parent = nullptr)
    {
        // Ownership of the new text moves to the given parent, or to the root screen when none is
        // given; the tests keep only the returned raw pointer.
        auto* text = (parent != nullptr ? parent : mRoot)->Adopt(std::make_unique<TText>());
        text->Init(style);
        return text;
    }
    // A text window of width x height in parent showing label at fontSize.
    TText* MakeSized(const char* label, int width, int height, unsigned int fontSize,
                     TWindow* parent = nullptr)
    {
        // An empty style leaves the size and label to CreateLayout; the colour is pure green,
        // which the drawing test relies on when it finds no red in the text.
        TText* text = MakeText(TMapStyle{}, parent);
        text->CreateLayout(label, width, height, 0, TText::kDefaultFace, fontSize,
                           TColor(0, 1, 0, 1));
        return text;
    }
    void DrawFrame()
    {
        // Clearing to black first makes LitBounds see only what this frame draws; Invalidate asks
        // for a redraw and idling lets the manager run it, which also clears NeedsRedraw.
        BackBuffer().Fill(TRect(0, 0, kWidth, kHeight), kBlack);
        Manager().Invalidate();
        IdleFor(20);
    }
    // Columns and rows of the back buffer holding other than black, as a rectangle
    // (empty when none).
    TRect LitBounds()
    {
        // The rectangle starts inverted (left at the width, right at 0) so the first lit pixel
        // sets all four edges, and with nothing lit it stays empty. Right and bottom are
        // exclusive: one lit pixel at (5, 7) gives (5, 7, 6, 8).
        TRect lit(kWidth, kHeight, 0, 0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (BackBuffer().At(x, y) != kBlack) {
                    lit.left = std::min(lit.left, x);
                    lit.top = std::min(lit.top, y);
                    lit.right = std::max(lit.right, x + 1);
                    lit.bottom = std::max(lit.bottom, y + 1);
                }
        return lit;
    }

    // Holds the log the tests count lines in.
    TImageFolder mFolder;
    // Made while the fixture is built, so every text made without a parent lands in this screen.
    TScreen* mRoot = MakeRoot();
};

// With translation on, a label starting with # is shown without the mark and not looked up, a
// number is kept, a key in the string table is replaced and a missing key shows as #####; with it
// off every label is shown as given. GetText and GetLabel agree in each case.
TEST_F(TTextTest, LabelsGoThroughTheStringTableWhileTranslationIsOn)
{
    TRecordingScript* script = AttachRecordingScript();
    Host().strings["greeting"] = "Welcome";
    struct TCase
    {
        bool translate;
        const char* label;
        const char* shown;
    };
    const TCase cases[] = {
        {true, "#greeting", "greeting"},
        {true, "12.5", "12.5"},
        {true, "greeting", "Welcome"},
        {true, "absent", "#####"},
        {true, "", ""},
        {false, "#greeting", "#greeting"},
        {false, "greeting", "greeting"},
        {false, "absent", "absent"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.translate ? " translated" : ""));
        // Each case makes a fresh text after setting the flag, so the flag in force when the style
        // is applied decides the shown string.
        script->translateLabels = c.translate;
        TMapStyle style{{"w", 40}, {"h", 20}};
        style.strings["label"] = c.label;
        TText* text = MakeText(style);
        EXPECT_EQ(std::string(text->GetText().CStr()), c.shown);
        EXPECT_EQ(std::string(text->GetLabel().CStr()), c.shown);
    }
}

// A zero width and a zero height each leave the window with no layout; text, scroll, mouse and
// CreateLayout calls then fail or change nothing, and nothing is drawn.
TEST_F(TTextTest, AZeroSizedTextLogsAndStaysEmpty)
{
    for (const auto& [w, h] : {std::pair{0, 20}, std::pair{30, 0}}) {
        TMapStyle style{{"w", w}, {"h", h}};
        style.strings["name"] = "empty";
        style.strings["label"] = "words";
        TText* text = MakeText(style);
        EXPECT_EQ(text->GetLayout(), nullptr);
        text->SetText("more");
        text->SetScroll(1.0f);
        EXPECT_EQ(std::string(text->GetText().CStr()), "");
        EXPECT_FALSE(text->OnMouseDown(TPoint{1, 1}));
        EXPECT_FALSE(text->OnMouseUp(TPoint{1, 1}));
        // Creating a layout at the same zero size also fails, so such a window cannot get text
        // later.
        EXPECT_FALSE(text->CreateLayout("x", w, h, 0, TText::kDefaultFace, 16, TColor()));
    }
    // Two lines, one per window: the calls inside the loop add no further lines of this kind.
    EXPECT_EQ(
        mFolder.CountLogLines(TString::Printf(TText::kEmptyWindowLog, "empty", "words").CStr()), 2);
    DrawFrame();
    EXPECT_TRUE(LitBounds().IsEmpty());
}

TEST_F(TTextTest, EveryChangeOfTheTextAsksForAFrame)
{
    TText* text = MakeSized("", 40, 20, 10);
    const char* texts[] = {"first", "second", ""};
    for (const char* shown : texts) {
        SCOPED_TRACE(shown);
        DrawFrame();
        // An assert, because the check after SetText only means something once the frame has
        // cleared the earlier redraw request.
        ASSERT_FALSE(Manager().NeedsRedraw());
        text->SetText(shown);
        EXPECT_TRUE(Manager().NeedsRedraw());
        EXPECT_EQ(std::string(text->GetText().CStr()), shown);
        DrawFrame();
        text->SetText(shown); // the same text again needs no frame
        EXPECT_FALSE(Manager().NeedsRedraw());
    }
}

TEST_F(TTextTest, ScrollingGoesByLinesWithHalfALineAtTheEnd)
{
    // Ten lines of 10 pixels in a box of 30: the last three fit from line 7.
    TText* text = MakeSized("0\n1\n2\n3\n4\n5\n6\n7\n8\n9", 40, 30, 10);
    ASSERT_EQ(text->GetLayout()->CountLinesThatFit(1.0f, 0), 7);
    // The scroll position is the fraction times 7 plus half a line: 1.0 gives 7.5, 0.5 gives 3.75
    // and 0 the top.
    const std::pair<float, float> cases[] = {{1.0f, 7.5f}, {0.0f, 0.0f}, {0.5f, 3.75f}};
    for (const auto& [fraction, line] : cases) {
        SCOPED_TRACE(fraction);
        DrawFrame();
        text->SetScroll(fraction);
        EXPECT_FLOAT_EQ(text->GetLayout()->GetScrollPosition(), line);
        EXPECT_TRUE(Manager().NeedsRedraw());
        DrawFrame();
        // Setting the same fraction again changes nothing and asks for no frame.
        text->SetScroll(fraction);
        EXPECT_FALSE(Manager().NeedsRedraw());
    }
}

TEST_F(TTextTest, AResizedWindowLaysItsTextOutAgainThroughItsLayout)
{
    // Two words of 4 characters at 10 pixels do not fit side by side in 30 pixels.
    TText* text = MakeSized("AAAA BBBB", 30, 40, 10);
    ASSERT_NE(text->GetLayout(), nullptr);
    ASSERT_EQ(text->GetLayout()->GetLineCount(), 2);
    // Resizing the window alone does not wrap again; only the layout's own SetSize wraps at 300
    // pixels, putting both words on one line while the text stays the same.
    text->SetSize(300, 40);
    EXPECT_EQ(text->GetLayout()->GetLineCount(), 2) << "the window alone keeps the layout";
    text->GetLayout()->SetSize(text->GetWidth(), text->GetHeight());
    EXPECT_EQ(text->GetLayout()->GetLineCount(), 1);
    EXPECT_EQ(text->GetText(), TString("AAAA BBBB"));

    // A zero size gives no layout, so there is nothing to resize.
    TText* empty = MakeSized("x", 0, 0, 10);
    EXPECT_EQ(empty->GetLayout(), nullptr) << "a zero-sized window has none to change";
}

class TTextLinkTest : public TTextTest
{
protected:
    TTextLinkTest()
    {
        // A full-size modal gives the links a dialog to search; "ok" is the counting button and
        // "plain" a window that is no button, the two targets the link cases name.
        mDialog = Manager().PushModal(std::make_unique<TProbeModal>("dialog", kWidth, kHeight));
        mButton = mDialog->Adopt(std::make_unique<TPressCounter>("ok"));
        auto plain = std::make_unique<TWindow>();
        plain->SetName("plain");
        mDialog->Adopt(std::move(plain));
    }

    // Two lines of 10 pixels, each one link; kOnFirst and kOnSecond lie on them.
    static constexpr const char* kLinks = "<a id='%s'>AAAAAA</a><br><a id='%s'>BBBBBB</a>";
    // x 8 lies inside the six characters of each link, and y 5 and 15 are the middles of the two
    // 10-pixel lines.
    static constexpr TPoint kOnFirst{8, 5};
    static constexpr TPoint kOnSecond{8, 15};

    TText* MakeLinks(const char* first, const char* second, TWindow* parent)
    {
        // Thirty pixels hold the two 10-pixel lines with room below.
        return MakeSized(TString::Printf(kLinks, first, second).CStr(), kWidth, 30, 10, parent);
    }

    TProbeModal* mDialog = nullptr;
    TPressCounter* mButton = nullptr;
};

TEST_F(TTextLinkTest, ReleasingOnThePressedLinkPressesTheButtonItNames)
{
    struct TCase
    {
        const char* what;
        const char* first;
        TPoint release;
        int presses;
        std::string logged; // "" for none
    };
    const TCase cases[] = {
        {"the same link", "ok", kOnFirst, 1, ""},
        {"another link", "ok", kOnSecond, 0, ""},
        {"no window of that name", "gone", kOnFirst, 0,
         TString::Printf(TText::kNoLinkedWindowLog, "gone").CStr()},
        {"a window that is no button", "plain", kOnFirst, 0,
         TString::Printf(TText::kLinkedWindowNotButtonLog, "plain").CStr()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case adds a new text to the same dialog but reuses the one button, so its count
        // starts again.
        mButton->presses = 0;
        TText* text = MakeLinks(c.first, "other", mDialog);
        // These asserts confirm the points hit the expected links before the mouse behaviour is
        // judged.
        ASSERT_EQ(std::string(text->GetLayout()->GetLinkAt(TVec2(8, 5), 0).CStr()), c.first);
        ASSERT_EQ(std::string(text->GetLayout()->GetLinkAt(TVec2(8, 15), 0).CStr()), "other");
        // A press on a link is handled and remembered; the release clears it either way, and only
        // a release on the same link runs the named window's command. A missing name or a window
        // that is no button is logged once instead.
        EXPECT_TRUE(text->OnMouseDown(kOnFirst));
        EXPECT_EQ(std::string(text->GetPressedLink().CStr()), c.first);
        EXPECT_TRUE(text->OnMouseUp(c.release));
        EXPECT_EQ(std::string(text->GetPressedLink().CStr()), "");
        EXPECT_EQ(mButton->presses, c.presses);
        if (!c.logged.empty()) {
            EXPECT_EQ(mFolder.CountLogLines(c.logged), 1);
        }
        EXPECT_FALSE(text->OnMouseUp(c.release)); // nothing pressed any more
    }
}

TEST_F(TTextLinkTest, APressBesideTheLinksIsNotHandled)
{
    // One line of text, so y 25 falls below it: neither press nor release is handled and the
    // button is never pressed.
    TText* text = MakeSized("plain <a id='ok'>link</a>", kWidth, 30, 10, mDialog);
    EXPECT_FALSE(text->OnMouseDown(TPoint{2, 25})); // below the text
    EXPECT_FALSE(text->OnMouseUp(TPoint{2, 25}));
    EXPECT_EQ(mButton->presses, 0);
}

TEST_F(TTextLinkTest, ALinkOutsideAnyDialogFindsNoButton)
{
    // An overlay has no modal parent to search.
    auto* text = Manager().AddOverlay(std::make_unique<TText>());
    text->CreateLayout(TString::Printf(kLinks, "ok", "other"), kWidth, 30, 0, TText::kDefaultFace,
                       10, TColor(1, 1, 1, 1));
    EXPECT_TRUE(text->OnMouseDown(kOnFirst));
    // The release is still handled, but with no dialog to search it logs the missing window once
    // and presses nothing.
    EXPECT_TRUE(text->OnMouseUp(kOnFirst));
    EXPECT_EQ(mButton->presses, 0);
    EXPECT_EQ(mFolder.CountLogLines(TString::Printf(TText::kNoLinkedWindowLog, "ok").CStr()), 1);
}

TEST_F(TTextLinkTest, HoveringALinkCapturesTheMouseUntilItLeaves)
{
    TText* text = MakeLinks("ok", "other", mDialog);
    // Entering a link captures the mouse and sets the layout's hover link; moving within the same
    // link reports no change, moving onto another link does.
    EXPECT_TRUE(text->OnMouseMove(kOnFirst));
    EXPECT_TRUE(Manager().HasCapture(text));
    EXPECT_EQ(std::string(text->GetLayout()->GetHoverLink().CStr()), "ok");
    EXPECT_FALSE(text->OnMouseMove(TPoint{9, 6})); // the same link: no change
    EXPECT_TRUE(text->OnMouseMove(kOnSecond));
    EXPECT_EQ(std::string(text->GetLayout()->GetHoverLink().CStr()), "other");
    // Drawing clears the redraw request, so the one after leaving is shown to come from
    // OnMouseExit.
    DrawFrame();
    EXPECT_TRUE(text->OnMouseExit());
    EXPECT_FALSE(Manager().HasCapture(text));
    EXPECT_EQ(std::string(text->GetLayout()->GetHoverLink().CStr()), "");
    EXPECT_TRUE(Manager().NeedsRedraw());
}

TEST_F(TTextTest, TextIsDrawnInsideItsWindowAndStretchedByTheHorizontalScale)
{
    // A 40 x 16 window moved to (4, 8), so every lit pixel must fall inside (4, 8) to (44, 24).
    TText* text = MakeSized("IIII", 40, 16, 12);
    text->MoveTo(4, 8);
    DrawFrame();
    const TRect normal = LitBounds();
    ASSERT_FALSE(normal.IsEmpty());
    EXPECT_GE(normal.left, 4);
    EXPECT_GE(normal.top, 8);
    EXPECT_LE(normal.right, 44);
    EXPECT_LE(normal.bottom, 24);
    EXPECT_EQ(BackBuffer().At(normal.left + 1, (normal.top + normal.bottom) / 2) & 0xff0000,
              0u); // green text: no red

    text->SetHorizontalScale(2.0f);
    EXPECT_TRUE(Manager().NeedsRedraw());
    DrawFrame();
    const TRect wide = LitBounds();
    // Twice the scale must widen the lit span by more than half while top and bottom stay put, so
    // only x is stretched.
    EXPECT_GT(wide.right - wide.left, (normal.right - normal.left) * 3 / 2);
    EXPECT_EQ(wide.top, normal.top);
    EXPECT_EQ(wide.bottom, normal.bottom);
    // A new layout keeps the scale.
    text->CreateLayout("IIII", 40, 16, 0, TText::kDefaultFace, 12, TColor(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(text->GetLayout()->GetHorizontalScale(), 2.0f);
}

// Text windows built by window scripts.
using TTextScriptTest = TWindowScriptTest;

TEST_F(TTextScriptTest, TheFontKeyGivesFaceSizeAndColour)
{
    struct TCase
    {
        const char* font;
        const char* face;
        unsigned int size;
        TColor colour;
    };
    // Nil or an empty table gives the default face at 16 and green; a named face with a size of
    // zero or less falls back to 12; a third entry sets the colour.
    const TCase cases[] = {
        {"nil", "__DEFAULT", 16, TColor(0, 1, 0, 1)},
        {"{ 'arial', 0 }", "arial", 12, TColor(0, 1, 0, 1)},
        {"{ 'arial', -5 }", "arial", 12, TColor(0, 1, 0, 1)},
        {"{ }", "__DEFAULT", 16, TColor(0, 1, 0, 1)},
        {"{ '__DEFAULT', 24, { 1, 0, 0, 0.5 } }", "__DEFAULT", 24, TColor(1, 0, 0, 0.5f)},
    };
    int made = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.font);
        // A fresh name in each case keeps Find from reaching an earlier case's text.
        const std::string name = "t" + std::to_string(made++);
        Run("MakeDialog { Text { name = '" + name +
            "', w = 40, h = 20, label = '#x', font = " + c.font + " } }");
        auto* text = KindCast<TText>(Find(name.c_str()));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text->GetFontFace().CStr()), c.face);
        EXPECT_EQ(text->GetFontSize(), c.size);
        EXPECT_FALSE(text->GetFontColor() != c.colour);
    }
}

TEST_F(TTextScriptTest, ScriptsMakeTextsAndReadAndChangeTheirLabels)
{
    Script().SetTranslateLabels(true);
    Run("MakeDialog { Text { name = 't', w = 40, h = 20, label = '#Hello', flags = kHAlignCenter, "
        "padding = 3 }, TextEdit { name = 'e', w = 40, h = 20, label = '#raw' } }");
    auto* text = KindCast<TText>(Find("t"));
    auto* edit = KindCast<TTextEdit>(Find("e"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(edit, nullptr);
    // A text edit is a kind of text, but a text is no text edit.
    EXPECT_EQ(KindCast<TTextEdit>(static_cast<TWindow*>(text)), nullptr);
    EXPECT_NE(KindCast<TText>(static_cast<TWindow*>(edit)), nullptr);
    EXPECT_STREQ(edit->GetClassName(), "TTextEdit");
    // The padding key is read back as the line spacing.
    EXPECT_EQ(text->GetLineSpacing(), 3);
    EXPECT_EQ(Eval("GetLabel('t')"), "Hello");
    EXPECT_EQ(Eval("GetLabel('e')"), "#raw"); // an entry's label is never translated
    EXPECT_TRUE(Script().GetTranslateLabels());
    // SetLabel replaces the shown text of both kinds.
    Run("SetLabel('t', 'Bye') SetLabel('e', 'typed')");
    EXPECT_EQ(std::string(text->GetText().CStr()), "Bye");
    EXPECT_EQ(std::string(edit->GetText().CStr()), "typed");
}

} // namespace
