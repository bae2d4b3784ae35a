#include "game/spa/level/LastGuestsNotice.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/display/ScreenFit.h"
#include "game/core/display/ScreenTransform.h"
#include "game/spa/customers/Customer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace YOLT::Velmora {

bool LastGuestsNotice::IsDue(const std::vector<Customer*>& guests)
{
    return !guests.empty() && std::all_of(guests.begin(), guests.end(), [](const Customer* guest) {
        return guest != nullptr && guest->IsOutOfHearts();
    });
}

TString LastGuestsNotice::MakeText(size_t guests, int64_t msLeft, const Lookup& text)
{
    const int64_t seconds = std::max<int64_t>(0, (msLeft + 999) / 1000);
    char time[32];
    std::snprintf(time, sizeof(time), " %lld:%02lld.", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    if (guests == 1)
        return text(kOneGuestKey) + time;
    char count[32];
    std::snprintf(count, sizeof(count), "%zu ", guests);
    return TString(count) + text(kGuestsKey) + time;
}

TWindow* LastGuestsNotice::GetNote() const
{
    TWindow* note = mNote.Get();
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
    TWindowManager* windows = GetWindowManager();
    if (note == nullptr && host != nullptr && windows != nullptr && !mBroken &&
        host->FindChild(kWindowName) == nullptr) {
        if (FileExists(kScript))
            windows->RunScriptFile(host, kScript);
        // A new note goes in front of its siblings, so it is the one found first.
        note = host->FindChild(kWindowName);
        if (note == nullptr) {
            // Said once a day, not on every update.
            TraceLog("ERROR: spa: %s made no window %s", kScript, kWindowName);
            mBroken = true;
            return;
        }
        Core::FitWindowToScreen(note, Core::ScreenTransform::Instance());
        mNote = TWindowRef(note);
    }
    if (note == nullptr)
        return;
    if (TText* label = note->FindChild<TText>(kTextName))
        label->SetText(MakeText(guests.size(), msLeft, &TPlatform::LocalText));
}

void LastGuestsNotice::Close()
{
    TWindow* note = GetNote();
    mNote.Reset();
    if (note == nullptr)
        return;
    TWindowManager* windows = GetWindowManager();
    std::unique_ptr<TWindow> removed = note->GetParent()->RemoveChild(note);
    if (removed && windows != nullptr)
        windows->ScheduleDelete(std::move(removed));
}

} // namespace YOLT::Velmora
