#pragma once

// The row of three jars the spoons are mixed in: red, yellow and blue, jar i at
// (x + i x spaceBetweenX, y), each put into the activity (which owns them). Main thread
// only.

#include "engine/foundation/math/TVec3.h"

#include <vector>

namespace YOLT::MixerMinigame {

class Jar;
class MixerWorld;

class MixingTool
{
public:
    static constexpr int kJarCount = 3;

    MixingTool(MixerWorld& world, const TVec3& position, float spaceBetweenX);

    const std::vector<Jar*>& GetJars() const { return mJars; }

private:
    std::vector<Jar*> mJars;
};

} // namespace YOLT::MixerMinigame
