/*
 * Picks birth points for stressing thoughts. PickEdgePoint chooses one of three edges and a point
 * along it. PlaceInside draws points inside the area until one is off the heroine and off the
 * rectangle of the previous inside birth, or until the shared attempt budget runs out. It then
 * records the point and moves the thought there.
 */
#include "game/minigames/meditation/ThoughtBirthArea.h"

#include "engine/foundation/core/TMersenneTwister.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/meditation/JadeThought.h"
#include "game/minigames/meditation/MeditatingJade.h"
#include "game/minigames/meditation/MeditationWorld.h"

#include <algorithm>
#include <cstdlib>

namespace YOLT::SpaMeditation {

namespace {

int32_t Trunc(float value)
{
    return static_cast<int32_t>(value);
}

// low + trunc(r * (high - low + 1)), never below low (a thought larger than the area
// stays at low instead of wrapping round).
float Between(int32_t low, int32_t high, double r)
{
    const int32_t room = std::max(high - low + 1, 1);
    return static_cast<float>(low + static_cast<int32_t>(r * static_cast<double>(room)));
}

} // namespace

ThoughtBirthArea::ThoughtBirthArea(uint16_t bottomMargin)
    : mEdgeLength{kWidth, kHeight - static_cast<float>(bottomMargin) - kEdgeMargin,
                  kHeight - static_cast<float>(bottomMargin) - kEdgeMargin},
      mBottomMargin(bottomMargin)
{
}

TVec2 ThoughtBirthArea::PickEdgePoint(TMersenneTwister& random) const
{
    // Scales a real draw to 0, 1 or 2. The min keeps the result at 2 even if the draw reaches 1.
    const int edge = std::min(static_cast<int>(random.NextReal() * 3.0), 2);
    // Maps a 32-bit draw onto [0, 1). For example, 2147483648 gives 0.5.
    const double u = static_cast<double>(random.NextUInt32()) * (1.0 / 4294967296.0);
    // Offset along the chosen edge. The top is 800 long. With a bottom margin of 100, each side is
    // 600 - 100 - 49 = 451 long.
    const float t =
        static_cast<float>(static_cast<double>(mEdgeLength[static_cast<size_t>(edge)]) * u);
    switch (edge) {
    case kTop:
        return TVec2(t, 0.0f);
    case kLeft:
        return TVec2(0.0f, t);
    default:
        return TVec2(kWidth, t);
    }
}

TVec3 ThoughtBirthArea::PlaceInside(JadeThought& thought, MeditationWorld& world)
{
    const float halfWidth = thought.GetHalfWidth();
    const float halfHeight = thought.GetHalfHeight();
    TMersenneTwister random = world.GetActivity().GetRandom();
    const auto draw = [&] {
        const double rx = random.NextReal();
        const double ry = random.NextReal();
        // The thought's whole box stays inside. With a half width of 30, x is 30 + trunc(rx *
        // 741), which runs from 30 to 770.
        return TVec3(Between(Trunc(halfWidth), Trunc(kWidth - halfWidth), rx),
                     Between(Trunc(halfHeight),
                             Trunc(kHeight - halfHeight - static_cast<float>(mBottomMargin)), ry),
                     1.0f);
    };
    // Both rectangles have the thought's size. The test works on truncated edges, so rectangles
    // that only touch still count as overlapping.
    const auto onPrevious = [&](const TVec3& at) {
        const int32_t left = Trunc(at.x - halfWidth);
        const int32_t right = Trunc(at.x + halfWidth);
        const int32_t top = Trunc(at.y - halfHeight);
        const int32_t bottom = Trunc(at.y + halfHeight);
        return left <= Trunc(mLastInsideBirth.x + halfWidth) &&
               Trunc(mLastInsideBirth.x - halfWidth) <= right &&
               top <= Trunc(mLastInsideBirth.y + halfHeight) &&
               Trunc(mLastInsideBirth.y - halfHeight) <= bottom;
    };
    TVec3 at = draw();
    // With no heroine, the first draw is taken without any rejection test.
    if (MeditatingJade* jade = world.GetJade()) {
        while (jade->Contains(TVec2(at.x, at.y)) || onPrevious(at)) {
            at = draw();
            // When the budget is used up it restarts at 0, and the latest draw is kept even if it
            // was rejected.
            if (++mInsideAttempts >= kMostInsideAttempts) {
                mInsideAttempts = 0;
                break;
            }
        }
    }
    // The next call measures overlap against this point.
    mLastInsideBirth = at;
    thought.SetPosition(at);
    return at;
}

} // namespace YOLT::SpaMeditation
