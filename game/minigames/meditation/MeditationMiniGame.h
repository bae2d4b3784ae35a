#pragma once

// The thought-catching minigame: the heroine floats in meditation (MeditatingJade) while
// relaxing thoughts appear in clusters and wander, and stressing thoughts appear, chase
// and eat them (the thoughts and their states, ThoughtSpawner). The player clicks
// stressing thoughts: the sooner one is caught after its birth, the more it raises the
// relaxed level (CatchIntervals); clicking a relaxing thought lowers it. A bar shows the
// relaxed level against the sub-level's "minimumScore"; reaching it plays the target
// sound and ends the play at once. The score counts the stressing thoughts caught; the
// results' rank is always 2.
//
// Level script (run by Start; a missing table or key reads 0 or empty, a number outside
// its range below reads the same with a log line, ContentReader.h; a play without the
// heroine, stressing thoughts or catch windows is logged and runs to its results):
//   jade = {texture, radius, maxHeight, initialHeight, happyHeight, dustHeight, speed,
//           gravity, maxSwingingAngle (degrees), swingingSpeed, shadowTexture,
//           shadowPosX, shadowPosY, shadowInitialScale (1), shadowMinScale,
//           shadowScaleRate}
//   bar = {x, y}
//   CreateRelaxingThoughts{count, creationInterval (s), extraCount, extraOffset,
//       wanderRadius, toughness, speed, rotSpeed, collisionRadius, age, dyingOldAgeTime,
//       fallDistance, penalty, texture, specificTextures = {...}, clickedSound,
//       deadSound, scale (1), clickedParticleSystem}
//   CreateStressingThoughts{count, creationInterval, extraCount, vision,
//       minWaitingTime, maxWaitingTime, eatingTime, toughness, speed, rotSpeed, radius,
//       texture, specificTextures, clickedSound, deadSound, scale (1),
//       clickedParticleSystem, appearFromBorders}
//   ReadIntervals{instantCatch = {min s, max s, points, lift}, quickCatch = ...,
//       averageCatch = ..., slowCatch = {min s, points, lift}}
// A call given no table (a name, a number, nothing) changes nothing and is logged.
// A creation interval below 1 s counts as 1 s.
//
// Results: the best catch count is kept in the record's minigame results; reaching the
// target on sub-level s gives the meditation bonus for every sub-level 0..s not rewarded
// yet (a sub-level above the record's last counts as the last); the record is saved.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/graphics/particles/TParticleEffectPool.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/minigames/meditation/CatchIntervals.h"
#include "game/minigames/meditation/MeditatingJade.h"
#include "game/minigames/meditation/MeditationWorld.h"
#include "game/minigames/meditation/RelaxedLevel.h"
#include "game/minigames/meditation/StressingThoughtParams.h"
#include "game/minigames/meditation/ThoughtParams.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TLuaTable;
struct lua_State;
class TSound;

namespace YOLT::Core {
class ContentReader;
class GameUserData;
class ProgressBar;
class ScriptArguments;
} // namespace YOLT::Core

namespace YOLT::SpaMeditation {

class ThoughtSpawner;

class MeditationMiniGame : public Core::BaseMiniGame, public MeditationWorld
{
public:
    static constexpr const char* kFactoryName = "MeditationMiniGame";
    static constexpr const char* kStatsWindowScript = "wndmeditationstats.lua";
    static constexpr const char* kBarBase = "level/meditation/texture/relaxedlevel";
    static constexpr const char* kTargetSound = "audio/sfx/core/core_target.ogg";
    static constexpr const char* kUserDataKey = "userdata";
    static constexpr uint16_t kBottomMargin = 60;
    static constexpr int32_t kResultRank = 2;
    // Bursts of each kind loaded before the play: about as many as run at once on a full
    // screen.
    static constexpr size_t kPreparedBursts = 4;
    // The level script's numbers (ContentReader.h): seconds between creations, thoughts
    // alive, extras of a cluster, pixels, clicks, pixels a second, radians a second,
    // milliseconds, relaxed level a click costs, scales, pixels a second squared, degrees.
    static constexpr Core::NumberRange kCreationIntervalRange{0.0, 60.0};
    static constexpr Core::NumberRange kCountRange{0.0, 50.0};
    static constexpr Core::NumberRange kExtraCountRange{0.0, 10.0};
    static constexpr Core::NumberRange kDistanceRange{0.0, 800.0};
    static constexpr Core::NumberRange kToughnessRange{0.0, 20.0};
    static constexpr Core::NumberRange kSpeedRange{0.0, 2000.0};
    static constexpr Core::NumberRange kSpinRange{-100.0, 100.0};
    static constexpr Core::NumberRange kTimeRange{0.0, 600000.0};
    static constexpr Core::NumberRange kPenaltyRange{0.0, 1000.0};
    static constexpr Core::NumberRange kScaleRange{0.0, 10.0};
    static constexpr Core::NumberRange kGravityRange{0.0, 10000.0};
    static constexpr Core::NumberRange kSwingRange{0.0, 90.0};
    // The call's place, the function, what stays ("the thoughts of the call before are
    // kept" after a call that made some, else "none are made").
    static constexpr const char* kNoThoughtsLog =
        "ERROR: content: %s: %s argument 1 makes no thoughts: its \"count\" is not a number "
        "from 1 to 50; %s";
    // The script base, what the scripts lack, what the play does without it.
    static constexpr const char* kPlayLacksLog =
        "ERROR: meditation: %s: %s; %s, the clock runs to the results";

    MeditationMiniGame();
    ~MeditationMiniGame() override;

    static std::unique_ptr<Core::BaseActivity> Create();

    bool Start() override;
    void Update() override;
    void ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                        int32_t subLevel) override;
    void OnPlayStart() override;
    void ResetGame() override;
    TString GetStatsWindowScript() const override { return kStatsWindowScript; }
    void StoreResult(int32_t rank, float& value) override;
    int32_t GetResultRank() const override { return kResultRank; }

    // The thoughts' and the heroine's settings from their tables, each number checked
    // (the ranges above); where the tables are read is the reader's.
    static ThoughtParams ReadRelaxingParams(const Core::ContentReader& table);
    static StressingThoughtParams ReadStressingParams(const Core::ContentReader& table);
    static MeditatingJade::Settings ReadJadeSettings(const Core::ContentReader& table);

    // The Lua set-up functions, each given its table. An argument that is no table is
    // logged with the script's place (ScriptArguments.h) and the call is left out, so that
    // what an earlier call set stays; so is a thoughts' table that makes none (an empty
    // table, its "count" missing, below 1 or no number), logged as kNoThoughtsLog says.
    int CreateRelaxingThoughts(lua_State* L);
    int CreateStressingThoughts(lua_State* L);
    int ReadIntervals(lua_State* L);
    // The "count" of a thoughts' table of function; below 1 (logged) when it makes none.
    static int32_t ReadThoughtCount(const Core::ScriptArguments& arguments,
                                    const Core::ContentReader& reader, const char* function,
                                    bool madeBefore);

    // The relaxed level shows on the bar; reaching the target plays the target sound and
    // ends the play.
    void UpdateRelaxedBar();

    // A whole number of seconds from 1 to creationInterval (below 1 counts as 1), in ms:
    // the first draw uses a real, later ones an integer range, as the game always has.
    static uint32_t FirstCreationInterval(int32_t creationInterval, TMersenneTwister& random);
    static uint32_t NextCreationInterval(int32_t creationInterval, TMersenneTwister& random);
    // The bonus for reaching the target on subLevel: every meditation sub-level 0..subLevel
    // not rewarded yet gives its step. A subLevel past the record's last counts as the last.
    static void AwardRelaxBonus(Core::GameUserData& record, int32_t subLevel);

    float GetRelaxedLevel() const { return mRelaxedLevel.Get(); }
    bool IsTargetReached() const { return mRelaxedLevel.IsTargetReached(); }
    float GetMinimumScore() { return GetScore().GetMinimumScore(); }
    int32_t GetRelaxingDestroyed() const { return mRelaxingDestroyed; }
    int32_t GetTargetSounds() const { return mTargetSounds; }
    bool IsPlaying() const { return mPlaying; }
    const ThoughtParams& GetRelaxingParams() const { return mRelaxingParams; }
    const StressingThoughtParams& GetStressingParams() const { return mStressingParams; }
    uint32_t GetRelaxingInterval() const { return mRelaxingInterval; }
    uint32_t GetStressingInterval() const { return mStressingInterval; }
    Core::ProgressBar* GetRelaxedBar() const { return mRelaxedBar; }

    // ---- MeditationWorld ----
    Core::EntityHost& GetActivity() override { return *this; }
    int32_t GetScreenOffset() const override;
    void SpawnParticles(TLuaParticleSystem* system, const TString& effectFile, bool reset,
                        const TVec3& position) override;
    void RemoveParticles(const TLuaParticleSystem* system) override;
    std::unique_ptr<TLuaParticleSystem>
    StartEffect(const TString& effectFile, const TString& prelude, const TVec3& position) override;
    void EndEffect(std::unique_ptr<TLuaParticleSystem> system) override;
    MeditatingJade* GetJade() override { return mJade; }
    ThoughtSpawner& GetSpawner() override { return *mSpawner; }
    const CatchIntervals& GetCatchIntervals() const override { return mCatchIntervals; }
    uint16_t GetBottomMargin() const override { return kBottomMargin; }
    void AddRelaxation(float delta) override;
    void CountRelaxingDestroyed() override { ++mRelaxingDestroyed; }
    void CountCatch() override;

private:
    void ReadJadeAndBar();
    void ReadJade();
    // Logs each piece the play lacks (the heroine, stressing thoughts, catch windows).
    void CheckPlay();
    // Loads the thoughts' bursts (deaths and clicks) before the play, kPreparedBursts of
    // each, so that the first thoughts to die or be clicked load nothing either.
    void PrepareEffects();

    MeditatingJade* mJade = nullptr; // owned by the main layer
    // The thoughts' bursts, kept loaded; it outlives the spawner, which gives them back.
    TParticleEffectPool mEffects;
    std::unique_ptr<ThoughtSpawner> mSpawner;
    uint32_t mNextRelaxingTime = 0;
    uint32_t mNextStressingTime = 0;
    ThoughtParams mRelaxingParams;
    StressingThoughtParams mStressingParams;
    uint32_t mRelaxingInterval = 0;
    uint32_t mStressingInterval = 0;
    int32_t mRelaxingCreationInterval = 0;
    int32_t mStressingCreationInterval = 0;
    std::unique_ptr<std::vector<TString>> mRelaxingTextures;
    std::unique_ptr<std::vector<TString>> mStressingTextures;
    int32_t mRelaxingDestroyed = 0;
    Core::ProgressBar* mRelaxedBar = nullptr; // owned by the top layer
    std::shared_ptr<TSound> mTargetSound;
    CatchIntervals mCatchIntervals;
    RelaxedLevel mRelaxedLevel;
    int32_t mTargetSounds = 0;
    bool mPlaying = false;
    bool mStressingMade = false; // CreateStressingThoughts allowed some
};

} // namespace YOLT::SpaMeditation
