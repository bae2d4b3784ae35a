#pragma once

// Where stressing thoughts are born: on an edge of the play area (top, left or right,
// never the bottom; the side edges end edgeMargin above the bottom margin), or inside
// it, drawn from a copy of the game's generator (the copy yields the numbers the game's
// generator gives next, and the game's generator is not advanced). An inside birth
// avoids the heroine and the rectangle of the previous inside birth; after
// kMostInsideAttempts rejections in all (the count carries over between births) the
// newest point is taken as it is. One per activity. Main thread only.

#include "engine/foundation/math/TVec2.h"
#include "engine/foundation/math/TVec3.h"

#include <array>
#include <cstddef>
#include <cstdint>

class TMersenneTwister;

namespace YOLT::SpaMeditation {

class MeditationWorld;
class JadeThought;

class ThoughtBirthArea
{
public:
    static constexpr float kWidth = 800.0f;
    static constexpr float kHeight = 600.0f;
    static constexpr float kEdgeMargin = 49.0f;
    static constexpr uint32_t kMostInsideAttempts = 15;

    enum Edge
    {
        kTop = 0,
        kLeft = 1,
        kRight = 2,
    };

    explicit ThoughtBirthArea(uint16_t bottomMargin);

    // A point on the top, left or right edge (advances random).
    TVec2 PickEdgePoint(TMersenneTwister& random) const;
    // Places thought inside the play area (see above) and returns where.
    TVec3 PlaceInside(JadeThought& thought, MeditationWorld& world);

    void SetAppearFromBorders(bool appear) { mAppearFromBorders = appear; }
    bool GetAppearFromBorders() const { return mAppearFromBorders; }
    float GetEdgeLength(int edge) const { return mEdgeLength[static_cast<size_t>(edge)]; }
    uint32_t GetInsideAttempts() const { return mInsideAttempts; }
    const TVec3& GetLastInsideBirth() const { return mLastInsideBirth; }

private:
    std::array<float, 3> mEdgeLength;
    TVec3 mLastInsideBirth;
    uint32_t mInsideAttempts = 0;
    bool mAppearFromBorders = false;
    uint16_t mBottomMargin;
};

} // namespace YOLT::SpaMeditation
