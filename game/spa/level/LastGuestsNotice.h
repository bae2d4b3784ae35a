#pragma once

// The note that tells the player why a spa day whose time is up does not end yet: every
// guest still in the spa has run out of hearts, and the day waits until they are served
// or sent home. It says how many are left to see out and how long until they are sent
// home ("3 guests out of hearts still wait. Unserved, they go home in 2:41.").
//
// The note is a reminder's note (WindowReminderView's steps open, write and close it)
// that "scripts/windows/wndspalastguests.lua" builds: it opens under the game window
// whenever no other note stands there (a hint due meanwhile shows once it has gone, and
// the note comes back after the hint), fitted to the screen as the time-up notice is;
// its text is rewritten on every update; it goes as soon as a guest with hearts is left,
// or none. A script that is missing or makes no note is logged once and the day goes on
// without the note. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TWindowRef.h"

#include <cstdint>
#include <vector>

class TModalWindow;

namespace YOLT::Velmora {

class Customer;

class LastGuestsNotice
{
public:
    static constexpr const char* kScript = "scripts/windows/wndspalastguests.lua";
    // The text for several guests and the text for one guest alone; in each, "%1%" is
    // the count of guests and "%2%" the time left.
    static constexpr const char* kGuestsKey = "spa_last_guests";
    static constexpr const char* kOneGuestKey = "spa_last_guest";

    // Whether the note is due for these guests: at least one, every one out of hearts.
    static bool IsDue(const std::vector<Customer*>& guests);
    // The note's text for guests left and msLeft until they are sent home (the time in
    // whole minutes and seconds, rounded up; never below 0:00).
    static TString MakeText(size_t guests, int64_t msLeft);

    // Called on every update of a day whose time is up, while it waits for its last
    // guests: shows, rewrites or closes the note. host is the game window when it is the
    // top modal window, else null (no note opens over a dialog; an open one keeps its
    // text).
    void Update(const std::vector<Customer*>& guests, int64_t msLeft, TModalWindow* host);
    // Takes the note away (deleted after the frame); nothing when none stands.
    void Close();
    // The note this notice opened while it stands, else null.
    TWindow* GetNote() const;

private:
    TWindowRef mNote;
    bool mBroken = false; // the script made no note: not tried again
};

} // namespace YOLT::Velmora
