/*
 * Finds the arrow positions for the Mixer's tutorial steps, reading the live pieces from the world
 * each time it is asked. Each point lies under the piece's box on the screen and is clamped so
 * that the arrow stays visible. Steps other than the three handled ones, and pieces not yet built,
 * give no places.
 */
#include "game/minigames/mixer/MixerTutorialTargets.h"

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/DrawState.h"
#include "game/core/entity/Entity.h"
#include "game/minigames/mixer/IngredientDispenser.h"
#include "game/minigames/mixer/Jar.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/MixingTool.h"
#include "game/minigames/mixer/WheelBoard.h"
#include "game/minigames/mixer/WheelContainer.h"

#include <algorithm>

namespace YOLT::MixerMinigame {

TVec3 MixerTutorialTargets::PlaceUnder(const Core::Entity& entity)
{
    // Under its place (a wheel's box leans with its turning slots), at its box's bottom.
    const TVec3 at = entity.GetPosition();
    TRect box;
    entity.GetBounds(box, entity.GetParentWorldMatrix());
    // A box whose bottom lies above its top counts as empty, and the entity's own y is used
    // instead.
    const float bottom = box.bottom < box.top ? at.y : static_cast<float>(box.bottom);
    // Screen y grows downward, so min lifts low points: a box bottom of 580 becomes 530, while 400
    // stays.
    return TVec3(at.x, std::min(bottom, kLowestPlace), 1.0f);
}

std::vector<TVec3> MixerTutorialTargets::GetPlaces(Velmora::TutorialEvent event)
{
    std::vector<TVec3> places;
    switch (event) {
    case Velmora::TutorialEvent::MixerSpoonReady:
        if (const IngredientDispenser* dispenser = mWorld.GetDispenser())
            places.push_back(PlaceUnder(*dispenser));
        break;
    case Velmora::TutorialEvent::MixerSpoonCarried:
        if (const MixingTool* tool = mWorld.GetMixingTool()) {
            for (const Jar* jar : tool->GetJars())
                places.push_back(PlaceUnder(*jar));
        }
        break;
    case Velmora::TutorialEvent::MixerNewColour:
        for (const WheelContainer* wheel : mWorld.GetWheelBoard().GetContainers())
            places.push_back(PlaceUnder(*wheel));
        break;
    default:
        break;
    }
    return places;
}

} // namespace YOLT::MixerMinigame
