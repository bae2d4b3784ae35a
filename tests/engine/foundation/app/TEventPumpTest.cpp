/*
 * Drives an event pump through a test host whose window-system queue, display, renderer, window
 * manager, sound manager and clock are all fakes owned by the fixture. Each test pushes raw system
 * events into the fake source, then pulls translated engine events from the pump, mostly through
 * Drain, which writes each event as type:param:flags until the pump reports idle. Counters in the
 * fakes record side effects such as display switches, restores, invalidations and sound
 * activation. Fixture fields change the host's answers between calls: hosted, paused turns, UTF-8
 * mode, display presence and the timer.
 */
#include "engine/foundation/app/TEventPump.h"

#include "engine/foundation/app/TEventPumpHost.h"
#include "engine/foundation/core/TString.h"
#include "engine/foundation/core/TTask.h"
#include "engine/foundation/seams/TRendererSeam.h"
#include "engine/foundation/seams/TSoundManagerSeam.h"
#include "engine/foundation/seams/TWindowManagerSeam.h"
#include "engine/platform/TDisplayOutput.h"
#include "engine/platform/TEventSource.h"
#include "engine/platform/TKeyCode.h"
#include "engine/platform/TNativeWindow.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// A display that always succeeds and counts the calls the pump makes on it; its mouse mapping
// makes window and logical coordinates differ, so tests can tell which one an event carries.
class TFakeDisplay final : public TDisplaySeam
{
public:
    bool SetDisplay(int, int, bool) override { return true; }
    void CalibrateTexelOffset() override {}
    bool IsValid() const override { return valid; }
    bool HasFailed() const override { return false; }
    void Restore() override { ++restores; }
    bool IsFullScreen() const override { return fullScreen; }
    // Every call counts as a switch, even one to the mode already set, and the new mode is
    // returned, so leaving full screen returns false.
    bool SetFullScreen(bool on) override
    {
        ++switches;
        return fullScreen = on;
    }
    void ResetWorkingCount() override { ++workingCountResets; }
    void UpdateDesktopMode() override {}
    void SetVSync(bool) override {}
    bool IsPresentDone() const override { return true; }
    void OutOfVideoMemory() override {}
    TPoint MoveMouse(int x, int y) override
    {
        // Integer halving, so a window point (100, 60) becomes (50, 30) and odd values round
        // toward zero.
        position = {x / 2, y / 2}; // a logical screen twice the window size
        return position;
    }
    TPoint GetMousePosition() const override { return position; }
    void EraseMouse() override {}
    void UpdateWindowBounds() override {}
    void ShowMouse(bool) override {}
    void SetMouseImage(std::shared_ptr<TTexture>, int, int, bool) override {}

    bool valid = true;
    bool fullScreen = false;
    int switches = 0; // display rebuilds for a mode switch
    int restores = 0;
    int workingCountResets = 0;
    TPoint position;
};

// GetDisplay and CreateDisplay both hand out the same embedded display, so counters read through
// mRenderer.display see every call however the pump reached it.
class TFakeRenderer final : public TRendererSeam
{
public:
    TDisplaySeam* GetDisplay() override { return &display; }
    TDisplaySeam* CreateDisplay() override { return &display; }
    // Counted so the Alt+F1 test can see that the key reached the renderer.
    void ToggleStats() override { ++statsToggles; }
    void PopClipRect() override {}
    void PushClipRect(int, int, int, int) override {}
    void FillRect(int, int, int, int, uint32_t) override {}

    TFakeDisplay display;
    int statsToggles = 0;
};

// Forwards EndMovie to a counter the fixture owns, held by reference, so the counter must exist
// whenever EndMovie can be called.
class TFakeScript final : public TWindowScriptSeam
{
public:
    explicit TFakeScript(int& movieEnds) : mMovieEnds(movieEnds) {}
    void EndMovie() override { ++mMovieEnds; }

private:
    int& mMovieEnds;
};

class TFakeWindowManager final : public TWindowManagerSeam
{
public:
    void AttachScript(std::unique_ptr<TWindowScriptSeam> s) override { script = std::move(s); }
    TWindowScriptSeam* GetScript() override { return script.get(); }
    void SetTranslateLabels(bool) override {}
    bool HasRootWindow() const override { return false; }
    void CreateRootScreen(int, int) override {}
    // Lets a test say when the window manager's own work is due; kNeverDue means it never bounds
    // the idle wait.
    int TimeUntilDue() override { return dueIn; }
    void Invalidate() override { ++invalidations; }
    bool IsSuspended() const override { return false; }
    // When true the pump drops mouse buttons but not keys, as BlockedMouseDropsButtonsOnly shows.
    bool IsMouseBlocked() const override { return mouseBlocked; }

    std::unique_ptr<TWindowScriptSeam> script;
    int invalidations = 0;
    bool mouseBlocked = false;
    int dueIn = TTask::kNeverDue;
};

class TFakePumpSound final : public TSoundManagerSeam
{
public:
    void SetNotificationWake(std::function<void()>) override {}
    bool Init() override { return true; }
    // Each SetActive argument is kept in call order, so a test can check both how many activation
    // changes reached sound and their direction.
    void SetActive(bool active) override { activeCalls.push_back(active); }
    void DispatchNotifications() override { ++dispatches; }

    std::vector<bool> activeCalls;
    int dispatches = 0;
};

// The window system's queue: the events the test pushes, in order.
class TFakeEventSource final : public TEventSource
{
public:
    bool Poll(TSystemEvent& event) override
    {
        if (queue.empty())
            return false;
        event = queue.front();
        queue.pop_front();
        return true;
    }
    void Wait(int) override {}
    void Wake() override {}
    // Set by a test to make the source report a lasting failure.
    bool HasFailed() const override { return failed; }

    std::deque<TSystemEvent> queue;
    bool failed = false;
};

class TFakeWindow final : public TNativeWindow
{
public:
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void Show() override {}
    bool IsShown() const override { return true; }
    bool IsMinimized() const override { return false; }
    bool HasInputFocus() const override { return true; }
    void CaptureMouse(bool capture) override { captured = capture; }
    // The size is fixed and independent of the display's logical mapping.
    void GetSize(int& width, int& height) const override
    {
        width = 480;
        height = 360;
    }
    void SetIcon(const uint32_t*, int, int) override {}
    // No output is ever created; these tests go through the fake renderer's display instead.
    std::unique_ptr<TDisplayOutput> CreateDisplayOutput() override { return nullptr; }

    bool captured = false;
};

using TKind = TSystemEvent::TKind;
constexpr int kShift = TSystemEvent::kShift;
constexpr int kControl = TSystemEvent::kControl;
constexpr int kAlt = TSystemEvent::kAlt;

// A host over a fake event source with fake engine parts and a clock the test moves.
class TEventPumpTest : public EngineStateTest, public TEventPumpHost
{
protected:
    // The script must be attached before any test runs, because Alt+F4 ends the movie through it
    // and the test counts that in mMovieEnds.
    void SetUp() override
    {
        mWindowManager.AttachScript(std::make_unique<TFakeScript>(mMovieEnds));
    }

    TEventSource& GetEventSource() override { return mSource; }
    TNativeWindow* GetMainWindow() override { return &mWindow; }
    // Returning null lets tests check the pump's paths without a display, such as raw mouse
    // coordinates and Alt+Enter with nothing to switch.
    TDisplaySeam* GetDisplay() override { return mHasDisplay ? &mRenderer.display : nullptr; }
    TRendererSeam* GetRenderer() override { return &mRenderer; }
    TWindowManagerSeam* GetWindowManager() override { return &mWindowManager; }
    TSoundManagerSeam* GetSoundManager() override { return &mSound; }
    // The clock only moves when a test adds to mNow, so hover and click-drop timings are exact.
    uint32_t GetTimer() override { return mNow; }
    void Sleep(int) override {}
    void RunIdleTasks() override { ++mIdleTaskRuns; }
    int TimeUntilIdleTaskDue() override { return mTaskDueIn; }
    // Returns at once, recording the requested wait so the idle-wait test can compare it.
    void WaitForEvents(int milliseconds) override { mWaits.push_back(milliseconds); }
    // Each call is stored as "key=value", so a test can check both what was written and how often.
    void SetGameState(const TString& key, const TString& value) override
    {
        mGameState.push_back(std::string(key.CStr()) + "=" + value.CStr());
    }
    // Answers true for the next mPausedTurns calls and false afterwards, e.g. 3 gives true, true,
    // true, then false.
    bool IsHostPaused() override
    {
        if (mPausedTurns == 0)
            return false;
        --mPausedTurns;
        return true;
    }
    bool IsHosted() const override { return mHosted; }
    bool HasPqSwitch() const override { return false; }
    bool IsUtf8Mode() const override { return mUtf8; }
    bool GetHostFullScreen() const override { return false; }
    bool SetFullScreen(bool) override { return false; }

    // Every helper below builds an event with only the fields its kind needs and appends it after
    // those already queued.
    void Push(const TSystemEvent& event) { mSource.queue.push_back(event); }

    void PushKey(TKind kind, int key, bool extended, int modifiers)
    {
        TSystemEvent event;
        event.kind = kind;
        event.key = key;
        event.extended = extended;
        event.modifiers = modifiers;
        Push(event);
    }

    void Push(TKind kind)
    {
        TSystemEvent event;
        event.kind = kind;
        Push(event);
    }

    void PushButton(TKind kind, int button, int x, int y)
    {
        TSystemEvent event;
        event.kind = kind;
        event.button = button;
        event.x = x;
        event.y = y;
        Push(event);
    }

    void PushWheel(int wheel)
    {
        TSystemEvent event;
        event.kind = TKind::Wheel;
        event.wheel = wheel;
        Push(event);
    }

    void PushMotion(int x, int y)
    {
        TSystemEvent event;
        event.kind = TKind::MouseMove;
        event.x = x;
        event.y = y;
        Push(event);
    }

    void PushText(const char* utf8)
    {
        TSystemEvent event;
        event.kind = TKind::Text;
        event.text = utf8;
        Push(event);
    }

    // Events up to (not including) the first idle event, as "type:param:flags"; at most
    // most of them.
    std::vector<std::string> Drain(int most = 64)
    {
        std::vector<std::string> events;
        for (int guard = 0; guard < most; ++guard) {
            TEvent event;
            mPump.GetEvent(event);
            if (event.type == TEvent::kIdle)
                break;
            events.push_back(std::to_string(event.type) + ":" + std::to_string(event.param) + ":" +
                             std::to_string(event.flags));
        }
        return events;
    }

    using TList = std::vector<std::string>;

    // The fixture's members below are the fakes and knobs the host methods above answer from.
    TFakeEventSource mSource;
    TFakeWindow mWindow;
    TFakeRenderer mRenderer;
    TFakeWindowManager mWindowManager;
    TFakePumpSound mSound;
    // The pump keeps the fixture as its host and calls back into the overrides above.
    TEventPump mPump{*this};
    std::vector<std::string> mGameState;
    // Starts at a nonzero time; tests only ever add to it.
    uint32_t mNow = 1000;
    int mIdleTaskRuns = 0;
    int mTaskDueIn = TTask::kNeverDue;
    // Cleared by a test before the call it wants to measure.
    std::vector<int> mWaits; // the idle waits, in ms
    int mMovieEnds = 0;
    int mPausedTurns = 0; // turns the host keeps the game paused
    bool mHasDisplay = true;
    bool mHosted = false;
    bool mUtf8 = false;
};

// The expected flags combine as Shift 1, Control 2 and Alt 4, with 8 added on extended keys:
// Ctrl+Alt+Shift+X gives 7 and Shift+Right gives 9.
TEST_F(TEventPumpTest, KeyTable)
{
    struct TCase
    {
        const char* name;
        int key;
        bool extended;
        int modifiers;
        TList expected;
    };
    // Some keys yield two events and some only one, and the Insert cases show that the modifier
    // alone decides what Insert produces.
    const TCase cases[] = {
        {"Shift+Insert", TKeyCode::kInsert, true, kShift, {"11:45:9"}},
        {"Insert", TKeyCode::kInsert, true, 0, {"2:0:0"}},
        {"Ctrl+Insert", TKeyCode::kInsert, true, kControl, {"2:0:0"}},
        {"Alt+Enter", TKeyCode::kReturn, false, kAlt, {"2:0:0", "19:1:0"}},
        {"Alt+X", 'X', false, kAlt, {"11:88:4"}},
        {"Ctrl+Alt+Shift+X", 'X', false, kAlt | kControl | kShift, {"11:88:7"}},
        {"Backspace", TKeyCode::kBackspace, false, 0, {"11:8:0", "13:8:0"}},
        {"Tab", TKeyCode::kTab, false, 0, {"11:9:0", "13:9:0"}},
        {"Shift+Tab", TKeyCode::kTab, false, kShift, {"11:9:1", "13:9:1"}},
        {"Enter", TKeyCode::kReturn, false, 0, {"11:13:0", "13:13:0"}},
        {"Escape", TKeyCode::kEscape, false, 0, {"11:27:0", "13:27:0"}},
        {"Ctrl+Backspace", TKeyCode::kBackspace, false, kControl, {"11:8:2"}},
        {"Space", TKeyCode::kSpace, false, 0, {"11:32:0"}},
        {"Left", TKeyCode::kLeft, true, 0, {"11:37:8"}},
        {"Shift+Right", TKeyCode::kRight, true, kShift, {"11:39:9"}},
        {"Delete", TKeyCode::kDelete, true, 0, {"11:46:8"}},
        {"Ctrl+V", 'V', false, kControl, {"11:86:2"}},
    };
    // The pump and display carry state from case to case, so Alt+Enter earlier in the table leaves
    // the display full screen afterwards.
    for (const TCase& c : cases) {
        PushKey(TKind::KeyDown, c.key, c.extended, c.modifiers);
        EXPECT_EQ(Drain(), c.expected) << c.name;
    }
    // Alt+Enter toggled the display to full screen and back is the next one.
    EXPECT_TRUE(mRenderer.display.fullScreen);
}

TEST_F(TEventPumpTest, AltKeysWithSpecialMeanings)
{
    // Alt+F1 reaches the renderer as a stats toggle and produces no key event.
    PushKey(TKind::KeyDown, TKeyCode::kF1, false, kAlt);
    EXPECT_EQ(Drain(), TList{"2:0:0"});
    EXPECT_EQ(mRenderer.statsToggles, 1);

    // A hosted pump handles Alt+Enter without switching the display or emitting the switch event.
    mHosted = true;
    PushKey(TKind::KeyDown, TKeyCode::kReturn, false, kAlt);
    EXPECT_EQ(Drain(), TList{"2:0:0"});
    EXPECT_FALSE(mRenderer.display.fullScreen);
    mHosted = false;

    // Alt+F4 is the key and then the close request.
    PushKey(TKind::KeyDown, TKeyCode::kF1 + 3, false, kAlt);
    EXPECT_EQ(Drain(), (TList{"11:115:4", "3:0:0"}));
    // Alt+F4 also ends the movie once through the script attached in SetUp.
    EXPECT_EQ(mMovieEnds, 1);

    // Without a display the switch event still comes, but with parameter 0, where it was 1 when
    // the display went full screen.
    mHasDisplay = false;
    PushKey(TKind::KeyDown, TKeyCode::kReturn, false, kAlt);
    EXPECT_EQ(Drain(), (TList{"2:0:0", "19:0:0"}));
}

// Alt+Enter presses waiting together switch the display once at most, to the mode the
// last of them asks for, after the other input waiting with them.
TEST_F(TEventPumpTest, QueuedFullScreenSwitchesReplaceOneAnother)
{
    struct TCase
    {
        int presses;
        bool fullScreen;
        int switches;
    };
    // Only the parity of the presses matters: odd counts end full screen after one switch, and
    // even counts cancel out with no switch, as 76 and 77 show.
    const TCase cases[] = {
        {1, true, 1}, {2, false, 0}, {3, true, 1}, {76, false, 0}, {77, true, 1}};
    for (const TCase& c : cases) {
        // Reset per case because each case starts from windowed with no switches counted.
        mRenderer.display.fullScreen = false;
        mRenderer.display.switches = 0;
        for (int i = 0; i < c.presses; ++i)
            PushKey(TKind::KeyDown, TKeyCode::kReturn, false, kAlt);
        // The key press queued after the presses comes out before the switch event, which shows
        // the switch waits for other queued input.
        PushKey(TKind::KeyDown, 'A', false, 0);
        TList expected(c.presses, "2:0:0");
        expected.push_back("11:65:0");
        if (c.switches > 0)
            expected.push_back("19:1:0");
        // The cap is raised because 77 presses plus the key and switch events would exceed Drain's
        // default of 64.
        EXPECT_EQ(Drain(c.presses + 8), expected) << c.presses << " presses";
        EXPECT_EQ(mRenderer.display.fullScreen, c.fullScreen) << c.presses << " presses";
        EXPECT_EQ(mRenderer.display.switches, c.switches) << c.presses << " presses";
    }
    // A press after the switch was made switches back.
    PushKey(TKind::KeyDown, TKeyCode::kReturn, false, kAlt);
    EXPECT_EQ(Drain(), (TList{"2:0:0", "19:0:0"}));
    EXPECT_FALSE(mRenderer.display.fullScreen);
}

TEST_F(TEventPumpTest, KeyUpsAndSystemKeyUps)
{
    // A Shift key-up comes through with its flag, an Alt key-up does not give a key-up event, and
    // an extended key-up carries flag 8.
    PushKey(TKind::KeyUp, 'A', false, kShift);
    PushKey(TKind::KeyUp, 'A', false, kAlt);
    PushKey(TKind::KeyUp, TKeyCode::kUp, true, 0);
    EXPECT_EQ(Drain(), (TList{"12:65:1", "2:0:0", "12:38:8"}));
}

TEST_F(TEventPumpTest, CloseAndQuit)
{
    Push(TKind::WindowClose);
    // A window close gives two events, and a Quit or a posted quit each give the same single
    // event.
    EXPECT_EQ(Drain(), (TList{"2:0:0", "3:0:0"}));
    Push(TKind::Quit);
    EXPECT_EQ(Drain(), TList{"4:0:0"});
    mPump.PostQuit();
    EXPECT_EQ(Drain(), TList{"4:0:0"});
}

// The paused host holds back the effects, so the redraw, activation and close events come one per
// GetEvent call in a fixed order.
TEST_F(TEventPumpTest, FlagEventsComeOnePerCallInTheirOrder)
{
    // While the host keeps the game paused, window effects only set their flags.
    Push(TKind::WindowClose);
    Push(TKind::WindowMinimized);
    Push(TKind::WindowExposed);
    // Set after the events are queued; each GetEvent asks IsHostPaused, so three paused turns
    // cover the first events drained.
    mPausedTurns = 3;
    // Order: activation (18, 0), redraw (15), application activation (18, 0), close (3).
    EXPECT_EQ(Drain(), (TList{"18:0:0", "15:0:0", "18:0:0", "3:0:0"}));
    // Minimizing reset the display's working count once and exposure invalidated the window
    // manager once.
    EXPECT_EQ(mRenderer.display.workingCountResets, 1);
    EXPECT_EQ(mWindowManager.invalidations, 1);

    Push(TKind::WindowRestored);
    // Restoring gives activation events with parameter 1, and sound saw two deactivations then two
    // activations in total.
    EXPECT_EQ(Drain(), (TList{"2:0:0", "18:1:0", "18:1:0"}));
    EXPECT_EQ(mSound.activeCalls, (std::vector<bool>{false, false, true, true}));
}

TEST_F(TEventPumpTest, LostDisplayIsRestoredAndQuitStillHonoured)
{
    // The display stays invalid for the whole test, so the second call shows that a posted quit
    // wins over a lost display.
    mRenderer.display.valid = false;
    TEvent event;
    mPump.GetEvent(event);
    EXPECT_EQ(event.type, TEvent::kNothing);
    EXPECT_EQ(mRenderer.display.restores, 1);
    mPump.PostQuit();
    mPump.GetEvent(event);
    EXPECT_EQ(event.type, TEvent::kQuit);
}

// Once the window system failed for good, every call ends the loop: neither a lost
// display nor pending flags or events keep the game waiting on it.
TEST_F(TEventPumpTest, FailedWindowSystemGivesOnlyQuit)
{
    // Restores stays 0, so the failure check comes before any display restore, and queued events
    // are never delivered.
    mRenderer.display.valid = false;
    Push(TKind::WindowClose);
    mSource.failed = true;
    TEvent event;
    for (int i = 0; i < 3; ++i) {
        mPump.GetEvent(event);
        EXPECT_EQ(event.type, TEvent::kQuit);
    }
    EXPECT_EQ(mRenderer.display.restores, 0);
}

TEST_F(TEventPumpTest, MouseButtonsAndWheel)
{
    // Each button has its own down and up, and the last three pushes are wheel steps of different
    // sizes.
    PushButton(TKind::ButtonDown, TSystemEvent::kButtonLeft, 100, 60);
    PushButton(TKind::ButtonUp, TSystemEvent::kButtonLeft, 100, 60);
    PushButton(TKind::ButtonDown, TSystemEvent::kButtonRight, 10, 10);
    PushButton(TKind::ButtonUp, TSystemEvent::kButtonRight, 10, 10);
    PushButton(TKind::ButtonDown, TSystemEvent::kButtonMiddle, 10, 10);
    PushButton(TKind::ButtonUp, TSystemEvent::kButtonMiddle, 10, 10);
    PushButton(TKind::ButtonDown, TSystemEvent::kButtonX1, 10, 10);
    PushButton(TKind::ButtonUp, TSystemEvent::kButtonX1, 10, 10);
    PushButton(TKind::ButtonDown, TSystemEvent::kButtonX2, 10, 10);
    PushWheel(1);
    PushWheel(-3);
    PushWheel(-1);
    // Each wheel push gives exactly one event whatever its size, and steps of -3 and -1 give the
    // same parameter.
    EXPECT_EQ(Drain(), (TList{"5:0:0", "7:0:0", "6:1:0", "6:0:0", "6:3:0", "6:2:0", "6:4:0",
                              "2:0:0", "6:5:0", "6:6:0", "6:7:0", "6:7:0"}));
}

TEST_F(TEventPumpTest, MousePositionsAreTheDisplaysLogicalOnes)
{
    // A window point (100, 60) arrives as the display's logical (50, 30).
    PushButton(TKind::ButtonDown, TSystemEvent::kButtonLeft, 100, 60);
    TEvent event;
    mPump.GetEvent(event);
    EXPECT_EQ(event.type, TEvent::kLeftDown);
    EXPECT_EQ(event.x, 50);
    EXPECT_EQ(event.y, 30);

    mHasDisplay = false;
    // Without a display the raw values are taken as signed 16-bit: 70000 becomes 70000 - 65536 =
    // 4464, and -5 is kept.
    PushMotion(70000, -5); // beyond 16 bits: sign-extended like the window system's
    mPump.GetEvent(event);
    EXPECT_EQ(event.type, TEvent::kMouseMove);
    EXPECT_EQ(event.x, 70000 - 65536);
    EXPECT_EQ(event.y, -5);
}

TEST_F(TEventPumpTest, BlockedMouseDropsButtonsOnly)
{
    mWindowManager.mouseBlocked = true;
    PushButton(TKind::ButtonDown, TSystemEvent::kButtonLeft, 1, 1);
    PushKey(TKind::KeyDown, 'A', false, 0);
    // The blocked button gives no button event, while the key after it arrives as usual.
    EXPECT_EQ(Drain(), (TList{"2:0:0", "11:65:0"}));
}

TEST_F(TEventPumpTest, ClickThatActivatesTheWindowIsDroppedFor400Ms)
{
    // Losing focus gives activation events with parameter 0.
    Push(TKind::FocusLost);
    EXPECT_EQ(Drain(), (TList{"2:0:0", "18:0:0", "18:0:0"}));

    Push(TKind::FocusGained);
    // A click queued right after focus returns is dropped.
    PushButton(TKind::ButtonDown, TSystemEvent::kButtonLeft, 1, 1);
    EXPECT_EQ(Drain(), (TList{"2:0:0", "18:1:0", "18:1:0", "2:0:0"}));

    // 100 ms later is still inside the 400 ms window, so the release is dropped too; the next
    // press then comes through.
    mNow += 100;
    PushButton(TKind::ButtonUp, TSystemEvent::kButtonLeft, 1, 1); // dropped, and ends the rule
    PushButton(TKind::ButtonDown, TSystemEvent::kButtonLeft, 1, 1);
    EXPECT_EQ(Drain(), (TList{"2:0:0", "5:0:0"}));
}

TEST_F(TEventPumpTest, HoverAfterTheMouseRests)
{
    // The move event is given at once and starts the rest timer.
    PushMotion(40, 20);
    EXPECT_EQ(Drain(), TList{"8:0:0"});
    // At 399 ms of rest there is no hover yet, and at 400 ms it comes with the logical point:
    // window (40, 20) becomes (20, 10).
    mNow += 399;
    EXPECT_EQ(Drain(), TList{});
    mNow += 1;
    TEvent event;
    mPump.GetEvent(event);
    EXPECT_EQ(event.type, TEvent::kMouseHover);
    EXPECT_EQ(event.x, 20);
    EXPECT_EQ(event.y, 10);

    // Leaving the window gives an event and stops the rest timer, so no hover follows even 1000 ms
    // later.
    Push(TKind::MouseLeft);
    EXPECT_EQ(Drain(), (TList{"2:0:0", "9:0:0"}));
    mNow += 1000;
    EXPECT_EQ(Drain(), TList{}); // no hover after leaving
}

TEST_F(TEventPumpTest, TextInEightBitMode)
{
    // In this mode each code point up to 255 becomes one character event with its value, e.g. 97
    // and 233, and larger code points give nothing.
    PushText("a\xC3\xA9\xE2\x82\xAC"); // a, e acute, euro sign (above 255: dropped)
    EXPECT_EQ(Drain(), (TList{"13:97:0", "13:233:0"}));
    // A text event whose only code point is dropped still gives the single 2:0:0 event.
    PushText("\xE2\x82\xAC");
    EXPECT_EQ(Drain(), TList{"2:0:0"});
}

TEST_F(TEventPumpTest, SurrogatesJoinInUtf8Mode)
{
    // In UTF-8 mode the character arrives as one event carrying the full code point, 128512,
    // rather than as two units.
    mUtf8 = true;
    PushText("\xF0\x9F\x98\x80"); // U+1F600: a pair of units
    EXPECT_EQ(Drain(), (TList{"2:0:0", "14:128512:0"}));
    // The units of a pair arriving in separate text events still join.
    PushText("\xED\xA0\xBD");
    PushText("\xED\xB8\x80");
    EXPECT_EQ(Drain(), (TList{"2:0:0", "14:128512:0"}));
    // A lone low surrogate gives nothing.
    PushText("\xED\xB8\x80");
    PushText("z");
    EXPECT_EQ(Drain(), (TList{"2:0:0", "14:122:0"}));
}

TEST_F(TEventPumpTest, IdleTurnRunsTasksAndSoundAndSessionReadyIsWrittenOnce)
{
    // Both calls run the idle tasks and sound dispatch, but the session-ready state is written
    // only on the first.
    TEvent event;
    mPump.GetEvent(event);
    EXPECT_EQ(event.type, TEvent::kIdle);
    mPump.GetEvent(event);
    EXPECT_EQ(mIdleTaskRuns, 2);
    EXPECT_EQ(mSound.dispatches, 2);
    EXPECT_EQ(mGameState, std::vector<std::string>{"sessionready=0"});
}

// After its idle work the pump waits for input until the first work is due: a main
// task, the window manager's work, the hover of a resting pointer. At least 1 ms, the pace
// of a loop that has work every turn; at most 250 ms.
TEST_F(TEventPumpTest, TheIdleWaitLastsUntilTheFirstWorkIsDue)
{
    struct TCase
    {
        int taskDueIn;
        int windowsDueIn;
        int restedMs; // -1: no pointer resting over the window
        int wait;
    };
    // The wait is the smallest of the task's due time, the window manager's due time and 400 ms
    // minus the pointer's rest, held to between 1 and 250 ms: a 300 ms rest gives 100, and a 390
    // ms rest with window work due in 20 gives 10.
    constexpr int kNever = TTask::kNeverDue;
    const TCase cases[] = {
        {kNever, kNever, -1, 250},
        {37, kNever, -1, 37},
        {37, 12, -1, 12},
        {kNever, 199, -1, 199},
        {0, 12, -1, 1},
        {kNever, 0, -1, 1},
        {kNever, kNever, 100, 250},
        {kNever, kNever, 300, 100},
        {kNever, 20, 390, 10},
        {5, kNever, 390, 5},
        {kNever, kNever, 400, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.taskDueIn << " " << c.windowsDueIn << " " << c.restedMs);
        // Leaving the window first clears any hover timer the previous case started.
        Push(TKind::MouseLeft); // no hover from an earlier case
        Drain();
        if (c.restedMs >= 0) {
            PushMotion(40, 20);
            Drain();
            mNow += c.restedMs;
        }
        mTaskDueIn = c.taskDueIn;
        mWindowManager.dueIn = c.windowsDueIn;
        mWaits.clear();
        TEvent event;
        mPump.GetEvent(event);
        // At 400 ms of rest the hover is already due, so the pump returns it without waiting.
        if (c.wait == 0) {
            EXPECT_EQ(event.type, TEvent::kMouseHover); // due at once: no wait
            EXPECT_TRUE(mWaits.empty());
            continue;
        }
        EXPECT_EQ(event.type, TEvent::kIdle);
        EXPECT_EQ(mWaits, std::vector<int>{c.wait});
    }
}

TEST_F(TEventPumpTest, CaptureIsLostWithTheFocusWhileAButtonIsHeld)
{
    // The right button is still down when focus goes, so the pump releases the mouse capture and
    // gives the events before the activation pair.
    PushButton(TKind::ButtonDown, TSystemEvent::kButtonRight, 1, 1);
    Push(TKind::FocusLost);
    EXPECT_EQ(Drain(), (TList{"6:1:0", "9:0:0", "18:0:0", "18:0:0"}));
    EXPECT_FALSE(mWindow.captured);
}

} // namespace
