/*
 * Runs a Lua-scripted particle effect in a script state of its own. Reset opens the state and
 * loads the math library, the member metatable, the binding globals and the particle library, then
 * runs the renderer's declarations. Load runs the effect with mLoading set, and only during that
 * window are Allocate, CompileParam and stream accumulation accepted; the compiler's entries then
 * move into the spawn or per-frame stream. Each frame, Update calls the script's Update, then
 * sweeps the pool running the per-frame stream and keeps the particles it leaves alive.
 * CreateParticles fills new records with zeros and the renderer's defaults, then runs the spawn
 * stream. Member handles are boxed pointers that pack an offset and a dimension; a negative offset
 * names a custom node.
 */
#include "engine/graphics/particles/TLuaParticleSystem.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/particles/T2dParticleRenderer.h"
#include "engine/graphics/particles/TLuaParticleSystemBinding.h"
#include "engine/graphics/particles/TParticleMemberHandle.h"
#include "engine/graphics/particles/TParticleView.h"
#include "engine/script/LuaStackGuard.h"
#include "engine/script/TEmbeddedScript.h"
#include "engine/script/TScript.h"
#include "engine/script/TScriptBudget.h"
#include "engine/script/TScriptCode.h"
#include "engine/script/TScriptGate.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/LuaLib.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// The particle library, from ParticleLibrary.lua.
extern const TEmbeddedScript kParticleLibrary;

namespace {

// The chunk name that Lua puts in errors raised by the renderer's declarations.
constexpr const char* kInitChunkName = "TLuaParticleSystem ParticleRenderer init string";

} // namespace

TLuaParticleSystem::TLuaParticleSystem(TParticleRenderer* renderer) : mRenderer(renderer)
{
    // mOwnedRenderer keeps the made renderer alive exactly as long as the system.
    if (mRenderer == nullptr) {
        mOwnedRenderer = std::make_unique<T2dParticleRenderer>();
        mRenderer = mOwnedRenderer.get();
    }
    // Reset runs mRenderer's init script, so the renderer must be set first.
    Reset();
}

TLuaParticleSystem::~TLuaParticleSystem()
{
    // The state goes first: its closures name this system.
    mScript.reset();
}

void TLuaParticleSystem::Reset()
{
    mCompiler.Clear();
    mSpawnStream.clear();
    mAnimStream.clear();
    mCustomNodes.clear();
    mAttributeDimensions.clear();
    mAttributeAt.clear();
    mFloatsPerParticle = 0;
    mCollection.Clear();
    mName = "(no effect loaded)";
    mRefusalLogged = false;
    // The old state is destroyed before the new one is made, so two states never exist at once.
    mScript.reset();
    mScript = std::make_unique<TScript>();
    if (!mScript->IsValid()) {
        TraceLog("graphics: particles: cannot open a script state");
        return;
    }
    lua_State* L = mScript->GetState();
    LuaStackGuard guard(L);
    luaopen_math(L);
    // Drops whatever luaopen_math left on the stack.
    lua_settop(L, guard.Top());
    lua_newtable(L);
    // Two copies of the table: the registry reference lets PushHandle attach it as a metatable,
    // and the other becomes the global ParticleMemberMT.
    lua_pushvalue(L, -1);
    mMemberTable = luaL_ref(L, LUA_REGISTRYINDEX);
    TScriptGate::SetGlobal(L, "ParticleMemberMT");
    PublishParticleSystem(L, *this, mLifeline);
    // The library runs before the renderer's declarations, which call its Allocate.
    kParticleLibrary.Run(L);
    lua_settop(L, guard.Top());
    const TString init = mRenderer->GetInitScript();
    // Opens the load window so the renderer's Allocate calls are accepted.
    mLoading = true;
    RunChunk(init.CStr(), static_cast<size_t>(init.Length()), kInitChunkName);
    mLoading = false;
}

void TLuaParticleSystem::RunChunk(const char* bytes, size_t length, const char* name)
{
    lua_State* L = mScript->GetState();
    LuaStackGuard guard(L);
    if (luaL_loadbuffer(L, bytes, length, name) != 0) {
        // The message on top goes to "_ALERT", as a run-time error's would.
        TScriptGate::PushGlobal(L, "_ALERT");
        // This leaves _ALERT beneath the message so it can be called with the message as its one
        // argument. If _ALERT is not a function, the guard just restores the stack.
        lua_insert(L, -2);
        if (lua_isfunction(L, -2))
            TScriptGate::Call(L, 1, 0);
        return;
    }
    mScript->RunFunction(0, 0);
}

bool TLuaParticleSystem::Load(const TString& script)
{
    // The spawn remainder is cleared even when the load fails.
    mPendingSpawn = 0.0;
    if (!mScript || !mScript->IsValid())
        return false;
    mName = script.Find(".lua") >= 0 ? script : TString("(effect text)");
    mRefusalLogged = false;
    mUpdateStopped = false;
    if (script.Find(".lua") >= 0) {
        if (!FileExists(script)) {
            TraceLog(kNoEffectScriptLog, script.CStr());
            return false;
        }
        const int slash = script.FindChar('/', TString::kBackwards);
        // For example, "assets/fx/fire.lua" gives the folder "assets/fx/", and a name without a
        // slash gives an empty folder. The folder prefixes texture names and comes first in the
        // search path.
        mFolder = slash >= 0 ? script.Substr(0, slash + 1) : TString();
        TString error;
        std::shared_ptr<TScriptCode> code = GetScriptCode(
            &TTexture::GetCache(), script, mFolder + "?;assets/?;assets/fx/?", &error);
        if (!code) {
            TraceLog(kScriptFailedLog, script.CStr(), error.CStr());
            return false;
        }
        // The system keeps the compiled code alive for as long as it holds it.
        mCode = code;
        mLoading = true;
        RunChunk(code->GetBytes(), code->GetLength(), script.CStr());
    } else {
        mLoading = true;
        mScript->DoLuaString(script);
    }
    // The window closes however the chunk ended, so later Allocate or Init calls are refused.
    mLoading = false;
    mDone = false;
    return true;
}

bool TLuaParticleSystem::Restart()
{
    if (!mScript || !mScript->IsValid())
        return false;
    lua_State* L = mScript->GetState();
    LuaStackGuard guard(L);
    TScriptGate::PushGlobal(L, "Restart");
    if (!lua_isfunction(L, -1))
        return false;
    // A predicate that is always false frees every live particle.
    mCollection.Sweep([](const float*) { return false; });
    mPendingSpawn = 0.0;
    mDone = false;
    mScript->RunFunction(0, 0);
    return true;
}

void TLuaParticleSystem::Update(int ms)
{
    // A negative ms counts as 0 elapsed.
    const uint32_t elapsed = ms > 0 ? static_cast<uint32_t>(ms) : 0u;
    if (mScript && mScript->IsValid()) {
        lua_State* L = mScript->GetState();
        LuaStackGuard guard(L);
        TScriptGate::PushGlobal(L, "Update");
        // For example, 16 ms passes 0.016 seconds.
        lua_pushnumber(L, elapsed / 1000.0);
        // An Update the script budget had to stop would be stopped again at every frame.
        if (!mUpdateStopped && mScript->RunFunction(1, 0) != 0 &&
            TScriptBudget::IsLastCallStopped(L)) {
            mUpdateStopped = true;
            TraceLog(kUpdateStoppedLog, mName.CStr());
        }
    }
    // Runs even without a script state or after Update was stopped, so particles keep animating
    // and expiring.
    Animate(elapsed);
}

void TLuaParticleSystem::Draw(const TVec3& position)
{
    if (mCollection.GetCount() > 0)
        mRenderer->Draw(position, mOpacity, mCollection.GetLive());
}

TParticleView TLuaParticleSystem::ViewOf(float* particle, uint32_t ms)
{
    TParticleView view;
    view.floats = particle;
    view.floatCount = mCollection.GetFloatsPerParticle();
    // Indexed by float offset; nonzero only at the first float of each attribute.
    view.attributeAt = mAttributeAt.data();
    view.elapsedMs = ms;
    return view;
}

void TLuaParticleSystem::Animate(uint32_t ms)
{
    mCollection.Sweep([&](float* particle) {
        TParticleView view = ViewOf(particle, ms);
        mContext.Run(mAnimStream, view);
        // Particles whose view the stream marked dead are freed by the sweep.
        return view.alive;
    });
}

void TLuaParticleSystem::CreateParticles(double n)
{
    // A count that is not a number would stop every later spawn.
    if (std::isfinite(n))
        mPendingSpawn += n;
    // Copies only defaults that both the renderer and the record have room for. A 10-attribute
    // renderer and a 12-float record copy 10 floats.
    const int defaults =
        std::min(mRenderer->GetAttributeCount(), mCollection.GetFloatsPerParticle());
    while (mPendingSpawn >= 1.0) {
        mPendingSpawn -= 1.0;
        float* particle = mCollection.Spawn();
        // A full pool ends the loop.
        if (particle == nullptr)
            break;
        // Zeroing first makes script-allocated attributes past the renderer's defaults start at 0.
        std::fill_n(particle, mCollection.GetFloatsPerParticle(), 0.0f);
        std::copy_n(mRenderer->GetAttributeDefaults(), defaults, particle);
        TParticleView view = ViewOf(particle, 0);
        mContext.Run(mSpawnStream, view);
    }
}

int TLuaParticleSystem::RegisterCustomParam(const TString& name, TParticleFunction* node)
{
    // Accepts at most 32767 nodes.
    if (node == nullptr || mCustomNodes.size() >= 32767 || !mScript || !mScript->IsValid())
        return 0;
    mCustomNodes.push_back(node);
    const int k = static_cast<int>(mCustomNodes.size());
    lua_State* L = mScript->GetState();
    LuaStackGuard guard(L);
    // The dimension is clamped to 0..255 before it is packed into the handle.
    PushHandle(L, -k, std::clamp(node->GetResultDimension(0, nullptr), 0, 255));
    TScriptGate::SetGlobal(L, name.CStr());
    // The first node registered gets -1, the second -2.
    return -k;
}

TParticleFunction* TLuaParticleSystem::GetCustomNode(int k) const
{
    if (k < 1 || k > static_cast<int>(mCustomNodes.size()))
        return nullptr;
    return mCustomNodes[static_cast<size_t>(k - 1)];
}

void TLuaParticleSystem::PushHandle(lua_State* L, int offset, int dimension)
{
    const TParticleMemberHandle handle{offset, dimension};
    lua_pushboxedpointer(L, reinterpret_cast<void*>(handle.Pack()));
    lua_rawgeti(L, LUA_REGISTRYINDEX, mMemberTable);
    lua_setmetatable(L, -2);
}

void TLuaParticleSystem::SetRendererOption1(const TString& name, float value)
{
    const float values[4] = {value, 0.0f, 0.0f, 0.0f};
    mRenderer->SetOption(name, values);
}

int TLuaParticleSystem::SetNumParticles(lua_State* L)
{
    const double count = lua_tonumber(L, 1);
    // A NaN fails both comparisons and is rejected too.
    if (!(count >= 0 && count <= kMaxParticles))
        return luaL_error(L, "SetNumParticles: %f particles (0 to %d are allowed)", count,
                          kMaxParticles);
    // The pool is rebuilt at the new size, so the live particles are gone.
    mCollection.Init(static_cast<int>(count), mFloatsPerParticle);
    return 0;
}

void TLuaParticleSystem::SetTextureName(const TString& name)
{
    const TString path = mFolder + name;
    const int xml = path.Find(".xml");
    // Only an ".xml" whose first occurrence ends the path counts. "fire.xml" is animated, while
    // "a.xml.xml" loads as a plain texture.
    if (xml >= 0 && xml == path.Length() - 4)
        mRenderer->SetTexture(TAnimatedTexture::Get(path, "", ""));
    else
        mRenderer->SetTexture(TTexture::Get(path, 0));
}

bool TLuaParticleSystem::AcceptsCompiling()
{
    if (mLoading)
        return true;
    // Logs once until Load or Reset clears the flag.
    if (!mRefusalLogged) {
        mRefusalLogged = true;
        TraceLog(kLoadTimeOnlyLog, mName.CStr());
    }
    return false;
}

int TLuaParticleSystem::CompileParam(lua_State* L)
{
    if (!AcceptsCompiling())
        return 0;
    return mCompiler.CompileParam(L);
}

int TLuaParticleSystem::Allocate(lua_State* L)
{
    if (!AcceptsCompiling())
        return 0;
    const double dimension = lua_tonumber(L, 1);
    // Rejects 0, 5, 2.5 and NaN.
    if (!(dimension >= 1 && dimension <= 4) || dimension != std::trunc(dimension))
        return luaL_error(L, "Allocate: an attribute has 1 to 4 floats, not %f", dimension);
    const int size = static_cast<int>(dimension);
    // For example, 254 floats already allocated plus a 2-float attribute is an error.
    if (mFloatsPerParticle + size > kMaxFloatsPerParticle)
        return luaL_error(L, "Allocate: a particle has at most %d floats", kMaxFloatsPerParticle);
    const int offset = mFloatsPerParticle;
    mFloatsPerParticle += size;
    mAttributeDimensions.push_back(static_cast<uint8_t>(size));
    // mAttributeAt is zero except at each attribute's first float, which holds its size.
    // Allocate(2) then Allocate(1) gives {2, 0, 1}.
    mAttributeAt.resize(static_cast<size_t>(mFloatsPerParticle), 0);
    mAttributeAt[static_cast<size_t>(offset)] = static_cast<uint8_t>(size);
    // Records of the old size would reach into each other: renew the pool.
    if (mCollection.GetCapacity() > 0)
        mCollection.Init(mCollection.GetCapacity(), mFloatsPerParticle);
    // The new handle is the one result returned to Lua.
    PushHandle(L, offset, size);
    return 1;
}

double TLuaParticleSystem::RandomRange(int lo, int hi)
{
    // Computed in double so hi - lo + 1 cannot overflow int. With lo 1 and hi 6, the span is 6,
    // and a draw of 0.5 gives 1 + 3 = 4.
    const double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    return static_cast<double>(lo) + std::trunc(TParticleRandom::NextReal() * span);
}

float TLuaParticleSystem::RandomFloat()
{
    return TParticleRandom::NextFloat();
}

int TLuaParticleSystem::GetParticleMemberParts(lua_State* L)
{
    if (!lua_isboxedpointer(L, 1))
        return luaL_error(L, "GetParticleMemberParts: not a particle member");
    const TParticleMemberHandle handle =
        TParticleMemberHandle::Unpack(reinterpret_cast<uintptr_t>(lua_touserdata(L, 1)));
    lua_pushnumber(L, handle.offset);
    lua_pushnumber(L, handle.dimension);
    return 2;
}

void TLuaParticleSystem::AccumulateInitStream()
{
    Accumulate(mSpawnStream);
}

void TLuaParticleSystem::AccumulateAnimStream()
{
    Accumulate(mAnimStream);
}

void TLuaParticleSystem::Accumulate(std::vector<TParticleStreamEntry>& stream)
{
    // The pending entries are taken even when the call is refused, so refused entries are dropped
    // rather than left for a later accumulation.
    std::vector<TParticleStreamEntry> pending = mCompiler.TakePending();
    if (AcceptsCompiling())
        std::move(pending.begin(), pending.end(), std::back_inserter(stream));
}
