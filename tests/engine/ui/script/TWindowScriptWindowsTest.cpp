// Windows built and addressed by window scripts: creation from tables, the parent stack,
// and the functions that find windows by name.

#include "engine/foundation/core/Settings.h"
#include "engine/platform/TTimeSource.h"
#include "engine/ui/script/TWindowScriptBinding.h"
#include "engine/ui/widgets/TButton.h"
#include "engine/ui/widgets/TImage.h"
#include "tests/engine/ui/script/WindowScriptTestSupport.h"
#include "tests/support/LogLine.h"

namespace {

using TWindowScriptWindows = TWindowScriptTest;

// Lists only the direct children, in the order GetChildren returns them, so one equality can check
// a parent's whole stacking order.
std::vector<std::string> ChildNames(const TWindow* window)
{
    std::vector<std::string> names;
    for (const std::unique_ptr<TWindow>& child : window->GetChildren())
        names.push_back(child->GetName().CStr());
    return names; // front (last made) first
}

TEST_F(TWindowScriptWindows, TablesBecomeWindowsInTheirParents)
{
    // The function entry runs while 'outer' is on the parent stack and already sized by its style,
    // so the dialog size globals read 30 and 20. 'inner' is built into outer, and 'beside' is
    // built into the root after outer.
    Run("MakeDialog { Window { name = 'outer', x = 2, y = 3, w = 30, h = 20, "
        "  function() gSeen = gDialogWidth .. 'x' .. gDialogHeight end, "
        "  Window { name = 'inner', x = 1, y = 1, w = 5, h = 4 } }, "
        "Window { name = 'beside', w = 4, h = 4 } }");
    TWindow* outer = Find("outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetParent(), Root());
    // RectText gives left,top,right,bottom: x = 2 and w = 30 give 2..32, and y = 3 and h = 20 give
    // 3..23.
    EXPECT_EQ(RectText(outer->GetRect()), "2,3,32,23");
    EXPECT_EQ(ChildNames(outer), std::vector<std::string>{"inner"});
    // 'beside' was made after 'outer', so it is listed first.
    EXPECT_EQ(ChildNames(Root()), (std::vector<std::string>{"beside", "outer"}));
    EXPECT_EQ(GlobalString("gSeen"), "30x20"); // the size of the window being built
    // Once the dialog is built, every window pushed while building has been popped, leaving the
    // root alone at the bottom.
    EXPECT_EQ(Script().GetParentStack(), std::vector<TWindow*>{Root()});
    // A type's creator records the type and hands back the command that builds it.
    EXPECT_EQ(Eval("type(Window { })"), "function");
    // Called with a table, the creator writes its type name into the table's typename field.
    Run("local t = { } Bitmap(t) gType = t.typename");
    EXPECT_EQ(GlobalString("gType"), "Bitmap");
}

TEST_F(TWindowScriptWindows, AWindowThatCannotBeMadeLeavesItsParentAlone)
{
    // The unknown 'Bogus' type creates nothing, so its nested 'orphan' is never built. The
    // Refusing type makes a window whose OnAttach returns false, so that window and its child are
    // dropped. Building then goes on with 'after' inside outer.
    Run("MakeDialog { Window { name = 'outer', w = 30, h = 20, "
        "  function() DoWindow({ typename = 'Bogus', name = 'ghost', "
        "                        Window { name = 'orphan', w = 1, h = 1 }, w = 64, h = 48 }) end, "
        "  Refusing { name = 'refused', w = 64, h = 48, "
        "             Window { name = 'refusedchild', w = 1, h = 1 } }, "
        "  Window { name = 'after', w = 5, h = 5 } }, "
        "Window { name = 'sibling', w = 4, h = 4 } }");
    for (const char* name : {"ghost", "orphan", "refused", "refusedchild"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find(name), nullptr);
    }
    TWindow* outer = Find("outer");
    ASSERT_NE(outer, nullptr);
    // Of outer's three child entries, only 'after' became a window.
    EXPECT_EQ(ChildNames(outer), std::vector<std::string>{"after"});
    EXPECT_EQ(RectText(outer->GetRect()), "0,0,30,20"); // not re-placed by the others' styles
    EXPECT_EQ(ChildNames(Root()), (std::vector<std::string>{"sibling", "outer"}));
    EXPECT_EQ(Script().GetParentStack(), std::vector<TWindow*>{Root()});
    // The log line is the type-missing format filled in with the unknown type name.
    EXPECT_TRUE(Logged(TString::Printf(TWindowScript::kNoWindowTypeLog, "Bogus").CStr()));
    EXPECT_TRUE(Logged("refused to join"));
    // GenericCreate answers false both for an unregistered typename and for a table with none.
    EXPECT_EQ(Eval("GenericCreate({ typename = 'Bogus' })"), "false");
    EXPECT_EQ(Eval("GenericCreate({ })"), "false");
}

TEST_F(TWindowScriptWindows, TheParentStackNeverLosesItsBottom)
{
    // Popping a stack that holds only the root leaves the root in place.
    Run("PopWindow() PopWindow()");
    EXPECT_EQ(Script().GetParentStack(), std::vector<TWindow*>{Root()});
    // From here the stack is empty, as the last check confirms. Every call that needs a current
    // window then does nothing: GenericCreate answers false and logs, and the rest return quietly.
    Script().ResetParentStack(nullptr);
    Run("gMade = GenericCreate({ typename = 'Window', name = 'nowhere' }) "
        "PostCreate({ }, 'Window') SetWindowName('x') DoFitToChildren() PopWindow()");
    EXPECT_EQ(GlobalString("gMade"), "false");
    EXPECT_TRUE(Logged("no current window"));
    EXPECT_TRUE(Script().GetParentStack().empty());
}

TEST_F(TWindowScriptWindows, DestroyingTheWindowBeingBuiltIsSafe)
{
    // The function destroys 'doomed' while it is still the window being built. 'kept' goes with
    // it, 'late' is never built, and the stack still unwinds back to the root for 'next'.
    Run("MakeDialog { Window { name = 'doomed', w = 10, h = 10, "
        "  Window { name = 'kept', w = 2, h = 2 }, "
        "  function() DestroyWindow('doomed') end, "
        "  Window { name = 'late', w = 1, h = 1 } }, "
        "Window { name = 'next', w = 3, h = 3 } }");
    EXPECT_EQ(Find("doomed"), nullptr);
    EXPECT_EQ(Find("late"), nullptr); // nothing is built into a window that is going
    // Only 'next' is left under the root; 'doomed' took its child 'kept' with it.
    EXPECT_EQ(ChildNames(Root()), std::vector<std::string>{"next"});
    EXPECT_EQ(Script().GetParentStack(), std::vector<TWindow*>{Root()});
    Turn();                                                // deletes it
    Run("DestroyWindow('root') DestroyWindow('nothing')"); // no parent, no window: left alone
    // Both calls left the tree as it was, so 'next' is still found under the root.
    EXPECT_EQ(Find("next"), Root()->FindChild("next"));
}

TEST_F(TWindowScriptWindows, LabelsAreReadAndWrittenUnderTheTopModal)
{
    Run("MakeDialog { Label { name = 'title', w = 5, h = 5 }, "
        "Bitmap { name = 'picture', w = 5, h = 5 } }");
    // SetLabel ignores a Bitmap, which has no label, and a name that finds no window.
    Run("SetLabel('title', 'Hello') SetLabel('picture', 'ignored') SetLabel('nothing', 'x')");
    struct TCase
    {
        const char* name;
        const char* label;
    };
    // GetLabel reports a failure as text naming the window and the reason, not as an error. The
    // root is found but is neither kind of label window.
    const TCase cases[] = {
        {"title", "Hello"},
        {"picture", "picture_is_not_a_TText_window_or_TButton"},
        {"nothing", "nothing_is_not_found"},
        {"root", "root_is_not_a_TText_window_or_TButton"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Eval(std::string("GetLabel('") + c.name + "')"), c.label);
    }
    // A modal on top hides the windows below it.
    Run("PushModal('over')");
    // 'title' now sits under a lower modal, and the lookup only searches below the top modal, so
    // it is not found.
    EXPECT_EQ(Eval("GetLabel('title')"), "title_is_not_found");
    Manager().DoPopModal("root"); // no modal window left
    // With no modal left, GetLabel gives empty text and the depth reads 0.
    EXPECT_EQ(Eval("GetLabel('title')"), "");
    EXPECT_EQ(Eval("GetWindowDepth()"), "0");
    // Both calls need a modal window; without one they only log kWithoutModalLog with their own
    // name.
    Run("ClearModalChildren() PostMessageToParent(CreateNamedMessage(1001, 'x'))");
    EXPECT_TRUE(Logged(LogLine(kWithoutModalLog, "ClearModalChildren")));
    EXPECT_TRUE(Logged(LogLine(kWithoutModalLog, "PostMessageToParent")));
}

TEST_F(TWindowScriptWindows, ButtonsAreSetAtEveryLevelAndFoundUpward)
{
    // This 'sound' button belongs to the root dialog. A second button of the same name is made
    // below in the pushed 'options' modal.
    Run("MakeDialog { Button { name = 'sound', type = kToggle, w = 5, h = 5 } }");
    auto* lower = KindCast<TButton>(Find("sound"));
    Run("PushModal('options') MakeDialog { Button { name = 'sound', type = kToggle, w = 5, h = 5 "
        "}, "
        "Window { name = 'plain', w = 2, h = 2 } }");
    auto* upper = Manager().GetTopModal()->FindChild<TButton>("sound");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, upper);

    // SetButtonToggleState sets every button of that name, at each modal level.
    Run("SetButtonToggleState('sound', true)");
    EXPECT_TRUE(lower->GetToggleState());
    EXPECT_TRUE(upper->GetToggleState());
    upper->SetToggleState(false);
    // Reading takes the first match, searching from the top modal, so the upper button's false
    // wins over the lower one's true.
    EXPECT_EQ(Eval("GetButtonToggleState('sound')"), "false"); // the top modal's first
    // A plain window, like a missing name, reads as false.
    EXPECT_EQ(Eval("GetButtonToggleState('plain')"), "false");
    EXPECT_EQ(Eval("GetButtonToggleState('nothing')"), "false");

    // Disabling a button under the pointer lets go of it.
    Send(TEvent::kMouseMove, 2, 2);
    // The pointer at 2,2 lies on the upper 5 x 5 button, which lights up and takes the capture.
    ASSERT_EQ(upper->GetState(), TButton::State::Over);
    // Disabling clears kShown and answers true. For a button under the pointer it also drops the
    // button to Up and releases the capture.
    EXPECT_EQ(Eval("EnableWindow('sound', false)"), "true");
    EXPECT_EQ(upper->GetFlags() & TWindow::kShown, 0u);
    EXPECT_EQ(upper->GetState(), TButton::State::Up);
    EXPECT_FALSE(Manager().HasCapture(upper));
    EXPECT_EQ(Eval("EnableWindow('root', false)"), "true"); // found upward
    EXPECT_EQ(Root()->GetFlags() & TWindow::kShown, 0u);
    EXPECT_EQ(Eval("EnableWindow('sound', true)"), "true");
    EXPECT_NE(upper->GetFlags() & TWindow::kShown, 0u);
    // A name that matches no window answers false.
    EXPECT_EQ(Eval("EnableWindow('nothing', true)"), "false");

    // Commands reach buttons only.
    Run("SetCommand('sound', function() end) SetCommand('plain', function() end)");
    // SetCommand on 'plain' is ignored; only the button gets an action.
    EXPECT_NE(upper->GetAction(), nullptr);
}

TEST_F(TWindowScriptWindows, ModalsPushedByScriptsAreNamedByTheirIds)
{
    // PushModal returns the new modal's id. CreateCloseMessage names its message by that id and
    // gives it the kCloseWindow type. The depth counts the root plus the new dialog, so it reads
    // 2.
    Run("gId = PushModal('dialog') gMessage = CreateCloseMessage() "
        "gSame = tostring(gMessage.name == gId) gType = gMessage.type "
        "gDepth = GetWindowDepth()");
    TModalWindow* top = Manager().GetTopModal();
    ASSERT_NE(top, Root());
    EXPECT_EQ(std::string(top->GetName().CStr()), "dialog");
    EXPECT_EQ(GlobalString("gId"), top->GetIdString().CStr());
    EXPECT_EQ(GlobalString("gSame"), "true");
    EXPECT_EQ(GlobalNumber("gType"), TMessage::kCloseWindow);
    EXPECT_EQ(GlobalNumber("gDepth"), 2);
    EXPECT_EQ(Eval("CreateNamedMessage(1234, 'named').type"), "1234");

    // Its children can be replaced.
    AddFile("dlg/second.lua", "MakeDialog { Window { name = 'second', x = 4, w = 9, h = 7 } }");
    // SwapToModal empties the current modal, so 'first' goes, and then runs the file into it.
    Run("MakeDialog { Window { name = 'first', w = 5, h = 5 } } SwapToModal('dlg/second.lua')");
    EXPECT_EQ(ChildNames(top), std::vector<std::string>{"second"});
    // 'second' spans x = 4 to 4 + 9 = 13 and h = 7, so fitting gives 0,0,13,7.
    EXPECT_EQ(RectText(top->GetRect()), "0,0,13,7"); // emptied to nothing, then fitted
    Run("PostMessage(CreateCloseMessage())");
    // The close message needs two turns before the dialog is popped and the root is back on top.
    Turns(2);
    EXPECT_EQ(Manager().GetTopModal(), Root());
}

TEST_F(TWindowScriptWindows, StylesComeFromTheTableThenTheDefaultStyleChain)
{
    // SetStyle gives w = 7, with h = 9 from its parent table, and AppendStyle adds x = 3. The
    // group's own SetStyle lasts only until the group ends. gAfter tests whether any default style
    // entry is left.
    Run("MakeDialog { SetStyle { w = 7, parent = { h = 9 } }, AppendStyle { x = 3 }, "
        "Window { name = 'styled' }, "
        "Group { SetStyle { w = 2, h = 2 }, Window { name = 'grouped' } }, "
        "Window { name = 'again' } } "
        "gAfter = tostring(next(gCurrentDefaultStyle))");
    // x 3, w 7, h 9: 3..10 across and 0..9 down.
    EXPECT_EQ(RectText(Find("styled")->GetRect()), "3,0,10,9");
    EXPECT_EQ(RectText(Find("grouped")->GetRect()), "0,0,2,2");
    EXPECT_EQ(RectText(Find("again")->GetRect()), "3,0,10,9"); // the group's style ended
    EXPECT_EQ(GlobalString("gAfter"), "nil");                  // and so did the dialog's
}

TEST_F(TWindowScriptWindows, WindowsArePlacedFocusedAndFittedByName)
{
    Run("MakeDialog { Window { name = 'box', w = 10, h = 6, "
        "  Window { name = 'part', x = 20, y = 12, w = 4, h = 4 } }, "
        "  Bitmap { name = 'layers', w = 2, h = 2 } }");
    // With the 64 x 48 root, kCenter gives (64 - 10) / 2 = 27 across. The expected top of 42 is 48
    // - 6, which puts the box's 6-pixel height against the bottom edge.
    Run("SetPosition('box', kCenter, -6)");
    EXPECT_EQ(RectText(Find("box")->GetRect()), "27,42,37,48");
    // A missing name moves nothing.
    Run("SetPosition('nothing', 1, 1)");

    TWindow* part = Find("part");
    Run("RealSetFocus('part')");
    EXPECT_EQ(Manager().GetFocusWindow(), part);
    Run("RealSetFocus('nothing')");
    // Focusing a missing name leaves no window focused.
    EXPECT_EQ(Manager().GetFocusWindow(), nullptr);

    // FitToChildren runs while 'grow' is being built. Its child reaches 1 + 9 = 10 across and 8
    // down, so the 1 x 1 window grows to 10 x 8.
    Run("MakeDialog { Window { name = 'grow', w = 1, h = 1, "
        "  Window { w = 9, h = 8, x = 1 }, FitToChildren() } }");
    EXPECT_EQ(RectText(Find("grow")->GetRect()), "0,0,10,8");
}

TEST_F(TWindowScriptWindows, FillRectDrawsAtOnceCutToTheRoot)
{
    // A known background, so every pixel the fills leave alone can be checked.
    BackBuffer().Fill(TRect(0, 0, kWidth, kHeight), 0xff000000);
    // The first rect is left,top,right,bottom with right and bottom exclusive. The second runs off
    // three edges and must be cut to the 64 x 48 root.
    Run("FillRect({ 2, 3, 10, 8 }, { 1, 0, 0, 1 }) FillRect({ -5, 40, 1000, 1000 }, FColor(0, 0, "
        "1))");
    struct TCase
    {
        int x, y;
        uint32_t pixel;
    };
    // (9,7) is the last pixel inside the first fill, while (10,7), (1,3) and (9,8) lie just
    // outside it. (0,40) and (63,47) are corners of the clipped second fill, and (30,39) lies just
    // above it.
    const TCase cases[] = {
        {2, 3, 0xffff0000}, {9, 7, 0xffff0000},  {10, 7, 0xff000000},  {1, 3, 0xff000000},
        {9, 8, 0xff000000}, {0, 40, 0xff0000ff}, {63, 47, 0xff0000ff}, {30, 39, 0xff000000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(BackBuffer().At(c.x, c.y), c.pixel);
    }
    // FillRect leaves the renderer's clip at the full root rect.
    EXPECT_EQ(RectText(TRenderer::Get()->GetClipRect()), "0,0,64,48");
}

TEST_F(TWindowScriptWindows, ImagesTakeTheirPictureByName)
{
    // A 10 x 4 single-colour picture, written under "user:".
    const std::string red = PutPng("red.png", 10, 4, 0xffff0000);
    Run("MakeDialog { Bitmap { name = 'pic', image = '" + red + "' }, Bitmap { name = 'empty' } }");
    EXPECT_EQ(Eval("ImageLoaded('pic')"), "true");
    EXPECT_EQ(Eval("ImageLoaded('empty')"), "false");
    EXPECT_EQ(Eval("ImageLoaded('nothing')"), "false");
    // SetBitmap with a scale of 2 resizes 'empty' to 20 x 8. Pointing 'pic' at a file that does
    // not exist leaves it with no image.
    Run("SetBitmap('empty', '" + red + "', 2) SetBitmap('pic', 'user:missing.png')");
    EXPECT_EQ(RectText(Find("empty")->GetRect()), "0,0,20,8");
    EXPECT_EQ(Eval("ImageLoaded('empty')"), "true");
    EXPECT_EQ(Eval("ImageLoaded('pic')"), "false");
}

TEST_F(TWindowScriptWindows, SettingsTimerAndStringsReachTheEngine)
{
    SetConfig("difficulty", "3");
    EXPECT_EQ(Eval("GetConfig('difficulty', 'x')"), "3");
    EXPECT_EQ(Eval("GetConfig('absent', 'fallback')"), "fallback");
    EXPECT_EQ(Eval("IsEnabled('difficulty')"), "true");
    EXPECT_EQ(Eval("IsEnabled('absent')"), "false");
    const double before = std::stod(Eval("GetTimer()"));
    // GetTimer reads the host's clock, so moving it 250 ms moves the script's time by exactly 250.
    Host().timer += 250;
    EXPECT_EQ(std::stod(Eval("GetTimer()")) - before, 250);
    EXPECT_EQ(Eval("GetString('label')"), "#####"); // not in the host's string table
    Host().clipboardWritable = false;
    EXPECT_EQ(Eval("StringToClipboard('x')"), "false");
    // SetState stores true and false as 1 and 0, and turns the key 7 into the string '7'.
    Run("SetState('pause', true) SetState('mute', false) SetState(7, 'seven')");
    EXPECT_EQ(Eval("GetState('pause')"), "1");
    EXPECT_EQ(Eval("GetState('mute')"), "0");
    EXPECT_EQ(Eval("GetState('7')"), "seven");
}

// The scripts' clock is the window host's: a test that moves the host's clock moves the
// scripts' clock, and the time source alone does not.
TEST_F(TWindowScriptWindows, ScriptsReadTheWindowHostsClock)
{
    Host().timer = 5000;
    EXPECT_EQ(std::stod(Eval("GetTimer()")), 5000);
    // Advancing only the time source leaves the script's clock unchanged.
    mTime.Advance(300);
    EXPECT_EQ(std::stod(Eval("GetTimer()")), 5000);
    Host().timer += 40;
    EXPECT_EQ(std::stod(Eval("GetTimer()")), 5040);
    // Each Turn moves both clocks by 10 ms. After 9 turns (90 ms) the Pause has not ended; two
    // more turns (110 ms) end it.
    StartDialog("local from = GetTimer() Pause(100) gWaited = GetTimer() - from");
    Turns(9, 10);
    EXPECT_EQ(GlobalString("gWaited"), "nil");
    Turns(2, 10);
    EXPECT_GE(GlobalNumber("gWaited"), 100);
}

TEST_F(TWindowScriptWindows, ClipboardAndStringTableGoThroughTheWindowHost)
{
    EXPECT_EQ(Eval("StringToClipboard('copied')"), "true");
    EXPECT_EQ(Host().clipboard, "copied");
    Host().clipboardWritable = false;
    EXPECT_EQ(Eval("StringToClipboard('refused')"), "false");
    EXPECT_EQ(Host().clipboard, "copied");

    Host().strings["title"] = "Garden";
    EXPECT_EQ(Eval("GetString('title', 'one', 'two')"), "Garden");
    // The host receives the string arguments padded with empty strings to five.
    EXPECT_EQ(Host().lastArguments, (std::vector<std::string>{"one", "two", "", "", ""}));
}

// A window script without a window manager has no host to read a clock from.
using TWindowScriptAlone = EngineStateTest;

TEST_F(TWindowScriptAlone, GetTimerIsZeroWithoutAWindowManager)
{
    TManualTimeSource time(5000); // not the scripts' clock
    // Built with no window manager present, as the assertion below checks.
    TWindowScript script;
    ASSERT_EQ(GetWindowManager(), nullptr);
    script.DoLuaString("now = GetTimer()");
    EXPECT_EQ(script.GetGlobalNumber("now"), 0);
}

} // namespace
