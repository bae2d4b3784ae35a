/*
 * Keeps one note over the game window while guests are still in the spa after the day's time is
 * up. Each Update rewrites the note's guest count and countdown, and the note is closed once no
 * guest is left. A new note opens only when the host is given and no other reminder note stands
 * under it; the note is then fitted to the screen and held through a TWindowRef. A failed open
 * sets mBroken, so the note is not tried again.
 */
#include "game/spa/level/LastGuestsNotice.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/display/ScreenFit.h"
#include "game/core/display/ScreenTransform.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/reminders/WindowReminderView.h"

#include <algorithm>

namespace YOLT::Velmora {

bool LastGuestsNotice::IsDue(const std::vector<Customer*>& guests)
{
    // Only non-null entries count, so a list holding nothing but nulls closes the note.
    return std::any_of(guests.begin(), guests.end(),
                       [](const Customer* guest) { return guest != nullptr; });
}

bool LastGuestsNotice::AreAllOutOfHearts(const std::vector<Customer*>& guests)
{
    return !guests.empty() && std::all_of(guests.begin(), guests.end(), [](const Customer* guest) {
        return guest != nullptr && guest->IsOutOfHearts();
    });
}

TString LastGuestsNotice::MakeText(size_t guests, bool outOfHearts, int64_t msLeft)
{
    // Rounds up to whole seconds: 161000 ms shows 2:41, 1 ms shows 0:01, and any negative msLeft
    // shows 0:00.
    const int64_t seconds = std::max<int64_t>(0, (msLeft + 999) / 1000);
    const TString time = TString::Printf("%lld:%02lld", static_cast<long long>(seconds / 60),
                                         static_cast<long long>(seconds % 60));
    const TString count = TString::Printf("%zu", guests);
    const char* key = outOfHearts ? (guests == 1 ? kOneGuestKey : kGuestsKey)
                                  : (guests == 1 ? kWaitingGuestKey : kWaitingGuestsKey);
    return TPlatform::LocalTextWith(key, {count, time});
}

TWindow* LastGuestsNotice::GetNote() const
{
    TWindow* note = mNote.Get();
    // A note that has lost its parent counts as gone even though mNote still refers to it, so
    // Update may open a new one.
    return note != nullptr && note->GetParent() != nullptr ? note : nullptr;
}

void LastGuestsNotice::Update(const std::vector<Customer*>& guests, int64_t msLeft,
                              TModalWindow* host)
{
    if (!IsDue(guests)) {
        Close();
        return;
    }
    TWindow* note = GetNote();
    if (note == nullptr && host != nullptr && !mBroken &&
        host->FindChild(WindowReminderView::kWindowName) == nullptr) {
        note = WindowReminderView::OpenNote(host, kScript);
        if (note == nullptr) {
            mBroken = true; // said once a day, not on every update
            return;
        }
        Core::FitWindowToScreen(note, Core::ScreenTransform::Instance());
        mNote = TWindowRef(note);
    }
    // With a null host or another note standing, nothing opens; an already open note is still
    // rewritten.
    if (note == nullptr)
        return;
    WindowReminderView::SetNoteText(note,
                                    MakeText(guests.size(), AreAllOutOfHearts(guests), msLeft));
}

void LastGuestsNotice::Close()
{
    WindowReminderView::CloseNote(GetNote());
    // The reference is cleared as well, so the next due Update opens a fresh note.
    mNote.Reset();
}

} // namespace YOLT::Velmora
