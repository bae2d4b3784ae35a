#pragma once

// The reminders as the player sees them: each one a "WndReminder" note that
// "scripts/windows/wndreminder.lua" builds under the top modal window, moved to the top
// right corner (its right edge at kRightEdge, its top at kTop), its text window
// "txtReminder" given the hint. Nothing is kept of a note: it deletes itself when its
// time is over and goes with its modal window, so it is looked up by name each time.
// Main thread only.

#include "game/spa/reminders/ReminderView.h"

#include <functional>
#include <utility>

class TModalWindow;
class TWindow;

namespace YOLT::Velmora {

class WindowReminderView final : public ReminderView
{
public:
    static constexpr const char* kScript = "scripts/windows/wndreminder.lua";
    static constexpr const char* kWindowName = "WndReminder";
    static constexpr const char* kTextName = "txtReminder";
    // The corner is the notes' own: the activities keep their sand clocks out of it
    // (SetClock in "level/guiconfiguration.lua" and the minigames' scripts).
    static constexpr int kRightEdge = 790;
    static constexpr int kTop = 10;

    // The note open under the top modal window, or null.
    static TWindow* FindOpenReminder();
    // Takes every note away, under whichever modal window it was opened (it is deleted
    // after the frame), so that a notice or a results window shown next stands alone.
    static void CloseOpenReminders();

    WindowReminderView() = default;
    // noticeOpen tells whether a notice that stands alone is open (null: none ever is).
    explicit WindowReminderView(std::function<bool()> noticeOpen)
        : mNoticeOpen(std::move(noticeOpen))
    {
    }

    bool IsReminderOpen() const override { return FindOpenReminder() != nullptr; }
    bool IsNoticeOpen() const override { return mNoticeOpen && mNoticeOpen(); }
    // A script that makes no note is logged; nothing else happens.
    void ShowReminder(const TString& text) override;

private:
    std::function<bool()> mNoticeOpen;
};

} // namespace YOLT::Velmora
