#pragma once

// The reminders as the player sees them: each one a "WndReminder" note that
// "scripts/windows/wndreminder.lua" builds under the top modal window, moved to the top
// right corner (its right edge at kRightEdge, its top at kTop), its text window
// "txtReminder" given the hint. Nothing is kept of a note: it deletes itself when its
// time is over and goes with its modal window, so it is looked up by name each time.
//
// The steps of a note (open one from its script, write its text, take it away) serve the
// spa's other notes too: the time-up notice and the note over the last guests.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/spa/reminders/ReminderView.h"

class TModalWindow;
class TWindow;

namespace YOLT::Velmora {

class WindowReminderView final : public ReminderView
{
public:
    static constexpr const char* kScript = "scripts/windows/wndreminder.lua";
    static constexpr const char* kWindowName = "WndReminder";
    static constexpr const char* kTextName = "txtReminder";
    // The corner is the hints' own: the activities keep their sand clocks out of it
    // (SetClock in "level/guiconfiguration.lua" and the minigames' scripts), and the
    // time-up notice stands elsewhere ("scripts/windows/wndspatimeup.lua").
    static constexpr int kRightEdge = 790;
    static constexpr int kTop = 10;

    // The note open under the top modal window, or null.
    static TWindow* FindOpenReminder();
    // Takes every note away, under whichever modal window it was opened (it is deleted
    // after the frame), so that a results window shown next stands alone.
    static void CloseOpenReminders();

    // Runs script under host and gives the note (kWindowName) it made, in front of any
    // other; null, logged with script's name, when it made none (or host is null).
    static TWindow* OpenNote(TModalWindow* host, const char* script);
    // Writes text into the note's text window (kTextName); nothing when it has none.
    static void SetNoteText(TWindow* note, const TString& text);
    // Takes the note away from its parent (it is deleted after the frame); false, and
    // nothing done, for null or a note that has no parent.
    static bool CloseNote(TWindow* note);

    bool IsReminderOpen() const override { return FindOpenReminder() != nullptr; }
    // A script that makes no note is logged; nothing else happens.
    void ShowReminder(const TString& text) override;
};

} // namespace YOLT::Velmora
