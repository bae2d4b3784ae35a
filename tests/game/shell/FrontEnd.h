#pragma once

// The front end on the in-process engine over the game's own content, for the tests of
// the windows the main menu opens: a session (SpaSession) whose player's files stay in a
// folder of the test's own, so that a second start reads what the first one stored, and
// helpers that open a window from its menu button and go back.

#include "engine/ui/window/TModalWindow.h"
#include "game/core/windows/WndTransition.h"
#include "game/shell/ShellReport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/FramesFolder.h"
#include "tools/spabot/bot/common/SpaSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace YOLT::Velmora {

// Steps the session until done answers true; false after maxSteps steps, or when the
// game ended.
template <class Done> bool StepSessionUntil(GameSession& session, Done done, int maxSteps)
{
    for (int i = 0; i < maxSteps; ++i) {
        if (done())
            return true;
        if (!session.Update())
            return false;
    }
    return done();
}

// Writes the frame as it stands to name (a PNG file) in FramesFolder(), for whoever looks
// at the screens; nothing without it.
inline void WriteFrameIfAsked(GameSession& session, const std::string& name)
{
    const std::filesystem::path folder = FramesFolder();
    if (!folder.empty()) {
        EXPECT_TRUE(session.WriteFrame(folder / name)) << name;
    }
}

class FrontEnd : public EngineStateTest
{
protected:
    void SetUp() override
    {
        EngineStateTest::SetUp();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora_frontend_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mData = pattern;
        StartSession();
    }
    void TearDown() override
    {
        mSession.Stop();
        ShellReport::Reset();
        std::filesystem::remove_all(mData);
    }

    // A session of its own (any running one stopped first) on the test's player files,
    // stepped until the main menu takes clicks.
    void StartSession()
    {
        mSession.Stop();
        SpaSession::Options options;
        options.content = VELMORA_BINARY_DIR;
        options.data = mData;
        options.seed = 7;
        std::string error;
        ASSERT_TRUE(mSession.Start(options, error)) << error;
        ASSERT_TRUE(StepUntil([] { return IsMenuOnTop(); }));
    }

    template <class Done> bool StepUntil(Done done, int maxSteps = 2000)
    {
        return StepSessionUntil(mSession, done, maxSteps);
    }

    static bool IsMenuOnTop()
    {
        TModalWindow* top = SpaSession::GetTopModal();
        return top != nullptr && top->FindChild("WndMainMenu") != nullptr &&
               !Core::WndTransition::IsTransitionActive();
    }

    // Clicks the menu's button and steps until the window named window is on top, with
    // no transition running; that window as a T, or null.
    template <class T> T* OpenFromMenu(const char* button, const char* window)
    {
        TWindow* pressed = SpaSession::FindShownOnTop(button);
        EXPECT_NE(pressed, nullptr) << button;
        if (pressed == nullptr)
            return nullptr;
        mSession.Click(*pressed);
        const bool opened = StepUntil([&] {
            TModalWindow* top = SpaSession::GetTopModal();
            return top != nullptr && top->FindChild(window) != nullptr &&
                   !Core::WndTransition::IsTransitionActive();
        });
        EXPECT_TRUE(opened) << window;
        return opened ? SpaSession::GetTopModal()->FindChild<T>(window) : nullptr;
    }

    // Clicks the top window's button and steps until the main menu is back on top.
    bool BackToMenu(const char* button)
    {
        TWindow* pressed = SpaSession::FindShownOnTop(button);
        if (pressed == nullptr)
            return false;
        mSession.Click(*pressed);
        return StepUntil([] { return IsMenuOnTop(); });
    }

    std::filesystem::path mData;
    SpaSession mSession;
};

} // namespace YOLT::Velmora
