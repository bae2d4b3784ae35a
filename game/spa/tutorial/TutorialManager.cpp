/*
 * Runs the tutorial's pop-up steps from game events. A step opens on its trigger event, shows its
 * localised text through the view and places arrows. It closes on its dismiss event or when a
 * customer is dropped. Only one step is open at a time, and while it is open no other trigger
 * opens a step. Arrows go at the raising entity, at the available stations of a kind, at places
 * found through TutorialTargets, or at fixed Mixer places.
 */
#include "game/spa/tutorial/TutorialManager.h"

#include "engine/foundation/app/TPlatform.h"
#include "game/core/entity/Entity.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/tutorial/TutorialTargets.h"
#include "game/spa/tutorial/TutorialView.h"

#include <algorithm>

namespace YOLT::Velmora {

namespace {

// One table row: the event that opens the step, the event that closes it, and the key of its
// localised text.
struct StepRow
{
    TutorialEvent trigger;
    TutorialEvent dismiss;
    const char* key;
};

// Steps 1-19 are the spa's, 20-23 the Mixer's.
constexpr StepRow kSteps[] = {
    {TutorialEvent::WantsChangingRoom, TutorialEvent::CustomerPickedUp, "reminder_tutorial_1"},
    {TutorialEvent::DragForChangingRoom, TutorialEvent::CustomerChanging, "reminder_tutorial_2"},
    {TutorialEvent::WantsMassageTable, TutorialEvent::CustomerPickedUp, "reminder_tutorial_3"},
    {TutorialEvent::DragForMassageTable, TutorialEvent::CustomerOnMassageTable,
     "reminder_tutorial_4"},
    {TutorialEvent::MassageTableNeedsWorker, TutorialEvent::MassageTableClicked,
     "reminder_tutorial_5"},
    {TutorialEvent::MassageStarts, TutorialEvent::MassageDone, "reminder_tutorial_6"},
    {TutorialEvent::WantsTreatmentTable, TutorialEvent::CustomerPickedUp, "reminder_tutorial_7"},
    {TutorialEvent::DragForTreatmentTable, TutorialEvent::CustomerOnTreatmentTable,
     "reminder_tutorial_8"},
    {TutorialEvent::TreatmentTableNeedsWorker, TutorialEvent::TreatmentTableCalled,
     "reminder_tutorial_9"},
    {TutorialEvent::PickTreatment, TutorialEvent::TreatmentPicked, "reminder_tutorial_10"},
    {TutorialEvent::LikedTreatment, TutorialEvent::TreatmentDone, "reminder_tutorial_11"},
    {TutorialEvent::DislikedTreatment, TutorialEvent::TreatmentDone, "reminder_tutorial_12"},
    {TutorialEvent::PlainTreatment, TutorialEvent::TreatmentDone, "reminder_tutorial_13"},
    {TutorialEvent::WantsShower, TutorialEvent::CustomerPickedUp, "reminder_tutorial_14"},
    {TutorialEvent::DragForShower, TutorialEvent::CustomerInShower, "reminder_tutorial_15"},
    {TutorialEvent::BillDone, TutorialEvent::JanitorCalled, "reminder_tutorial_16"},
    {TutorialEvent::WantsChangingRoomOut, TutorialEvent::CustomerPickedUp, "reminder_tutorial_17"},
    {TutorialEvent::DragForChangingRoomOut, TutorialEvent::CustomerChangingBack,
     "reminder_tutorial_18"},
    {TutorialEvent::CustomerAtRegister, TutorialEvent::PaymentDone, "reminder_tutorial_19"},
    {TutorialEvent::MixerSpoonReady, TutorialEvent::MixerSpoonTaken, "reminder_mixer_1"},
    {TutorialEvent::MixerSpoonCarried, TutorialEvent::MixerSpoonInJar, "reminder_mixer_2"},
    {TutorialEvent::MixerNewColour, TutorialEvent::MixerColourOnWheel, "reminder_mixer_4"},
    {TutorialEvent::MixerSlotFilled, TutorialEvent::MixerColourOnWheel, "reminder_mixer_7"},
};

// The events with a meaning of their own.

// Events whose arrow points at the object that raised them: a customer who wants the
// next station, a station that waits for its worker.
constexpr TutorialEvent kAtRaiser[] = {
    TutorialEvent::WantsChangingRoom,         TutorialEvent::WantsMassageTable,
    TutorialEvent::MassageTableNeedsWorker,   TutorialEvent::WantsTreatmentTable,
    TutorialEvent::TreatmentTableNeedsWorker, TutorialEvent::WantsShower,
    TutorialEvent::WantsChangingRoomOut,      TutorialEvent::CustomerAtRegister,
};

// Events whose arrows point at every available station of a kind: a customer who wants
// it is being dragged.
struct KindRow
{
    TutorialEvent event;
    StationKind kind;
};
constexpr KindRow kAtAvailable[] = {
    {TutorialEvent::DragForChangingRoom, StationKind::ChangingRoomIn},
    {TutorialEvent::DragForMassageTable, StationKind::MassageTable},
    {TutorialEvent::DragForTreatmentTable, StationKind::TreatmentTable},
    {TutorialEvent::DragForShower, StationKind::Shower},
    {TutorialEvent::DragForChangingRoomOut, StationKind::ChangingRoomOut},
};

// The Mixer's arrows stand at fixed places of its screen unless its targets place them
// at its pieces.
struct FixedArrow
{
    TutorialEvent event;
    float x;
    float y;
};
// Several rows may share an event, and each row gives one arrow at z 1. They are used only when
// the targets give no places for the event.
constexpr FixedArrow kMixerArrows[] = {
    {TutorialEvent::MixerSpoonReady, 220, 580},   {TutorialEvent::MixerSpoonCarried, 576, 580},
    {TutorialEvent::MixerSpoonCarried, 476, 580}, {TutorialEvent::MixerSpoonCarried, 676, 580},
    {TutorialEvent::MixerNewColour, 370, 450},    {TutorialEvent::MixerNewColour, 120, 300},
    {TutorialEvent::MixerNewColour, 610, 300},
};

} // namespace

TutorialManager::TutorialManager(std::unique_ptr<TutorialView> view, TutorialTargets* targets)
    : mView(std::move(view)), mTargets(targets)
{
    // The steps are built once, here, in kSteps order, so a step's index in mSteps is its row in
    // kSteps.
    BuildSteps();
}

TutorialManager::~TutorialManager() = default;

void TutorialManager::BuildSteps()
{
    for (const StepRow& row : kSteps)
        mSteps.push_back(Step{TPlatform::LocalText(row.key), row.trigger, row.dismiss});
}

int TutorialManager::GetOpenStep() const
{
    // Step indices are 0-based, with -1 for none, so this returns 0 when no step is open and 10
    // for the tenth row.
    return mOpenStep + 1;
}

void TutorialManager::MarkCompleted()
{
    // With the changing room flagged ready, later BillDone events are ignored.
    mCustomerGone = true;
    mChangingRoomReady = true;
}

void TutorialManager::OnEvent(TutorialEvent event, Core::Entity* entity)
{
    // Dropping a customer closes any open step, whichever step it is.
    if (event == TutorialEvent::CustomerDropped) {
        CloseStep();
        return;
    }
    // BillDone opens no step once robes have been refilled or MarkCompleted has run.
    if (mChangingRoomReady && event == TutorialEvent::BillDone)
        return;
    if (event == TutorialEvent::CustomerLeft) {
        mCustomerGone = true;
        return;
    }
    if (event == TutorialEvent::RobesRefilled) {
        mChangingRoomReady = true;
        return;
    }
    // After Reset the steps are empty, so no step opens.
    if (mSteps.empty())
        return;
    // An open step blocks every trigger, and only its own dismiss event closes it.
    if (mOpenStep >= 0) {
        if (event == mSteps[static_cast<size_t>(mOpenStep)].dismissEvent)
            CloseStep();
        return;
    }
    // Leftover arrows are cleared even when the event opens no step.
    mView->ClearArrows();
    // The first row whose trigger matches opens.
    const auto step = std::find_if(mSteps.begin(), mSteps.end(),
                                   [event](const Step& s) { return s.triggerEvent == event; });
    if (step == mSteps.end())
        return;
    // Arrows are placed before the text is shown and before the step is recorded as open.
    PointAt(event, entity);
    mView->ShowStep(step->text);
    mOpenStep = static_cast<int>(step - mSteps.begin());
}

void TutorialManager::CloseStep()
{
    mView->HideStep();
    mView->ClearArrows();
    // -1 marks that no step is open, which lets the next trigger open one.
    mOpenStep = -1;
}

void TutorialManager::Reset(bool closePopUp)
{
    // With the steps cleared, OnEvent opens none, and the flags stay as they were.
    mSteps.clear();
    mOpenStep = -1;
    if (closePopUp)
        mView->ClosePopUp();
    mView->ClearArrows();
}

void TutorialManager::UpdateArrows()
{
    mView->UpdateArrows();
}

void TutorialManager::Draw(const DrawState& layerState)
{
    mView->Draw(layerState);
}

void TutorialManager::PointAt(TutorialEvent event, Core::Entity* entity)
{
    // The sources add up: an event may get arrows from several of the checks below, and every
    // event also reaches the Mixer arrows.
    if (std::find(std::begin(kAtRaiser), std::end(kAtRaiser), event) != std::end(kAtRaiser))
        PointAtEntity(entity);
    for (const KindRow& row : kAtAvailable) {
        if (row.event == event)
            PointAtStations(row.kind);
    }
    if (mTargets != nullptr && event == TutorialEvent::PickTreatment)
        PointAtEntity(mTargets->GetTreatmentBin());
    // BillDone points at the first busy incoming changing room.
    if (mTargets != nullptr && event == TutorialEvent::BillDone)
        PointAtEntity(mTargets->GetFirstBusyStation(StationKind::ChangingRoomIn));
    AddMixerArrows(event);
}

void TutorialManager::PointAtEntity(Core::Entity* entity)
{
    // A null entity, such as a missing bin or no busy station, adds no arrow.
    if (entity != nullptr)
        mView->AddArrow(entity->GetPosition());
}

void TutorialManager::PointAtStations(StationKind kind)
{
    if (mTargets == nullptr)
        return;
    for (Core::Entity* station : mTargets->GetAvailableStations(kind))
        PointAtEntity(station);
}

void TutorialManager::AddMixerArrows(TutorialEvent event)
{
    // Places from the targets replace the fixed ones. With no places, MixerSpoonCarried gets its
    // three fixed arrows and MixerSlotFilled gets none.
    const std::vector<TVec3> places =
        mTargets != nullptr ? mTargets->GetPlaces(event) : std::vector<TVec3>();
    for (const TVec3& place : places)
        mView->AddArrow(place);
    if (!places.empty())
        return;
    for (const FixedArrow& arrow : kMixerArrows) {
        if (arrow.event == event)
            mView->AddArrow(TVec3(arrow.x, arrow.y, 1.0f));
    }
}

} // namespace YOLT::Velmora
