#pragma once

// Where the Mixer's tutorial arrows point: under the pieces each step is about, where
// they stand now (the paint pot for the first spoon, the three jars while a spoon is
// carried, the wheels once a colour is ready), each arrow kept on the screen. The Mixer
// has no stations or treatment bin. The world must outlive the targets.

#include "game/spa/tutorial/TutorialTargets.h"

namespace YOLT::Core {
class Entity;
}

namespace YOLT::MixerMinigame {

class MixerWorld;

class MixerTutorialTargets final : public Velmora::TutorialTargets
{
public:
    // The lowest point an arrow is placed at: its picture (44 pixels below its tip, which
    // bounces between 12 and 24 below the point) stays above the screen's bottom edge.
    static constexpr float kLowestPlace = 600.0f - 70.0f;

    explicit MixerTutorialTargets(MixerWorld& world) : mWorld(world) {}

    std::vector<Core::Entity*> GetAvailableStations(Velmora::StationKind) override { return {}; }
    Core::Entity* GetFirstBusyStation(Velmora::StationKind) override { return nullptr; }
    Core::Entity* GetTreatmentBin() override { return nullptr; }
    std::vector<TVec3> GetPlaces(Velmora::TutorialEvent event) override;

    // Below entity's place (its pieces stand in the activity's layer) at the bottom of its
    // box on the screen, raised to kLowestPlace.
    static TVec3 PlaceUnder(const Core::Entity& entity);

private:
    MixerWorld& mWorld;
};

} // namespace YOLT::MixerMinigame
