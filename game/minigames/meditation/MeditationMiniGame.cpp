/*
 * Runs the meditation minigame. The constructor publishes three Lua set-up functions and puts the
 * relaxed bar on the top layer. The level script then fills the thought settings, texture lists
 * and catch windows through those functions. Start reads the heroine and the bar's place, logs
 * what the play lacks and preloads the thoughts' bursts. After OnPlayStart stamps the first
 * creation times, each Update purges retired thoughts, asks the spawner for new ones once their
 * time has passed and collects the dead. Relaxation reported through AddRelaxation moves the bar
 * and can end the play early; StoreResult keeps the best count and the bonus.
 */
#include "game/minigames/meditation/MeditationMiniGame.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TClock.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/SpawnParticleSystem.h"
#include "game/core/data/GameUserData.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/core/script/ContentReader.h"
#include "game/core/script/LuaReading.h"
#include "game/core/script/ScriptArguments.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/minigames/meditation/BaseRelaxingThought.h"
#include "game/minigames/meditation/MeditatingJade.h"
#include "game/minigames/meditation/StressingThought.h"
#include "game/minigames/meditation/ThoughtSpawner.h"

#include <algorithm>

namespace YOLT::SpaMeditation {

namespace {

// Returns the table's "specificTextures" as a heap list, or null when there is no table or the key
// does not read as a string array. The caller keeps the list in a member and hands the spawner
// only its raw pointer.
std::unique_ptr<std::vector<TString>> ReadTextures(const Core::ContentReader& table)
{
    std::optional<std::vector<TString>> list =
        table.HasTable() ? Core::ReadLuaStringArray("specificTextures", table.GetTable())
                         : std::nullopt;
    if (!list)
        return nullptr;
    return std::make_unique<std::vector<TString>>(std::move(*list));
}

} // namespace

MeditationMiniGame::MeditationMiniGame()
    : mSpawner(std::make_unique<ThoughtSpawner>(*this, kBottomMargin))
{
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, GetLifeline())
        .Add<&MeditationMiniGame::CreateRelaxingThoughts>("CreateRelaxingThoughts")
        .Add<&MeditationMiniGame::CreateStressingThoughts>("CreateStressingThoughts")
        .Add<&MeditationMiniGame::ReadIntervals>("ReadIntervals");
    auto bar =
        std::make_unique<Core::ProgressBar>(kBarBase, Core::ProgressBar::FillDirection::BottomUp);
    // The raw pointer is taken before the move, because the bar itself is gone from this scope
    // once AddToTopLayer takes it.
    mRelaxedBar = bar.get();
    AddToTopLayer(std::move(bar));
}

MeditationMiniGame::~MeditationMiniGame()
{
    // The thoughts' and the heroine's effects go before the pieces that own them.
    ClearParticleSystems();
}

std::unique_ptr<Core::BaseActivity> MeditationMiniGame::Create()
{
    return std::make_unique<MeditationMiniGame>();
}

// Example: a creationInterval of 5 with NextReal() giving 0.73 yields int(3.65) = 3, plus 1, so 4
// s and the result is 4000. An interval of 0 or less is raised to 1 and returns 1000 without
// drawing.
uint32_t MeditationMiniGame::FirstCreationInterval(int32_t creationInterval,
                                                   TMersenneTwister& random)
{
    const int32_t seconds = std::max(creationInterval, 1);
    if (seconds == 1)
        return 1000;
    return static_cast<uint32_t>(static_cast<int32_t>(random.NextReal() * seconds) + 1) * 1000u;
}

// Draws a whole number of seconds with NextIntInRange(1, seconds); for a creationInterval of 3 a
// draw of 2 returns 2000. A value below 2 skips the draw and gives 1000.
uint32_t MeditationMiniGame::NextCreationInterval(int32_t creationInterval,
                                                  TMersenneTwister& random)
{
    const int32_t seconds = std::max(creationInterval, 1);
    if (seconds == 1)
        return 1000;
    return static_cast<uint32_t>(random.NextIntInRange(1, seconds)) * 1000u;
}

// A negative sub-level awards nothing. A sub-level past the record's last index is clamped to
// kMeditationSublevelCount - 1 before the record is asked for the bonus.
void MeditationMiniGame::AwardRelaxBonus(Core::GameUserData& record, int32_t subLevel)
{
    if (subLevel < 0)
        return;
    record.AwardMeditationBonus(
        std::min(subLevel, static_cast<int32_t>(Core::GameUserData::kMeditationSublevelCount - 1)));
}

// Runs after the base class's read, so the bar's maximum is the minimum score as that read left
// it; the bar starts empty.
void MeditationMiniGame::ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                                        int32_t subLevel)
{
    BaseMiniGame::ReadProperties(activityTable, subLevelTable, subLevel);
    mRelaxedBar->SetMin(0.0f);
    mRelaxedBar->SetMax(GetScore().GetMinimumScore());
    mRelaxedBar->SetValue(0.0f);
}

// Each number falls back to 0 except scale, which falls back to 1; a missing string reads empty.
ThoughtParams MeditationMiniGame::ReadRelaxingParams(const Core::ContentReader& reader)
{
    ThoughtParams params;
    params.extraCount = reader.Integer("extraCount", 0, kExtraCountRange);
    params.extraOffset = reader.Float("extraOffset", 0, kDistanceRange);
    params.wanderRadius = reader.Float("wanderRadius", 0, kDistanceRange);
    params.toughness = reader.Integer("toughness", 0, kToughnessRange);
    params.speed = reader.Float("speed", 0, kSpeedRange);
    params.rotSpeed = reader.Float("rotSpeed", 0, kSpinRange);
    params.collisionRadius = reader.Float("collisionRadius", 0, kDistanceRange);
    params.dyingOldAgeTime = reader.Float("dyingOldAgeTime", 0, kTimeRange);
    params.age = reader.Float("age", 0, kTimeRange);
    params.fallDistance = reader.Float("fallDistance", 0, kDistanceRange);
    params.penalty = reader.Float("penalty", 0, kPenaltyRange);
    params.texture = reader.String("texture");
    params.clickedSound = reader.String("clickedSound");
    params.deadSound = reader.String("deadSound");
    params.scale = reader.Float("scale", 1.0, kScaleRange);
    params.clickedParticleSystem = reader.String("clickedParticleSystem");
    return params;
}

StressingThoughtParams MeditationMiniGame::ReadStressingParams(const Core::ContentReader& reader)
{
    StressingThoughtParams params;
    params.extraCount = reader.Integer("extraCount", 0, kExtraCountRange);
    params.vision = reader.Float("vision", 0, kDistanceRange);
    params.minWaitingTime = reader.Integer("minWaitingTime", 0, kTimeRange);
    params.maxWaitingTime = reader.Integer("maxWaitingTime", 0, kTimeRange);
    params.eatingTime = reader.Float("eatingTime", 0, kTimeRange);
    params.toughness = reader.Integer("toughness", 0, kToughnessRange);
    params.speed = reader.Float("speed", 0, kSpeedRange);
    params.rotSpeed = reader.Float("rotSpeed", 0, kSpinRange);
    params.radius = reader.Float("radius", 0, kDistanceRange);
    params.texture = reader.String("texture");
    params.clickedSound = reader.String("clickedSound");
    params.deadSound = reader.String("deadSound");
    params.scale = reader.Float("scale", 1.0, kScaleRange);
    params.clickedParticleSystem = reader.String("clickedParticleSystem");
    return params;
}

int32_t MeditationMiniGame::ReadThoughtCount(const Core::ScriptArguments& arguments,
                                             const Core::ContentReader& reader,
                                             const char* function, bool madeBefore)
{
    // A count out of range is said here once, with what the call keeps.
    const int32_t count =
        reader.Fits("count", kCountRange) ? reader.Integer("count", 0, kCountRange) : 0;
    // Covers a missing, zero or out-of-range count alike, since all of them read as 0; madeBefore
    // only picks which tail the log line gets.
    if (count < 1)
        TraceLog(kNoThoughtsLog, arguments.GetWhere().CStr(), function,
                 madeBefore ? "the thoughts of the call before are kept" : "none are made");
    return count;
}

// Nothing is changed until the count passes, so a rejected call leaves every setting of an earlier
// call in place. The first interval is drawn here, so OnPlayStart can use it directly. Returns 0
// because the Lua function returns no values.
int MeditationMiniGame::CreateRelaxingThoughts(lua_State* L)
{
    const Core::ScriptArguments arguments(L, "CreateRelaxingThoughts", GetScriptBase());
    const Core::ContentReader reader = arguments.Table(1);
    const int32_t count = reader.HasTable()
                              ? ReadThoughtCount(arguments, reader, "CreateRelaxingThoughts",
                                                 mSpawner->GetRelaxingCap() > 0)
                              : 0;
    if (count < 1)
        return 0;
    mRelaxingCreationInterval = reader.Integer("creationInterval", 0, kCreationIntervalRange);
    mRelaxingInterval = FirstCreationInterval(mRelaxingCreationInterval, GetRandom());
    mRelaxingParams = ReadRelaxingParams(reader);
    // Replacing the list frees the previous one, so the spawner has to be given the new pointer in
    // the very next step.
    mRelaxingTextures = ReadTextures(reader);
    mSpawner->SetRelaxingTextures(mRelaxingTextures.get());
    mSpawner->SetRelaxingCap(count);
    return 0;
}

// An earlier success is tracked by mStressingMade rather than by the spawner's cap. The flag is
// set only at the end, after a count of at least 1, and CheckPlay reads it.
int MeditationMiniGame::CreateStressingThoughts(lua_State* L)
{
    const Core::ScriptArguments arguments(L, "CreateStressingThoughts", GetScriptBase());
    const Core::ContentReader reader = arguments.Table(1);
    const int32_t count =
        reader.HasTable()
            ? ReadThoughtCount(arguments, reader, "CreateStressingThoughts", mStressingMade)
            : 0;
    if (count < 1)
        return 0;
    mStressingCreationInterval = reader.Integer("creationInterval", 0, kCreationIntervalRange);
    mStressingInterval = FirstCreationInterval(mStressingCreationInterval, GetRandom());
    mStressingParams = ReadStressingParams(reader);
    mStressingTextures = ReadTextures(reader);
    mSpawner->SetStressingTextures(mStressingTextures.get());
    mSpawner->SetStressingCap(count);
    mSpawner->GetBirthArea().SetAppearFromBorders(reader.Bool("appearFromBorders"));
    mStressingMade = true;
    return 0;
}

int MeditationMiniGame::ReadIntervals(lua_State* L)
{
    const Core::ContentReader reader =
        Core::ScriptArguments(L, "ReadIntervals", GetScriptBase()).Table(1);
    // A call without a table leaves the catch windows as any earlier call set them.
    if (reader.HasTable())
        mCatchIntervals.ReadIntervals(reader);
    return 0;
}

// PrepareEffects comes last because it reads the click effects named by the thought settings that
// the script's set-up calls filled. The method always reports success.
bool MeditationMiniGame::Start()
{
    BaseMiniGame::Start();
    ReadJadeAndBar();
    PrepareEffects();
    return true;
}

void MeditationMiniGame::PrepareEffects()
{
    const TString none;
    // The relaxing death burst takes an empty prelude; the stressing one takes its texture line.
    mEffects.Prepare(BaseRelaxingThought::kDyingEffect, none, kPreparedBursts);
    mEffects.Prepare(StressingThought::kDyingEffect, StressingThought::kDyingTextureLine,
                     kPreparedBursts);
    // A missing file is logged when a thought first asks for it.
    for (const TString& click :
         {mRelaxingParams.clickedParticleSystem, mStressingParams.clickedParticleSystem}) {
        // Empty names are skipped, and so are names whose file does not exist.
        if (click.Length() != 0 && FileExists(click))
            mEffects.Prepare(click, none, kPreparedBursts);
    }
}

void MeditationMiniGame::ReadJadeAndBar()
{
    ReadJade();
    // Without a "bar" table the bar keeps its place; x and y fall back to 0 when missing.
    if (const Core::ContentReader bar =
            Core::ContentReader::Global(Core::WindowScript::GetState(), "bar", GetScriptBase());
        bar.HasTable())
        mRelaxedBar->SetPosition(TVec3(bar.Float("x", 0, Core::kPlaceRange),
                                       bar.Float("y", 0, Core::kPlaceRange), 0.0f));
    mTargetSound = GetSound(kTargetSound);
    // Comes after ReadJade, so the heroine check sees the outcome of this Start.
    CheckPlay();
}

void MeditationMiniGame::CheckPlay()
{
    // Each is logged; the clock still runs the play to its results.
    const char* base = GetScriptBase().CStr();
    // The three checks are independent; each missing piece gives its own line.
    if (mJade == nullptr)
        TraceLog(kPlayLacksLog, base, "no \"jade\" table", "the heroine is left out");
    if (!mStressingMade)
        TraceLog(kPlayLacksLog, base, "no stressing thoughts (CreateStressingThoughts)",
                 "nothing can be caught");
    if (!mCatchIntervals.IsRead())
        TraceLog(kPlayLacksLog, base, "no catch windows (ReadIntervals)", "a catch raises nothing");
}

MeditatingJade::Settings MeditationMiniGame::ReadJadeSettings(const Core::ContentReader& jade)
{
    MeditatingJade::Settings settings;
    settings.texture = jade.String("texture");
    settings.radius = jade.Float("radius", 0, kDistanceRange);
    settings.maxHeight = jade.Float("maxHeight", 0, kDistanceRange);
    settings.initialHeight = jade.Float("initialHeight", 0, kDistanceRange);
    settings.happyHeight = jade.Float("happyHeight", 0, kDistanceRange);
    settings.dustHeight = jade.Float("dustHeight", 0, kDistanceRange);
    settings.speed = jade.Float("speed", 0, kSpeedRange);
    settings.gravity = jade.Float("gravity", 0, kGravityRange);
    settings.maxSwingingAngle = jade.Float("maxSwingingAngle", 0, kSwingRange);
    settings.swingingSpeed = jade.Float("swingingSpeed", 0, kSpinRange);
    return settings;
}

void MeditationMiniGame::ReadJade()
{
    const Core::ContentReader jade =
        Core::ContentReader::Global(Core::WindowScript::GetState(), "jade", GetScriptBase());
    // A second Start finds the heroine already made and leaves her as she is, so the main layer
    // never holds two.
    if (!jade.HasTable() || mJade != nullptr)
        return;
    auto heroine = std::make_unique<MeditatingJade>(*this, ReadJadeSettings(jade));
    // The shadow is set while the heroine is still owned here, before AddEntity takes her; the
    // shadow's initial scale falls back to 1.
    heroine->SetShadow(jade.String("shadowTexture"),
                       TVec3(jade.Float("shadowPosX", 0, Core::kPlaceRange),
                             jade.Float("shadowPosY", 0, Core::kPlaceRange), 0.0f),
                       jade.Float("shadowInitialScale", 1.0, kScaleRange),
                       jade.Float("shadowMinScale", 0, kScaleRange),
                       jade.Float("shadowScaleRate", 0, kScaleRange));
    mJade = heroine.get();
    AddEntity(std::move(heroine));
}

void MeditationMiniGame::OnPlayStart()
{
    // Both first creation times are relative to the moment the play starts, using the intervals
    // drawn at set-up or by ResetGame.
    const uint32_t now = GetTimeMs();
    mNextRelaxingTime = now + mRelaxingInterval;
    mNextStressingTime = now + mStressingInterval;
    mPlaying = true;
}

void MeditationMiniGame::Update()
{
    // The thoughts retired by the last update were drawn once more; now they go, with their
    // effects' script states (a long play would otherwise keep every thought it made).
    DeleteRemovedEntities();
    mSpawner->ForgetRetired();
    BaseMiniGame::Update();
    if (!mPlaying)
        return;
    const uint32_t now = GetTimeMs();
    // A thought is made only once now is strictly past its time. If the spawner declines, the time
    // is not moved, so it retries on every update until it succeeds. Example: with the next time
    // at 10000 and a success at 10016 drawing 2000, the next time becomes 12016.
    if (now > mNextRelaxingTime && mSpawner->AddRelaxingThought(mRelaxingParams)) {
        mRelaxingInterval = NextCreationInterval(mRelaxingCreationInterval, GetRandom());
        mNextRelaxingTime = now + mRelaxingInterval;
    }
    if (now > mNextStressingTime && mSpawner->AddStressingThought(mStressingParams, false)) {
        mStressingInterval = NextCreationInterval(mStressingCreationInterval, GetRandom());
        mNextStressingTime = now + mStressingInterval;
    }
    // Dead thoughts are collected after this update's spawns; DeleteRemovedEntities at the start
    // of the next update frees them.
    mSpawner->CollectDead();
}

void MeditationMiniGame::AddRelaxation(float delta)
{
    mRelaxedLevel.Add(delta);
    UpdateRelaxedBar();
}

void MeditationMiniGame::UpdateRelaxedBar()
{
    mRelaxedBar->SetValue(mRelaxedLevel.Get());
    // The rest runs only when ReachTarget reports the minimum score reached. mTargetSounds is
    // counted even when no target sound was loaded.
    if (!mRelaxedLevel.ReachTarget(GetScore().GetMinimumScore()))
        return;
    ++mTargetSounds;
    if (mTargetSound)
        mTargetSound->Play(false);
    EndPlayEarly();
}

void MeditationMiniGame::CountCatch()
{
    // The score counts catches, one point each, separately from the relaxed level.
    GetScore().Add(1.0f);
}

void MeditationMiniGame::ResetGame()
{
    if (mJade != nullptr)
        mJade->Reset();
    mRelaxedLevel.Reset();
    mRelaxedBar->SetValue(0.0f);
    mSpawner->Reset();
    // Fresh first intervals are drawn so the next play's first creations are timed anew; creation
    // stays off until OnPlayStart sets mPlaying.
    mRelaxingInterval = FirstCreationInterval(mRelaxingCreationInterval, GetRandom());
    mStressingInterval = FirstCreationInterval(mStressingCreationInterval, GetRandom());
    mPlaying = false;
}

void MeditationMiniGame::StoreResult(int32_t rank, float& value)
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    Core::ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    // Without a game or an activity manager nothing is stored or saved, but the thoughts are still
    // hidden and the play still stops.
    if (game != nullptr && manager != nullptr) {
        const float score = GetScore().GetScore();
        Core::GameUserData& record = game->GetUserData();
        // value receives whatever KeepMiniGameBest returns for this rank and score.
        value = record.KeepMiniGameBest(manager->FindMiniGame(kFactoryName), rank, score);
        // The bonus depends on the relaxed level at the end, not on the catch count in the score.
        if (mRelaxedLevel.Get() >= GetScore().GetMinimumScore())
            AwardRelaxBonus(record, GetSubLevel());
        record.Save();
    }
    mSpawner->HideAll();
    mPlaying = false;
}

// ---- MeditationWorld ----

int32_t MeditationMiniGame::GetScreenOffset() const
{
    return Core::ScreenTransform::Instance().GetOffset();
}

void MeditationMiniGame::SpawnParticles(TLuaParticleSystem* system, const TString& effectFile,
                                        bool reset, const TVec3& position)
{
    Core::SpawnParticleSystem(system, effectFile, reset, position);
}

void MeditationMiniGame::RemoveParticles(const TLuaParticleSystem* system)
{
    BaseActivity::RemoveParticles(system);
}

std::unique_ptr<TLuaParticleSystem> MeditationMiniGame::StartEffect(const TString& effectFile,
                                                                    const TString& prelude,
                                                                    const TVec3& position)
{
    // A missing file still gets a system, already marked done, so callers always receive a
    // non-null one that EndEffect can take back.
    if (!Core::HasEffectFile(effectFile)) {
        auto none = std::make_unique<TLuaParticleSystem>();
        none->Done();
        return none;
    }
    std::unique_ptr<TLuaParticleSystem> system = mEffects.Take(effectFile, prelude);
    // Only a running burst is shown at position, and gActive is set true in its script when it has
    // one.
    if (!system->IsDone()) {
        AddForegroundParticles(system.get(), position);
        if (TScript* script = system->GetScript())
            script->SetGlobalBool("gActive", true);
    }
    return system;
}

// A null system is ignored. Any other is taken off the activity before the pool gets it back, so a
// reused burst is never listed twice.
void MeditationMiniGame::EndEffect(std::unique_ptr<TLuaParticleSystem> system)
{
    if (!system)
        return;
    BaseActivity::RemoveParticles(system.get());
    mEffects.Give(std::move(system));
}

} // namespace YOLT::SpaMeditation
