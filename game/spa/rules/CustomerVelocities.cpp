/*
 * Keeps one velocity per customer kind in a process-wide instance, indexed by the kind's place in
 * kKindNames. Read fills them from a Lua table under those names, and GetVelocity finds a kind by
 * its name.
 */
#include "game/spa/rules/CustomerVelocities.h"

#include "game/spa/rules/PeopleVelocities.h"

namespace YOLT::Velmora {

namespace {

// This order sets each kind's index into mVelocities and for GetKindName, and it must hold exactly
// kKindCount names.
constexpr const char* kKindNames[CustomerVelocities::kKindCount] = {
    "CustomerBusinessman", "CustomerBusinessWoman", "CustomerHippie",    "CustomerHollywoodTwins",
    "CustomerMetrosexual", "CustomerMother",        "CustomerMrMuscles", "CustomerOldLadie",
    "CustomerOldMan",      "CustomerPregnantWoman", "CustomerYoungBoy",
};

TVec3 DefaultVelocity()
{
    // z is fixed at 1, as ReadVelocity also sets it.
    return TVec3(CustomerVelocities::kDefaultSpeed, CustomerVelocities::kDefaultSpeed, 1.0f);
}

} // namespace

CustomerVelocities& CustomerVelocities::Instance()
{
    // Built on first use; its constructor resets every kind to the default.
    static CustomerVelocities velocities;
    return velocities;
}

const char* CustomerVelocities::GetKindName(size_t kind)
{
    // An index out of range gives an empty name rather than reading past the array.
    return kind < kKindCount ? kKindNames[kind] : "";
}

void CustomerVelocities::Read(TLuaTable& table)
{
    // ReadVelocity leaves a kind unchanged when its sub-table is missing.
    for (size_t kind = 0; kind < kKindCount; ++kind)
        ReadVelocity(table, kKindNames[kind], kDefaultSpeed, mVelocities[kind]);
}

TVec3 CustomerVelocities::GetVelocity(const TString& kindName) const
{
    for (size_t kind = 0; kind < kKindCount; ++kind) {
        // A linear search by equal name; for example, "CustomerHippie" gives index 2.
        if (kindName == kKindNames[kind])
            return mVelocities[kind];
    }
    return DefaultVelocity();
}

void CustomerVelocities::Reset()
{
    mVelocities.fill(DefaultVelocity());
}

} // namespace YOLT::Velmora
