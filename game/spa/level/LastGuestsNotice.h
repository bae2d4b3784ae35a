#pragma once

// The note that tells the player why a spa day whose time is up does not end yet: guests
// are still in the spa, and the day waits until they are served or sent home. It says how
// many are left to see out and how long until they are sent home, for as long as the day
// waits ("The results wait for 3 guests. Unserved, they go home in 2:41."), and once every
// one of them is out of hearts, so that none can be won back, it says that instead ("3
// guests out of hearts still wait. Unserved, they go home in 2:41.").
//
// The note is a reminder's note (WindowReminderView's steps open, write and close it)
// that "scripts/windows/wndspalastguests.lua" builds: it opens under the game window
// whenever no other note stands there (the time-up notice first; a hint due meanwhile
// shows once the note's time is over, and the note comes back after the hint), fitted to
// the screen as the time-up notice is; its text is rewritten on every update; it goes
// with the last guest. A script that is missing or makes no note is logged once and the
// day goes on without the note. Main thread only.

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
    // The texts for several guests and for one guest alone, while one of them at least
    // has hearts and once all are out of hearts; in each, "%1%" is the count of guests and
    // "%2%" the time left.
    static constexpr const char* kWaitingGuestsKey = "spa_last_guests_waiting";
    static constexpr const char* kWaitingGuestKey = "spa_last_guest_waiting";
    static constexpr const char* kGuestsKey = "spa_last_guests";
    static constexpr const char* kOneGuestKey = "spa_last_guest";

    // Whether the note is due for these guests: at least one.
    static bool IsDue(const std::vector<Customer*>& guests);
    // Whether every one of these guests is out of hearts (at least one).
    static bool AreAllOutOfHearts(const std::vector<Customer*>& guests);
    // The note's text for guests left, whether all are out of hearts, and msLeft until
    // they are sent home (the time in whole minutes and seconds, rounded up; never below
    // 0:00).
    static TString MakeText(size_t guests, bool outOfHearts, int64_t msLeft);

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
