#pragma once

// The tutorial: a fixed table of steps, each opened by a trigger event and closed by
// its dismiss event. Game objects raise numbered tutorial events as the player acts
// (OnEvent); an event that triggers a step while no step is open shows the step's text
// in the pop-up and arrows at what it is about; a trigger while a step is open is lost.
// Steps stay in the table, so a step shows again whenever its trigger recurs.
//
// RobesRefilled (a changing room finished its set-up) and CustomerLeft set the two
// completion flags the level waits for; CustomerDropped (a dragged customer dropped)
// hides the step and its arrows. Reset empties the table: from then on only those three
// act.
//
// The spa level owns one while its tutorial runs (steps 1-19); the Mixer owns one for
// its steps (20-23, with arrows where its targets say, or else at fixed places). Main
// thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec3.h"
#include "game/spa/rules/StationKinds.h"
#include "game/spa/rules/TutorialEvent.h"

#include <cstdint>
#include <memory>
#include <vector>

struct DrawState;

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class TutorialTargets;
class TutorialView;

class TutorialManager
{
public:
    struct Step
    {
        TString text; // the localized text
        TutorialEvent triggerEvent = TutorialEvent::WantsChangingRoom;
        TutorialEvent dismissEvent = TutorialEvent::WantsChangingRoom;
    };

    // view (not null) shows the steps; targets (may be null: only the raising object and
    // the fixed places get arrows) must outlive the manager.
    TutorialManager(std::unique_ptr<TutorialView> view, TutorialTargets* targets);
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // entity (may be null) raised event.
    void OnEvent(TutorialEvent event, Core::Entity* entity);
    // Empties the table and clears the arrows; with closePopUp the pop-up goes for good.
    void Reset(bool closePopUp);
    void UpdateArrows();
    // Draws the arrows under layerState (the main layer's).
    void Draw(const DrawState& layerState);

    // The open step's number (1 for the table's first), 0 when none is open.
    int GetOpenStep() const;
    size_t GetStepCount() const { return mSteps.size(); }
    bool IsCustomerGone() const { return mCustomerGone; }
    bool IsChangingRoomReady() const { return mChangingRoomReady; }
    // Both completion flags set (the level finished its tutorial).
    void MarkCompleted();

private:
    void BuildSteps();
    void CloseStep();
    void PointAt(TutorialEvent event, Core::Entity* entity);
    void PointAtEntity(Core::Entity* entity);
    void PointAtStations(StationKind kind);
    void AddMixerArrows(TutorialEvent event);

    std::vector<Step> mSteps;
    int mOpenStep = -1; // index into mSteps
    bool mCustomerGone = false;
    bool mChangingRoomReady = false;
    std::unique_ptr<TutorialView> mView;
    TutorialTargets* mTargets;
};

} // namespace YOLT::Velmora
