/*
 * Deals station-request counts like a deck of cards. Load replaces the values and starts a round
 * by refilling the list of positions not yet dealt. Each Draw removes one position at random and
 * refills the list when the round is spent.
 */
#include "game/spa/arrivals/StationRequestBag.h"

#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaObjectWrapper.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/lua/LuaApi.h"

namespace YOLT::Velmora {

void StationRequestBag::Load(TLuaTable& list)
{
    std::vector<uint16_t> values;
    std::unique_ptr<TLuaObjectWrapper> key;
    // Iteration ends when Next returns null.
    while (std::unique_ptr<TLuaObjectWrapper> value = list.Next(key)) {
        lua_State* L = value->GetState();
        value->Push(L);
        // Values that are not numbers are skipped, so {3, "x", 2} loads as 3, 2.
        if (lua_type(L, -1) == LUA_TNUMBER) {
            const auto number = LuaBinding::ToInteger<int64_t>(lua_tonumber(L, -1));
            // Only the low 16 bits are kept, so 65537 becomes 1.
            values.push_back(static_cast<uint16_t>(number & 0xffff));
        }
        // Pops the pushed value so the Lua stack is balanced on every pass.
        lua_pop(L, 1);
    }
    Load(values);
}

void StationRequestBag::Load(const std::vector<uint16_t>& values)
{
    mValues = values;
    // Clearing first drops the positions left from the old round, which could point past the end
    // of the new values.
    mPositions.clear();
    Refill();
}

void StationRequestBag::Refill()
{
    for (uint32_t i = 0; i < mValues.size(); ++i)
        mPositions.push_back(i);
}

uint16_t StationRequestBag::Draw(TMersenneTwister& random)
{
    if (mPositions.empty())
        Refill();
    // An empty deck stays empty after Refill, hence the fixed 1.
    if (mPositions.empty())
        return 1;
    size_t chosen = 0;
    // With one position left, no number is drawn, so the generator advances only when there is a
    // choice.
    if (mPositions.size() > 1)
        chosen =
            static_cast<size_t>(random.NextIntInRange(0, static_cast<int>(mPositions.size()) - 1));
    const uint16_t value = mValues[mPositions[chosen]];
    // Erasing deals each value once per round: with {2, 3}, if the first Draw returns 3, the
    // second must return 2.
    mPositions.erase(mPositions.begin() + static_cast<std::ptrdiff_t>(chosen));
    return value;
}

} // namespace YOLT::Velmora
