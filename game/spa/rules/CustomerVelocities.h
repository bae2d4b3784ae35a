#pragma once

// The class-wide walking speed of each customer kind, as "SetCustomersVelocity" of
// "level/peoplevelocity.lua" gives them:
//
//     SetCustomersVelocity { CustomerBusinessman = {x = 200, y = 180}, ... }
//
// Every kind starts at (200, 200, 1); an absent sub-table leaves that kind as it was and
// a sub-table without "x" or "y" gives 200 for it. Kept for the whole process (a later
// level's script replaces them). Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec3.h"

#include <array>
#include <cstddef>

class TLuaTable;

namespace YOLT::Velmora {

class CustomerVelocities
{
public:
    static constexpr size_t kKindCount = 11;
    static constexpr float kDefaultSpeed = 200.0f;

    static CustomerVelocities& Instance();

    // The kinds' class names, in the order they are read ("CustomerBusinessman", ...).
    static const char* GetKindName(size_t kind);

    // The Lua "SetCustomersVelocity".
    void Read(TLuaTable& table);
    // The kind's velocity; the default for a name that is no customer kind.
    TVec3 GetVelocity(const TString& kindName) const;
    // Every kind back to the default (a new process; tests).
    void Reset();

private:
    CustomerVelocities() { Reset(); }

    std::array<TVec3, kKindCount> mVelocities;
};

} // namespace YOLT::Velmora
