/*
 * Handles the player's drag of a customer. Picking her up dims her and puts her in a standing
 * pose. Dropping her seats her at the first free station of the kind she wants that her figure
 * overlaps; otherwise she goes back where the drag began. Tutorial events mark the pick-up and the
 * drop, and reminder events say why a drop failed. A specific busy-station reminder replaces the
 * generic misplaced one. Hits and overlaps are measured on her figure's box only.
 */
#include "engine/graphics/sprite/TSprite.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/CustomerEvents.h"
#include "game/spa/customers/states/StateCustomerAwaitingService.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"

namespace YOLT::Velmora {
namespace {

using namespace StationKindId;

} // namespace

// ---- dragging ----

void Customer::RaiseWantedTutorialEvent(bool dragging)
{
    // Maps each wanted kind to two tutorial events: the one raised after a plan step and the one
    // raised while dragging. Kinds not listed raise nothing.
    struct Row
    {
        int32_t wanted;
        TutorialEvent afterPlan;
        TutorialEvent onDrag;
    };
    static const Row kRows[] = {
        {ChangingRoomIn, TutorialEvent::WantsChangingRoom, TutorialEvent::DragForChangingRoom},
        {MassageTable, TutorialEvent::WantsMassageTable, TutorialEvent::DragForMassageTable},
        {TreatmentTable, TutorialEvent::WantsTreatmentTable, TutorialEvent::DragForTreatmentTable},
        {Shower, TutorialEvent::WantsShower, TutorialEvent::DragForShower},
        {ChangingRoomOut, TutorialEvent::WantsChangingRoomOut,
         TutorialEvent::DragForChangingRoomOut},
    };
    for (const Row& row : kRows) {
        if (row.wanted == mWantedStation)
            RaiseTutorialEvent(dragging ? row.onDrag : row.afterPlan);
    }
}

bool Customer::OnDragStart(const TVec2& /*point*/)
{
    PlaySound(GetDragSound());
    GetSprite()->SetAlpha(0.5f);
    // The robed pose for every kind between ChangingRoomIn and Jacuzzi relies on the numeric order
    // of StationKindId. Any other kind keeps the current body animation.
    const int32_t kind = GetStationKind();
    if (kind == WaitingChair || kind == ChangingRoomOut)
        mFigure.PlayBody("Static");
    else if (kind >= ChangingRoomIn && kind <= Jacuzzi)
        mFigure.PlayBody("Robed_Static");
    RaiseTutorialEvent(TutorialEvent::CustomerPickedUp);
    RaiseWantedTutorialEvent(true);
    return true;
}

TRect Customer::GetFigureBounds(const DrawState& parent) const
{
    TRect figure;
    mFigure.GetRoot().GetBounds(figure, ComposeWith(parent));
    return figure;
}

Core::Entity* Customer::HitTest(const TVec2& point, const DrawState& parent, int /*minAlpha*/)
{
    const TRect figure = GetFigureBounds(parent);
    // The box is half-open, so a point exactly on the right or bottom edge misses her.
    return figure.left <= point.x && point.x < figure.right && figure.top <= point.y &&
                   point.y < figure.bottom
               ? this
               : nullptr;
}

bool Customer::FigureOverlaps(const Station& station) const
{
    if (station.GetSprite() == nullptr)
        return false;
    const TRect figure = GetFigureBounds(GetParentWorldMatrix());
    TRect picture;
    station.GetSprite()->GetBounds(picture, station.GetParentWorldMatrix());
    // The intervals are closed, so boxes that only touch along an edge still count as overlapping.
    return figure.left <= picture.right && picture.left <= figure.right &&
           figure.top <= picture.bottom && picture.top <= figure.bottom;
}

bool Customer::OnDrop(const TVec2& /*point*/)
{
    GetSprite()->SetAlpha(1.0f);
    SpaFloor* level = SpaFloor::Of(*this);
    bool busyReminded = false;
    if (level != nullptr) {
        for (Station* station : level->GetStations()) {
            if (station->GetStationType() != mWantedStation || !FigureOverlaps(*station))
                continue;
            if (station->IsAvailable()) {
                TakePlaceAt(*station);
                return true;
            }
            // The check is written first so that it runs for every busy overlapping station, not
            // only until one of them has reminded.
            busyReminded = CheckBusyStation(*station) || busyReminded;
        }
    }
    // Without a level there is no station, so the drop lands on nothing with the misplaced
    // reminder.
    return LandOnNothing(!busyReminded);
}

bool Customer::OnDropOnNothing()
{
    GetSprite()->SetAlpha(1.0f);
    return LandOnNothing(true);
}

bool Customer::LandOnNothing(bool remind)
{
    ReturnToStart();
    if (remind)
        RaiseReminderEvent(ReminderEvent::CustomerMisplaced);
    StandUp();
    RaiseTutorialEvent(TutorialEvent::CustomerDropped);
    RaiseWantedTutorialEvent(false);
    // Always returns true: the drop counts as handled even though she goes back.
    return true;
}

void Customer::TakePlaceAt(Station& station)
{
    // The station she leaves gets CustomerGone before mStation is pointed at the new one.
    if (mStation != nullptr)
        SendToStation(mStation, StationMessage::CustomerGone);
    mStation = &station;
    // SitDown poses her by her station's kind, so mStation must be set before it is called.
    SitDown();
    // The Arrived telegram reaches her current state through HandleMessage, with the new station
    // as its extra.
    Send(this, ToNumber(CustomerMessage::Arrived), Core::GameValue::Object(&station));
    if (SpaFloor* level = SpaFloor::Of(*this))
        level->NotifyCustomerMoved(*this);
    RaiseReminderEvent(ReminderEvent::CustomerPlaced);
}

bool Customer::CheckBusyStation(const Station& station)
{
    // A changing room (in) whose GetItemsInUse is 0 raises OutOfRobes. Treatment tables and
    // jacuzzis still in their waiting-setup state raise their own set-up reminder.
    if (mWantedStation == ChangingRoomIn && station.GetItemsInUse() == 0) {
        RaiseReminderEvent(ReminderEvent::OutOfRobes);
        return true;
    }
    const bool waitingSetup =
        station.GetStateMachine().IsInState(StateStationWaitingSetup::Instance());
    if (mWantedStation == TreatmentTable && waitingSetup) {
        RaiseReminderEvent(ReminderEvent::TreatmentTableNeedsSetUp);
        return true;
    }
    if (mWantedStation == Jacuzzi && waitingSetup) {
        RaiseReminderEvent(ReminderEvent::JacuzziNeedsSetUp);
        return true;
    }
    return false;
}

bool Customer::OnRightMouseDown(const TVec2& point)
{
    // The press is never taken, because this returns false. The -1 passed as minAlpha is ignored
    // by HitTest.
    if (mWantedStation == TreatmentTable &&
        mStateMachine->IsInState(StateCustomerAwaitingService::Instance()) &&
        HitTest(point, GetParentWorldMatrix(), -1) != nullptr)
        ShowTreatmentBalloon(false);
    return false;
}

} // namespace YOLT::Velmora
