/*
 * Gives the human pace its randomness and its memory. One mt19937 per pace, seeded at
 * construction, draws both the varied action intervals and the aim offsets, so the same seed and
 * the same calls give the same play. Sightings are kept per thing's address until Reset clears
 * them.
 */
#include "tools/spabot/bot/common/HumanPace.h"

#include <cmath>

namespace YOLT::Velmora {

HumanProfile HumanProfile::Casual()
{
    return HumanProfile{"casual", 1500, 400, 15};
}

HumanProfile HumanProfile::Skilled()
{
    return HumanProfile{"skilled", 600, 250, 6};
}

bool HumanProfile::Find(const std::string& name, HumanProfile& profile)
{
    for (const HumanProfile& known : {Casual(), Skilled()}) {
        if (known.name == name) {
            profile = known;
            return true;
        }
    }
    return false;
}

void HumanPace::Reset()
{
    mNextActionMs = 0;
    mSeen.clear();
}

void HumanPace::Acted(int64_t nowMs)
{
    // With the casual 1500 ms the spread is 375, so the next action may come 1125 to 1875 ms after
    // nowMs, bounds included.
    const int64_t spread = mProfile.actionMs / 4;
    std::uniform_int_distribution<int64_t> vary(-spread, spread);
    mNextActionMs = nowMs + mProfile.actionMs + vary(mRandom);
}

bool HumanPace::Noticed(const void* thing, int64_t nowMs)
{
    // A new thing starts its sighting at nowMs. A known one out of sight more than kForgetMs
    // restarts it. With casual's 400 ms, a thing seen at 0 and every 100 ms after is noticed at
    // 400. One seen at 0 and then at 600 starts over at 600.
    auto [it, added] = mSeen.try_emplace(thing, Sight{nowMs, nowMs});
    if (!added && nowMs - it->second.lastMs > kForgetMs)
        it->second.firstMs = nowMs;
    it->second.lastMs = nowMs;
    return nowMs - it->second.firstMs >= mProfile.reactionMs;
}

int64_t HumanPace::SeenFor(const void* thing, int64_t nowMs) const
{
    const auto it = mSeen.find(thing);
    // A thing forgotten this way also counts as unseen, the same as one never recorded.
    if (it == mSeen.end() || nowMs - it->second.lastMs > kForgetMs)
        return 0;
    return nowMs - it->second.firstMs;
}

float HumanPace::AimX(float x)
{
    const auto error = static_cast<float>(mProfile.aimErrorPx);
    std::uniform_real_distribution<float> off(-error, error);
    return x + off(mRandom);
}

TPoint HumanPace::Aim(TPoint point)
{
    return TPoint{static_cast<int>(std::lround(AimX(static_cast<float>(point.x)))),
                  static_cast<int>(std::lround(AimX(static_cast<float>(point.y))))};
}

} // namespace YOLT::Velmora
