#include "game/spa/tutorial/TutorialManager.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "game/core/entity/Entity.h"
#include "game/spa/tutorial/TutorialTargets.h"
#include "game/spa/tutorial/TutorialView.h"

#include <algorithm>

namespace YOLT::Velmora {

namespace {

struct StepRow
{
    int32_t trigger;
    int32_t dismiss;
    const char* key;
};

// Steps 1-19 are the spa's, 20-23 the Mixer's.
constexpr StepRow kSteps[] = {
    {0, 1, "reminder_tutorial_1"},    {2, 3, "reminder_tutorial_2"},
    {4, 1, "reminder_tutorial_3"},    {5, 6, "reminder_tutorial_4"},
    {7, 8, "reminder_tutorial_5"},    {9, 10, "reminder_tutorial_6"},
    {11, 1, "reminder_tutorial_7"},   {12, 13, "reminder_tutorial_8"},
    {14, 15, "reminder_tutorial_9"},  {16, 17, "reminder_tutorial_10"},
    {18, 19, "reminder_tutorial_11"}, {20, 19, "reminder_tutorial_12"},
    {21, 19, "reminder_tutorial_13"}, {22, 1, "reminder_tutorial_14"},
    {23, 24, "reminder_tutorial_15"}, {25, 26, "reminder_tutorial_16"},
    {27, 1, "reminder_tutorial_17"},  {28, 29, "reminder_tutorial_18"},
    {30, 31, "reminder_tutorial_19"}, {35, 36, "reminder_mixer_1"},
    {37, 38, "reminder_mixer_2"},     {39, 40, "reminder_mixer_4"},
    {41, 40, "reminder_mixer_7"},
};

// The events with a meaning of their own.
constexpr int32_t kChangingRoomReady = 32;
constexpr int32_t kCustomerGone = 33;
constexpr int32_t kCustomerDropped = 34;
constexpr int32_t kRegisterPaid = 25;
constexpr int32_t kTreatmentBinWanted = 16;

// Events whose arrow points at the object that raised them: a customer who wants the
// next station, a station that waits for its worker.
constexpr int32_t kAtRaiser[] = {0, 4, 7, 11, 14, 22, 27, 30};

// Events whose arrows point at every available station of a kind: a customer who wants
// it is being dragged.
struct KindRow
{
    int32_t event;
    StationKind kind;
};
constexpr KindRow kAtAvailable[] = {
    {2, StationKind::ChangingRoomIn},   {5, StationKind::MassageTable},
    {12, StationKind::TreatmentTable},  {23, StationKind::Shower},
    {28, StationKind::ChangingRoomOut},
};

// The Mixer's arrows stand at fixed places of its screen.
struct FixedArrow
{
    int32_t event;
    float x;
    float y;
};
constexpr FixedArrow kMixerArrows[] = {
    {35, 220, 580}, {37, 576, 580}, {37, 476, 580}, {37, 676, 580},
    {39, 370, 450}, {39, 120, 300}, {39, 610, 300},
};

TString Localized(const char* key)
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->GetStringTable().GetString(key) : TString(key);
}

} // namespace

TutorialManager::TutorialManager(std::unique_ptr<TutorialView> view, TutorialTargets* targets)
    : mView(std::move(view)), mTargets(targets)
{
    BuildSteps();
}

TutorialManager::~TutorialManager() = default;

void TutorialManager::BuildSteps()
{
    for (const StepRow& row : kSteps)
        mSteps.push_back(Step{Localized(row.key), row.trigger, row.dismiss});
}

int TutorialManager::GetOpenStep() const
{
    return mOpenStep + 1;
}

void TutorialManager::MarkCompleted()
{
    mCustomerGone = true;
    mChangingRoomReady = true;
}

void TutorialManager::OnEvent(int32_t event, Core::Entity* entity)
{
    if (event == kCustomerDropped) {
        CloseStep();
        return;
    }
    if (mChangingRoomReady && event == kRegisterPaid)
        return;
    if (event == kCustomerGone) {
        mCustomerGone = true;
        return;
    }
    if (event == kChangingRoomReady) {
        mChangingRoomReady = true;
        return;
    }
    if (mSteps.empty())
        return;
    if (mOpenStep >= 0) {
        if (event == mSteps[static_cast<size_t>(mOpenStep)].dismissEvent)
            CloseStep();
        return;
    }
    mView->ClearArrows();
    const auto step = std::find_if(mSteps.begin(), mSteps.end(),
                                   [event](const Step& s) { return s.triggerEvent == event; });
    if (step == mSteps.end())
        return;
    PointAt(event, entity);
    mView->ShowStep(step->text);
    mOpenStep = static_cast<int>(step - mSteps.begin());
}

void TutorialManager::CloseStep()
{
    mView->HideStep();
    mView->ClearArrows();
    mOpenStep = -1;
}

void TutorialManager::Reset(bool closePopUp)
{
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

void TutorialManager::PointAt(int32_t event, Core::Entity* entity)
{
    if (std::find(std::begin(kAtRaiser), std::end(kAtRaiser), event) != std::end(kAtRaiser))
        PointAtEntity(entity);
    for (const KindRow& row : kAtAvailable) {
        if (row.event == event)
            PointAtStations(row.kind);
    }
    if (mTargets != nullptr && event == kTreatmentBinWanted)
        PointAtEntity(mTargets->GetTreatmentBin());
    if (mTargets != nullptr && event == kRegisterPaid)
        PointAtEntity(mTargets->GetFirstBusyStation(StationKind::ChangingRoomIn));
    AddMixerArrows(event);
}

void TutorialManager::PointAtEntity(Core::Entity* entity)
{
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

void TutorialManager::AddMixerArrows(int32_t event)
{
    for (const FixedArrow& arrow : kMixerArrows) {
        if (arrow.event == event)
            mView->AddArrow(TVec3(arrow.x, arrow.y, 1.0f));
    }
}

} // namespace YOLT::Velmora
