/*
 * Builds the three mixing jars in a row, hands each one to the activity while keeping a raw
 * pointer, then colours them red, yellow and blue in order.
 */
#include "game/minigames/mixer/MixingTool.h"

#include "game/core/entity/EntityHost.h"
#include "game/minigames/mixer/Jar.h"
#include "game/minigames/mixer/MixerWorld.h"

#include <memory>

namespace YOLT::MixerMinigame {

MixingTool::MixingTool(MixerWorld& world, const TVec3& position, float spaceBetweenX)
{
    static const char* const kColours[kJarCount] = {"red", "yellow", "blue"};
    for (int i = 0; i < kJarCount; ++i) {
        auto jar = std::make_unique<Jar>(world);
        // With x at 100 and a spacing of 150, the jars stand at 100, 250 and 400.
        jar->SetPosition(
            TVec3(position.x + static_cast<float>(i) * spaceBetweenX, position.y, 1.0f));
        mJars.push_back(jar.get());
        world.GetActivity().AddEntity(std::move(jar));
    }
    for (int i = 0; i < kJarCount; ++i)
        mJars[static_cast<size_t>(i)]->SetColour(kColours[i]);
}

} // namespace YOLT::MixerMinigame
