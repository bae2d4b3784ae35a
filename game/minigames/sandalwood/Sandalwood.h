#pragma once

// The catching minigame: fruits, leaves and flowers fall at random places across the
// screen; the player moves the gardener (GardenerJade, with her Basket) under them with
// the mouse; the Mentor orders a row of products to catch, and every completed order
// adds the reward per combo to the score, which stops at 50. At the end the score goes
// into the player's incense stock.
//
// Level tables (the activity scripts; a missing table leaves its values, a missing
// number is 0; each number is checked against its range below, ContentReader.h):
// "CreationInterval" {min, max} in ms, "Probabilities"
// {commandProbability}, "Acceleration" {x, y, z} in pixels per second squared, "Fruits"
// and "Flowers" {MaxVelocity, MinVelocity} ({x, y, z}, pixels per second), "Leaves"
// {MaxAmplitude, MinAmplitude ({x, y, z}, pixels), AngleRotation, AngleIncrement
// ({max, min}, degrees)}. The scripts build the figures with the Lua creators
// "GardenerJade" {VelocityXPercentaje} and "Mentor" {Position, CommandSize,
// CommandPosition} and may call SetRewardPerCombo(n). A play without a gardener or a
// mentor is logged and runs its clock to the results; at most kMostProducts fall at once.
//
// While the play runs, a product is made each time the creation interval (a random time
// between min and max; a max below min counts as min) has passed, at a random x in the
// middle four fifths of the display, taken from the product bag (ProductBag, refilled
// when empty); at most one product is caught per update, the first in creation order
// that touches the basket, and the mentor judges it. The rank is the catch count's: 3
// at the expert score, 2 at the minimum score, else 0. Main thread only.

#include "engine/foundation/math/TVec3.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/minigames/sandalwood/Mentor.h"
#include "game/minigames/sandalwood/ProductBag.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"

#include <cstdint>
#include <memory>
#include <vector>

class TLuaTable;
struct lua_State;

namespace YOLT::Core {
class ContentReader;
class TextSprite;
namespace Tweening {
class AnimatedTSprite;
class Animator;
} // namespace Tweening
} // namespace YOLT::Core

namespace YOLT::SandalwoodMinigame {

class GardenerJade;

class Sandalwood : public Core::Identified<Core::BaseMiniGame, "Sandalwood">, public SandalwoodWorld
{
public:
    static constexpr const char* kFactoryName = "Sandalwood";
    static constexpr const char* kStatsWindowScript = "wndsandalwoodstats.lua";
    static constexpr float kScoreCap = 50.0f;
    static constexpr int kIncenseCap = 50;
    // The score text's animation and lettering ("Score", "ScoreFont" in Mentor::kAnimations)
    // and what it shows when an order pays (the points it added).
    static constexpr const char* kScoreTextTable = "Score";
    static constexpr const char* kScoreGainFormat = "+%d";
    static constexpr const char* kStatsTitle = "sandalwood_stats_title";
    // The level tables' values (ms; pixels a second and a second squared; pixels;
    // degrees; the share of the way the gardener covers an update; points an order).
    static constexpr Core::NumberRange kIntervalRange{0.0, 60000.0};
    static constexpr Core::NumberRange kVelocityRange{-2000.0, 2000.0};
    static constexpr Core::NumberRange kAccelerationRange{-5000.0, 5000.0};
    static constexpr Core::NumberRange kAmplitudeRange{-1000.0, 1000.0};
    static constexpr Core::NumberRange kAngleRange{-360.0, 360.0};
    static constexpr Core::NumberRange kFollowRateRange{0.0, 1.0};
    static constexpr Core::NumberRange kRewardRange{0.0, 50.0};
    // Products falling at once; while so many fall, none is made.
    static constexpr size_t kMostProducts = 100;
    // The script base, the figure, what the play lacks.
    static constexpr const char* kMissingFigureLog =
        "ERROR: sandalwood: %s: the scripts make no %s; %s, the clock runs to the results";

    Sandalwood();
    ~Sandalwood() override;

    static std::unique_ptr<Core::BaseActivity> Create();
    // The Sandalwood that runs now, or null.
    static Sandalwood* GetCurrent();
    // The Lua creators.
    static void CreateGardener(TLuaTable* table);
    static void CreateMentor(TLuaTable* table);

    bool Start() override;
    void Update() override;
    bool IsFinished() override;
    void Draw() override;
    void ResetGame() override;
    TString GetStatsWindowScript() const override { return kStatsWindowScript; }
    void StoreResult(int32_t rank, float& value) override;
    int32_t GetResultRank() const override;
    // The results' title key, and a summary of the play in markup: the heading, the
    // completed orders, the mistakes and the points, each label from the string table.
    TString GetStatsTitle() const { return kStatsTitle; }
    TString FillStatsText();

    // Adds figure to the main layer and keeps it as the gardener / the mentor.
    void RegisterGardener(std::unique_ptr<GardenerJade> gardener);
    void RegisterMentor(std::unique_ptr<Mentor> mentor);
    void BuildProbabilityTable();
    // The Lua "SetRewardPerCombo"(n): the reward per combo, truncated toward zero; a
    // missing n, one of another type or one outside kRewardRange keeps the reward
    // (logged with the script's place, ScriptArguments.h).
    int SetRewardPerComboFromScript(lua_State* L);
    // Reads the level tables from the window script.
    void ReadLevelTable();

    int32_t GetCompletedCommands() const { return mCompletedCommands; }
    int32_t GetMistakes() const { return mMistakes; }
    int32_t GetRewardPerCombo() const { return mRewardPerCombo; }
    int32_t GetCatches() const { return mCatches; }
    GardenerJade* GetGardener() const { return mGardener; }
    Basket* GetBasket() const { return mBasket; }
    Mentor* GetMentor() const { return mMentor; }
    const std::vector<TreeProduct*>& GetProducts() const { return mProducts; }
    int32_t GetCreationIntervalMin() const { return mCreationIntervalMin; }
    int32_t GetCreationIntervalMax() const { return mCreationIntervalMax; }
    uint32_t GetNextCreationInterval() const { return mNextCreationInterval; }
    const ProductBag& GetProductBag() const { return mProductBag; }
    // The score text (floats up from the score with the points of each paid order; hidden
    // otherwise) and its animator; null when the animation file has no "Score" table.
    Core::TextSprite* GetScoreText() const { return mScoreText.get(); }
    Core::Tweening::Animator* GetScoreTextAnimator() const { return mScoreTextAnimator.get(); }
    // One step of the generator and one catch check (what each update of the play does).
    void SpawnProduct();
    void CheckCatch();

    // ---- SandalwoodWorld ----
    Core::EntityHost& GetActivity() override { return *this; }
    int32_t GetDisplayHeight() const override;
    TVec3 GetAcceleration() const override { return mAcceleration; }
    void RemoveProduct(TreeProduct* product) override;
    void RegisterBasket(Basket* basket) override { mBasket = basket; }
    void CountMistake() override { ++mMistakes; }
    void CompleteCommand() override;
    void OnNewCommand() override { BuildProbabilityTable(); }
    void StartBurst(const TVec3& position) override;
    bool IsBurstDone() override { return mParticles.IsDone(); }

    struct ProductRanges
    {
        TVec3 fruitMin, fruitMax, flowerMin, flowerMax, leafAmplitudeMin, leafAmplitudeMax;
        float leafRotationMin = 0.0f, leafRotationMax = 0.0f;
        float leafIncrementMin = 0.0f, leafIncrementMax = 0.0f;
    };
    // What the level tables set.
    struct LevelTables
    {
        int32_t creationIntervalMin = 0;
        int32_t creationIntervalMax = 0;
        float commandProbability = 0.0f;
        TVec3 acceleration;
        ProductRanges ranges;
    };
    // The level tables of the script state L into tables (a missing table leaves its
    // values), each number checked; where names the scripts in log lines.
    static void ReadLevelTables(lua_State* L, const TString& where, LevelTables& tables);
    // The Lua "Mentor" table's settings, each number checked.
    static Mentor::Settings ReadMentorSettings(const Core::ContentReader& table);

private:
    void MakeProduct(const ProductId& id, const TVec3& start);
    // Builds the score text at the game window's "txtScore" (the top left without it).
    void CreateScoreText();
    void ShowScoreGain(int32_t points);

    uint32_t mCreationStartMs = 0;
    uint32_t mNextCreationInterval = 0;
    int32_t mCreationIntervalMax = 0;
    int32_t mCreationIntervalMin = 0;
    std::vector<TreeProduct*> mProducts;
    GardenerJade* mGardener = nullptr;
    Basket* mBasket = nullptr;
    Mentor* mMentor = nullptr;
    ProductRanges mRanges;
    TVec3 mAcceleration;
    int32_t mCompletedCommands = 0;
    int32_t mMistakes = 0;
    int32_t mRewardPerCombo = 1;
    int32_t mCatches = 0;
    ProductBag mProductBag;
    float mCommandProbability = 0.0f;
    bool mEndingDone = false;
    TLuaParticleSystem mParticles;
    std::shared_ptr<Core::TextSprite> mScoreText;
    std::unique_ptr<Core::Tweening::AnimatedTSprite> mScoreTextObject;
    std::unique_ptr<Core::Tweening::Animator> mScoreTextAnimator;
};

} // namespace YOLT::SandalwoodMinigame
