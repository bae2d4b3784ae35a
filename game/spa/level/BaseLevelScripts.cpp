// BaseLevel's functions for the day's scripts (published by PublishFunctions).

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaObjectWrapper.h"
#include "engine/script/TLuaTable.h"
#include "game/core/nav/NavGraphLoader.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/CustomerVelocities.h"
#include "game/spa/rules/StationConfigurationReader.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/ui/ScoreBar.h"

namespace YOLT::Velmora {

// Only the first failing file is recorded: once mRefused is set, later failures leave
// mRefusedFloor alone. While mRefused holds, Update returns at once and IsFinished reports the day
// finished.
void BaseLevel::LoadNavigationGraph(const TString& file)
{
    // The loader names the file and the cause; Start refuses the day.
    if (!Core::GraphNavigation::NavGraphLoader().Load(file, mNavGraph) && !mRefused) {
        mRefused = true;
        mRefusedFloor = file;
    }
}

// Each value yielded by Next appends exactly one node, in that order. A value that is not a table,
// or a table without "node", appends 0 rather than being skipped, and nodes already in the list
// are kept.
void BaseLevel::SetCustomerEntryNodes(TLuaTable* table)
{
    if (table == nullptr)
        return;
    lua_State* L = table->GetState();
    std::unique_ptr<TLuaObjectWrapper> key;
    while (std::unique_ptr<TLuaObjectWrapper> value = table->Next(key)) {
        int32_t node = 0;
        if (value->IsTable()) {
            value->Push(L);
            // entry reads the table that Push has just put on the state's stack.
            TLuaTable entry(L);
            node = LuaBinding::ToInteger<int32_t>(entry.GetNumber("node", 0));
        }
        mEntryNodes.Append(node);
    }
}

// The accepted range is 1 to kMostPatienceTime inclusive. A value outside it is logged together
// with the current time and leaves sCustomerPatienceTime unchanged; for example, 0 is refused.
void BaseLevel::SetCustomerPatienceTimer(int32_t ms)
{
    // No patience at all makes every guest angry at once; a number that is none reads 0.
    if (ms < 1 || ms > kMostPatienceTime) {
        TraceLog(kBadPatienceLog, GetScriptBase().CStr(), ms, kMostPatienceTime,
                 sCustomerPatienceTime);
        return;
    }
    sCustomerPatienceTime = ms;
}

// The three entry point setters only store the script's coordinates; nothing is moved here.
void BaseLevel::SetJanitorEntryPoint(float x, float y)
{
    mJanitorEntryPoint.x = x;
    mJanitorEntryPoint.y = y;
}

void BaseLevel::SetMassageHelperEntryPoint(float x, float y)
{
    mMassageHelperEntryPoint.x = x;
    mMassageHelperEntryPoint.y = y;
}

void BaseLevel::SetFoodHelperEntryPoint(float x, float y)
{
    mFoodHelperEntryPoint.x = x;
    mFoodHelperEntryPoint.y = y;
}

// This fills the shared StationConfigurationTable instance, not a member of this level; a null
// table changes nothing.
void BaseLevel::SetStationConfiguration(TLuaTable* table)
{
    if (table != nullptr)
        ReadStationConfiguration(*table, StationConfigurationTable::Instance());
}

void BaseLevel::SetWorkersVelocity(TLuaTable* table)
{
    if (table != nullptr)
        mVelocities.ReadWorkersVelocity(*table);
}

void BaseLevel::SetJadeVelocityUpgrades(TLuaTable* table)
{
    if (table != nullptr)
        mVelocities.ReadJadeVelocityUpgrades(*table);
}

// Customer speeds go to the shared CustomerVelocities instance, while worker speeds and Jade's
// upgrades go into this level's mVelocities.
void BaseLevel::SetCustomersVelocity(TLuaTable* table)
{
    if (table != nullptr)
        CustomerVelocities::Instance().Read(*table);
}

// A second call only moves the existing bar, so there is never more than one. The top layer takes
// the bar's ownership, and mScoreBar keeps the pointer that AddToTopLayer returns.
void BaseLevel::SetCompletionBar(float x, float y)
{
    mCompletionBarPosition = TVec3(x, y, 1.0f);
    if (mScoreBar != nullptr) {
        mScoreBar->SetPosition(mCompletionBarPosition);
        return;
    }
    auto bar = std::make_unique<ScoreBar>(this, true);
    bar->SetPosition(mCompletionBarPosition);
    mScoreBar = static_cast<ScoreBar*>(AddToTopLayer(std::move(bar)));
}

// Following the Lua C-function convention, returning 0 means that nothing is pushed back to the
// script.
int BaseLevel::SetHudDockFromScript(lua_State* L)
{
    AddHudDockFromScript(L, kHudDockImage);
    return 0;
}

// mDecorationParticles keeps the system alive, while AddBackgroundParticles gets only a raw
// pointer. The pointer must be taken before the move, because system is empty afterwards. A
// missing x or y places the particles at 0.
void BaseLevel::CreateDecorationParticles(TLuaTable* table)
{
    if (table == nullptr)
        return;
    auto system = std::make_unique<TLuaParticleSystem>();
    system->Load(table->GetString("particleFileName"));
    const TVec3 position(static_cast<float>(table->GetNumber("x", 0)),
                         static_cast<float>(table->GetNumber("y", 0)), 1.0f);
    AddBackgroundParticles(system.get(), position);
    mDecorationParticles.push_back(std::move(system));
}

} // namespace YOLT::Velmora
