/*
 * Checks the SDL event source in two ways. Hand-built SDL_Event values go straight into the static
 * Translate and Release. The fixture tests push events onto SDL's real queue and read them back
 * through the video system's event source with Poll, Wait, Wake and HasQuitWaiting. Translate
 * turns a key, text, wheel, button, window or quit event into a TSystemEvent and returns false for
 * kinds it does not handle; Poll passes over those, so only translated events come out, in the
 * order they were pushed. The fixture tests get mVideo and mWindow from SdlWindowTest.
 */
#include "engine/platform/sdl/TSdlEventSource.h"

#include "engine/platform/TKeyCode.h"
#include "engine/platform/TStopRequest.h"
#include "tests/engine/platform/sdl/SdlWindowTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

namespace {

using TKind = TSystemEvent::TKind;

// Starts from a zeroed event so every field not set here reads as zero. The state follows the
// type, pressed for a key-down and released otherwise. The scancode defaults to unknown, so
// translation has to work from the keycode unless a test supplies a physical key.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod,
                   SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.keysym.scancode = scancode;
    return event;
}

// One row of the key table: the SDL keycode and modifier state fed in, and the engine key code,
// extended flag and modifier bits Translate must produce.
struct TKeyCase
{
    SDL_Keycode sym;
    Uint16 mod;
    int code;
    bool extended;
    // Bit set from the table: shift is 1, control 2 and alt 4, whichever side the key is on.
    // KMOD_CTRL | KMOD_SHIFT therefore gives 1 | 2 = 3.
    int modifiers;
};

TEST(TSdlEventSource, TranslatesKeysToEngineCodes)
{
    // Letters map to their upper-case character and digits to their own character. The extended
    // flag is set for right control, right alt, the arrow and editing block, and keypad Enter and
    // divide; it tells apart keys that share a code, such as Return and keypad Enter, which both
    // give 13. Keypad digits depend on Num Lock being in the modifiers.
    const TKeyCase cases[] = {
        {SDLK_a, KMOD_NONE, 'A', false, 0},
        {SDLK_z, KMOD_LSHIFT, 'Z', false, 1},
        {SDLK_0, KMOD_NONE, '0', false, 0},
        {SDLK_9, KMOD_RCTRL, '9', false, 2},
        {SDLK_F1, KMOD_LALT, 112, false, 4},
        {SDLK_F12, KMOD_NONE, 123, false, 0},
        {SDLK_RETURN, KMOD_NONE, 13, false, 0},
        {SDLK_KP_ENTER, KMOD_NONE, 13, true, 0},
        {SDLK_ESCAPE, KMOD_NONE, 27, false, 0},
        {SDLK_SPACE, KMOD_NONE, 32, false, 0},
        {SDLK_BACKSPACE, KMOD_NONE, 8, false, 0},
        {SDLK_TAB, KMOD_NONE, 9, false, 0},
        {SDLK_LEFT, KMOD_NONE, 37, true, 0},
        {SDLK_UP, KMOD_NONE, 38, true, 0},
        {SDLK_RIGHT, KMOD_NONE, 39, true, 0},
        {SDLK_DOWN, KMOD_NONE, 40, true, 0},
        {SDLK_INSERT, KMOD_LSHIFT, 45, true, 1},
        {SDLK_DELETE, KMOD_NONE, 46, true, 0},
        {SDLK_HOME, KMOD_NONE, 36, true, 0},
        {SDLK_END, KMOD_NONE, 35, true, 0},
        {SDLK_PAGEUP, KMOD_NONE, 33, true, 0},
        {SDLK_PAGEDOWN, KMOD_NONE, 34, true, 0},
        {SDLK_LSHIFT, KMOD_LSHIFT, 16, false, 1},
        {SDLK_RCTRL, KMOD_RCTRL, 17, true, 2},
        {SDLK_LALT, KMOD_LALT, 18, false, 4},
        {SDLK_RALT, KMOD_RALT, 18, true, 4},
        {SDLK_KP_0, KMOD_NUM, 96, false, 0},
        {SDLK_KP_9, KMOD_NUM, 105, false, 0},
        {SDLK_KP_0, KMOD_NONE, 45, false, 0}, // Num Lock off: keypad Insert
        {SDLK_KP_DIVIDE, KMOD_NONE, 111, true, 0},
        {SDLK_KP_MULTIPLY, KMOD_CTRL | KMOD_SHIFT, 106, false, 3},
    };
    for (const TKeyCase& c : cases) {
        TSystemEvent event;
        // ASSERT stops the test at the first key Translate refuses, since the field checks below
        // would mean nothing. Each EXPECT names the key through SDL_GetKeyName so a failing row
        // can be found.
        ASSERT_TRUE(TSdlEventSource::Translate(KeyEvent(SDL_KEYDOWN, c.sym, c.mod), event));
        EXPECT_EQ(event.kind, TKind::KeyDown) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(event.key, c.code) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(event.extended, c.extended) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(event.modifiers, c.modifiers) << SDL_GetKeyName(c.sym);
    }
}

TEST(TSdlEventSource, LettersOfNonLatinLayoutsComeFromThePhysicalKey)
{
    TSystemEvent event;
    // The keycode is a non-Latin letter with no engine code of its own, so the expected 'A' can
    // only come from the physical key's scancode. The key-up type also checks that the kind
    // follows the SDL event type.
    ASSERT_TRUE(TSdlEventSource::Translate(
        KeyEvent(SDL_KEYUP, 0x0444 /* Cyrillic ef */, KMOD_NONE, SDL_SCANCODE_A), event));
    EXPECT_EQ(event.kind, TKind::KeyUp);
    EXPECT_EQ(event.key, 'A');
}

using TSdlEventQueue = SdlWindowTest;

// One of the six pushed events is a joystick axis motion, which Translate does not handle; Poll
// must skip it without stopping early, then return false once the queue is empty.
TEST_F(TSdlEventQueue, PushedEventsArriveInOrder)
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xC3\xA9t");
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // With the flipped direction the reported wheel value is negated, so a y of 2 is read back as
    // -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 12;
    button.button.y = 34;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event ignored{};
    ignored.type = SDL_JOYAXISMOTION;
    // The push order is the order Poll must return the translated events in.
    for (SDL_Event* e : {&close, &ignored, &text, &wheel, &button, &quit})
        ASSERT_EQ(SDL_PushEvent(e), 1);

    TEventSource& source = mVideo->GetEventSource();
    TSystemEvent event;
    ASSERT_TRUE(source.Poll(event));
    EXPECT_EQ(event.kind, TKind::WindowClose);
    ASSERT_TRUE(source.Poll(event));
    EXPECT_EQ(event.kind, TKind::Text);
    EXPECT_EQ(event.text, "\xC3\xA9t");
    ASSERT_TRUE(source.Poll(event));
    EXPECT_EQ(event.kind, TKind::Wheel);
    EXPECT_EQ(event.wheel, -2);
    ASSERT_TRUE(source.Poll(event));
    EXPECT_EQ(event.kind, TKind::ButtonDown);
    EXPECT_EQ(event.button, TSystemEvent::kButtonRight);
    EXPECT_EQ(event.x, 12);
    EXPECT_EQ(event.y, 34);
    ASSERT_TRUE(source.Poll(event));
    EXPECT_EQ(event.kind, TKind::Quit);
    EXPECT_FALSE(source.Poll(event));
}

// In SDL, drop and text-editing events carry heap string pointers; in zeroed events those pointers
// are null. Translate must refuse these events and Release must accept them.
TEST(TSdlEventSource, EventsWithStringPointersTranslateSafelyNullOrNot)
{
    const Uint32 types[] = {SDL_DROPBEGIN, SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPCOMPLETE,
                            SDL_TEXTEDITING_EXT};
    for (const Uint32 type : types) {
        SDL_Event sdl{};
        sdl.type = type;
        TSystemEvent event;
        EXPECT_FALSE(TSdlEventSource::Translate(sdl, event)) << type;
        TSdlEventSource::Release(sdl); // null pointers: nothing to free
        EXPECT_EQ(sdl.drop.file, nullptr) << type;
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // A text field filled to its end must be read only up to the field's size.
    std::memset(text.text.text, 'x', sizeof(text.text.text)); // no end in the field
    TSystemEvent event;
    ASSERT_TRUE(TSdlEventSource::Translate(text, event));
    // Every byte of the field comes through, so the string's length equals the field's size.
    EXPECT_EQ(event.text, std::string(sizeof(text.text.text), 'x'));
}

// Drop events with and without a string and an editing event are queued ahead of a quit. Poll must
// pass over all of them, deliver only the quit and free the one allocated string.
TEST_F(TSdlEventQueue, PollSkipsDropsAndCompositionsAndFreesTheirStrings)
{
    SDL_Event nullFile{};
    nullFile.type = SDL_DROPFILE;
    SDL_Event nullText{};
    nullText.type = SDL_DROPTEXT;
    SDL_Event file{};
    file.type = SDL_DROPFILE;
    file.drop.file = SDL_strdup("/tmp/dropped.png"); // freed by Poll (the leak check sees it)
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING_EXT;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (SDL_Event* e : {&nullFile, &nullText, &file, &editing, &quit})
        ASSERT_EQ(SDL_PushEvent(e), 1);

    TEventSource& source = mVideo->GetEventSource();
    TSystemEvent event;
    ASSERT_TRUE(source.Poll(event));
    EXPECT_EQ(event.kind, TKind::Quit);
    EXPECT_FALSE(source.Poll(event));
}

// SIGTERM and SIGINT reach the event loop through our handler, which the video system
// installs: each stop asked for comes as one quit event (and as a quit waiting), however
// often the loop polls; the signal itself ends nothing.
TEST_F(TSdlEventQueue, AStopSignalComesAsOneQuitEvent)
{
    TEventSource& source = mVideo->GetEventSource();
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TSystemEvent event;
        // Each round starts with no stop requested, which depends on Forget at the end of the
        // previous round.
        ASSERT_FALSE(TStopRequest::IsRequested());
        ASSERT_EQ(std::raise(signal), 0); // handled at once, on this thread
        EXPECT_TRUE(TStopRequest::IsRequested());
        EXPECT_EQ(TStopRequest::GetSignal(), signal);
        // The quit counts as waiting before any Poll. After the one Poll that delivers it, nothing
        // is left, both in Poll and in HasQuitWaiting.
        EXPECT_TRUE(source.HasQuitWaiting());
        ASSERT_TRUE(source.Poll(event));
        EXPECT_EQ(event.kind, TKind::Quit);
        EXPECT_FALSE(source.Poll(event));
        EXPECT_FALSE(source.HasQuitWaiting());
        // Clears the request so the next signal, and later tests, start with no stop requested.
        TStopRequest::Forget();
    }
}

// The fixture makes the window hidden, 480 by 360, with this title; SetTitle must keep a title
// with bytes beyond ASCII byte for byte.
TEST_F(TSdlEventQueue, WindowStartsHiddenWithItsTitle)
{
    EXPECT_FALSE(mWindow->IsShown());
    EXPECT_EQ(mWindow->GetTitle(), "Halvorn");
    mWindow->SetTitle("Velmora \xC3\xA9");
    EXPECT_EQ(mWindow->GetTitle(), "Velmora \xC3\xA9");
    int width = 0;
    int height = 0;
    mWindow->GetSize(width, height);
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 360);
    mWindow->Show();
    EXPECT_TRUE(mWindow->IsShown());
}

// Another thread ends the event loop's wait: a long wait returns once Wake is called
// (before the wait began, or during it), and the wake-up itself is no event.
TEST_F(TSdlEventQueue, WakeFromAnotherThreadEndsAWait)
{
    TEventSource& source = mVideo->GetEventSource();
    // Round 0 joins the waker before Wait, so the wake-up is already pending. Round 1 joins after,
    // so Wake may land before or during the wait.
    for (int round = 0; round < 2; ++round) {
        const auto start = std::chrono::steady_clock::now();
        std::thread waker([&source] { source.Wake(); });
        if (round == 0)
            waker.join(); // the wake-up is waiting before the wait begins
        source.Wait(60000);
        if (round == 1)
            waker.join();
        // Far less than the wait asked for: it ended early, whatever the machine's load.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        TSystemEvent event;
        EXPECT_FALSE(source.Poll(event));
        // With a null array and SDL_PEEKEVENT, SDL_PeepEvents counts queued events of any type
        // without removing them; zero shows the wake left nothing on SDL's queue.
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
    }
}

} // namespace
