#include "game/minigames/meditation/MeditationMiniGame.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/TClock.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/SpawnParticleSystem.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/entity/MovableEntity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/core/script/LuaReading.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/minigames/meditation/MeditatingJade.h"
#include "game/minigames/meditation/ThoughtSpawner.h"

#include <algorithm>

namespace YOLT::SpaMeditation {

namespace {

float Number(TLuaTable* table, const char* key, double fallback = 0.0)
{
    return table != nullptr ? static_cast<float>(table->GetNumber(key, fallback))
                            : static_cast<float>(fallback);
}

int32_t Integer(TLuaTable* table, const char* key)
{
    return table != nullptr ? LuaBinding::ToInteger<int32_t>(table->GetNumber(key)) : 0;
}

TString Text(TLuaTable* table, const char* key)
{
    return table != nullptr ? table->GetString(key) : TString();
}

std::unique_ptr<std::vector<TString>> ReadTextures(TLuaTable* table)
{
    std::optional<std::vector<TString>> list =
        table != nullptr ? Core::ReadLuaStringArray("specificTextures", table) : std::nullopt;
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

uint32_t MeditationMiniGame::FirstCreationInterval(int32_t creationInterval,
                                                   TMersenneTwister& random)
{
    const int32_t seconds = std::max(creationInterval, 1);
    if (seconds == 1)
        return 1000;
    return static_cast<uint32_t>(static_cast<int32_t>(random.NextReal() * seconds) + 1) * 1000u;
}

uint32_t MeditationMiniGame::NextCreationInterval(int32_t creationInterval,
                                                  TMersenneTwister& random)
{
    const int32_t seconds = std::max(creationInterval, 1);
    if (seconds == 1)
        return 1000;
    return static_cast<uint32_t>(random.NextIntInRange(1, seconds)) * 1000u;
}

void MeditationMiniGame::AwardRelaxBonus(Core::GameUserData& record, int32_t subLevel)
{
    if (subLevel < 0)
        return;
    record.AwardMeditationBonus(
        std::min(subLevel, static_cast<int32_t>(Core::GameUserData::kMeditationSublevelCount - 1)));
}

void MeditationMiniGame::ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                                        int32_t subLevel)
{
    BaseMiniGame::ReadProperties(activityTable, subLevelTable, subLevel);
    mRelaxedBar->SetMin(0.0f);
    mRelaxedBar->SetMax(GetScore().GetMinimumScore());
    mRelaxedBar->SetValue(0.0f);
}

void MeditationMiniGame::CreateRelaxingThoughts(TLuaTable* table)
{
    mRelaxingCreationInterval = Integer(table, "creationInterval");
    mRelaxingInterval = FirstCreationInterval(mRelaxingCreationInterval, GetRandom());
    ThoughtParams& params = mRelaxingParams;
    params.extraCount = Integer(table, "extraCount");
    params.extraOffset = Number(table, "extraOffset");
    params.wanderRadius = Number(table, "wanderRadius");
    params.toughness = Integer(table, "toughness");
    params.speed = Number(table, "speed");
    params.rotSpeed = Number(table, "rotSpeed");
    params.collisionRadius = Number(table, "collisionRadius");
    params.dyingOldAgeTime = Number(table, "dyingOldAgeTime");
    params.age = Number(table, "age");
    params.fallDistance = Number(table, "fallDistance");
    params.penalty = Number(table, "penalty");
    params.texture = Text(table, "texture");
    mRelaxingTextures = ReadTextures(table);
    mSpawner->SetRelaxingTextures(mRelaxingTextures.get());
    params.clickedSound = Text(table, "clickedSound");
    params.deadSound = Text(table, "deadSound");
    mSpawner->SetRelaxingCap(Integer(table, "count"));
    params.scale = Number(table, "scale", 1.0);
    params.clickedParticleSystem = Text(table, "clickedParticleSystem");
}

void MeditationMiniGame::CreateStressingThoughts(TLuaTable* table)
{
    mStressingCreationInterval = Integer(table, "creationInterval");
    mStressingInterval = FirstCreationInterval(mStressingCreationInterval, GetRandom());
    StressingThoughtParams& params = mStressingParams;
    params.extraCount = Integer(table, "extraCount");
    params.vision = Number(table, "vision");
    params.minWaitingTime = Integer(table, "minWaitingTime");
    params.maxWaitingTime = Integer(table, "maxWaitingTime");
    params.eatingTime = Number(table, "eatingTime");
    params.toughness = Integer(table, "toughness");
    params.speed = Number(table, "speed");
    params.rotSpeed = Number(table, "rotSpeed");
    params.radius = Number(table, "radius");
    params.texture = Text(table, "texture");
    mStressingTextures = ReadTextures(table);
    mSpawner->SetStressingTextures(mStressingTextures.get());
    mSpawner->SetStressingCap(Integer(table, "count"));
    params.clickedSound = Text(table, "clickedSound");
    params.deadSound = Text(table, "deadSound");
    params.scale = Number(table, "scale", 1.0);
    params.clickedParticleSystem = Text(table, "clickedParticleSystem");
    mSpawner->GetBirthArea().SetAppearFromBorders(table != nullptr &&
                                                  table->GetBool("appearFromBorders"));
}

void MeditationMiniGame::ReadIntervals(TLuaTable* table)
{
    mCatchIntervals.ReadIntervals(table);
}

bool MeditationMiniGame::Start()
{
    BaseMiniGame::Start();
    ReadJadeAndBar();
    return true;
}

void MeditationMiniGame::ReadJadeAndBar()
{
    ReadJade();
    TScript* script = Core::WindowScript::Get();
    if (script != nullptr) {
        if (std::unique_ptr<TLuaTable> bar = script->GetGlobalTable("bar"))
            mRelaxedBar->SetPosition(TVec3(Number(bar.get(), "x"), Number(bar.get(), "y"), 0.0f));
    }
    mTargetSound = GetSound(kTargetSound);
}

void MeditationMiniGame::ReadJade()
{
    TScript* script = Core::WindowScript::Get();
    std::unique_ptr<TLuaTable> table = script != nullptr ? script->GetGlobalTable("jade") : nullptr;
    if (!table || mJade != nullptr)
        return;
    TLuaTable* jade = table.get();
    MeditatingJade::Settings settings;
    settings.texture = Text(jade, "texture");
    settings.radius = Number(jade, "radius");
    settings.maxHeight = Number(jade, "maxHeight");
    settings.initialHeight = Number(jade, "initialHeight");
    settings.happyHeight = Number(jade, "happyHeight");
    settings.dustHeight = Number(jade, "dustHeight");
    settings.speed = Number(jade, "speed");
    settings.gravity = Number(jade, "gravity");
    settings.maxSwingingAngle = Number(jade, "maxSwingingAngle");
    settings.swingingSpeed = Number(jade, "swingingSpeed");
    auto heroine = std::make_unique<MeditatingJade>(*this, settings);
    heroine->SetShadow(Text(jade, "shadowTexture"),
                       TVec3(Number(jade, "shadowPosX"), Number(jade, "shadowPosY"), 0.0f),
                       Number(jade, "shadowInitialScale", 1.0), Number(jade, "shadowMinScale"),
                       Number(jade, "shadowScaleRate"));
    mJade = heroine.get();
    AddEntity(std::move(heroine));
}

void MeditationMiniGame::OnPlayStart()
{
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
    if (now > mNextRelaxingTime && mSpawner->AddRelaxingThought(mRelaxingParams)) {
        mRelaxingInterval = NextCreationInterval(mRelaxingCreationInterval, GetRandom());
        mNextRelaxingTime = now + mRelaxingInterval;
    }
    if (now > mNextStressingTime && mSpawner->AddStressingThought(mStressingParams, false)) {
        mStressingInterval = NextCreationInterval(mStressingCreationInterval, GetRandom());
        mNextStressingTime = now + mStressingInterval;
    }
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
    if (!mRelaxedLevel.ReachTarget(GetScore().GetMinimumScore()))
        return;
    ++mTargetSounds;
    if (mTargetSound)
        mTargetSound->Play(false);
    EndPlayEarly();
}

void MeditationMiniGame::CountCatch()
{
    GetScore().Add(1.0f);
}

void MeditationMiniGame::ResetGame()
{
    if (mJade != nullptr)
        mJade->Reset();
    mRelaxedLevel.Reset();
    mRelaxedBar->SetValue(0.0f);
    mSpawner->Reset();
    mRelaxingInterval = FirstCreationInterval(mRelaxingCreationInterval, GetRandom());
    mStressingInterval = FirstCreationInterval(mStressingCreationInterval, GetRandom());
    mPlaying = false;
}

void MeditationMiniGame::StoreResult(int32_t rank, float& value)
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    Core::ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    if (game != nullptr && manager != nullptr) {
        const float score = GetScore().GetScore();
        const size_t index = manager->FindMiniGameIndex(kFactoryName);
        Core::GameUserData& record = game->GetUserData();
        if (index < static_cast<size_t>(Core::GameUserData::kMiniGameCount)) {
            value = record.GetMiniGameBest(static_cast<int>(index));
            if ((rank == 2 || rank == 3) && value < score)
                record.SetMiniGameBest(static_cast<int>(index), score);
        }
        if (mRelaxedLevel.Get() >= GetScore().GetMinimumScore())
            AwardRelaxBonus(record, GetSubLevel());
        Core::UserManager::Instance().SaveUserData(record);
    }
    mSpawner->HideAll();
    mPlaying = false;
}

// ---- MeditationWorld ----

std::shared_ptr<TTexture> MeditationMiniGame::GetTexture(const TString& name)
{
    return BaseActivity::GetTexture(name);
}

std::shared_ptr<TAnimatedTexture> MeditationMiniGame::GetAnimatedTexture(const TString& name)
{
    return BaseActivity::GetAnimatedTexture(name);
}

std::shared_ptr<TSound> MeditationMiniGame::GetSound(const TString& name)
{
    return BaseActivity::GetSound(name);
}

void MeditationMiniGame::PlaySound(const TString& name)
{
    if (name.Length() == 0)
        return;
    if (std::shared_ptr<TSound> sound = BaseActivity::GetSound(name))
        sound->Play(false);
}

TString MeditationMiniGame::GetText(const char* key)
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->GetStringTable().GetString(key) : TString(key);
}

TMersenneTwister& MeditationMiniGame::GetRandom()
{
    return Core::BaseGame::Instance()->GetRandom();
}

uint32_t MeditationMiniGame::GetTimeMs() const
{
    return Core::MovableEntity::ReadClock();
}

int32_t MeditationMiniGame::GetScreenOffset() const
{
    return Core::ScreenTransform::Instance().GetOffset();
}

void MeditationMiniGame::AddEntity(std::unique_ptr<Core::Entity> entity)
{
    BaseActivity::AddEntity(std::move(entity));
}

void MeditationMiniGame::RemoveEntity(Core::Entity* entity)
{
    BaseActivity::RemoveEntity(entity);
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

} // namespace YOLT::SpaMeditation
