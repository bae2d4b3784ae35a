#pragma once

// The catching minigame: fruits, leaves and flowers fall at random places across the
// screen; the player moves the gardener (GardenerJade, with her Basket) under them with
// the mouse; the Mentor orders a row of products to catch, and every completed order
// adds the reward per combo to the score, which stops at 50. At the end the score goes
// into the player's incense stock.
//
// Level tables (the activity scripts; a missing table leaves its values, a missing
// number is 0): "CreationInterval" {min, max} in ms, "Probabilities"
// {commandProbability}, "Acceleration" {x, y, z} in pixels per second squared, "Fruits"
// and "Flowers" {MaxVelocity, MinVelocity} ({x, y, z}, pixels per second), "Leaves"
// {MaxAmplitude, MinAmplitude ({x, y, z}, pixels), AngleRotation, AngleIncrement
// ({max, min}, degrees)}. The scripts build the figures with the Lua creators
// "GardenerJade" {VelocityXPercentaje} and "Mentor" {Position, CommandSize,
// CommandPosition} and may call SetRewardPerCombo(n).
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
#include "game/minigames/sandalwood/ProductBag.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"

#include <cstdint>
#include <memory>
#include <vector>

class TLuaTable;

namespace YOLT::SandalwoodMinigame {

class GardenerJade;
class Mentor;

class Sandalwood : public Core::Identified<Core::BaseMiniGame, "Sandalwood">, public SandalwoodWorld
{
public:
    static constexpr const char* kFactoryName = "Sandalwood";
    static constexpr const char* kStatsWindowScript = "wndsandalwoodstats.lua";
    static constexpr float kScoreCap = 50.0f;
    static constexpr int kIncenseCap = 50;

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

    // Adds figure to the main layer and keeps it as the gardener / the mentor.
    void RegisterGardener(std::unique_ptr<GardenerJade> gardener);
    void RegisterMentor(std::unique_ptr<Mentor> mentor);
    void BuildProbabilityTable();
    // The Lua "SetRewardPerCombo" (truncated toward zero).
    void SetRewardPerCombo(double reward);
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
    // One step of the generator and one catch check (what each update of the play does).
    void SpawnProduct();
    void CheckCatch();

    // ---- SandalwoodWorld ----
    std::shared_ptr<TTexture> GetTexture(const TString& name) override;
    std::shared_ptr<TAnimatedTexture> GetAnimatedTexture(const TString& name) override;
    void PlaySound(const TString& name) override;
    TMersenneTwister& GetRandom() override;
    TClock* GetClock() override { return BaseActivity::GetClock(); }
    uint32_t GetTimeMs() const override;
    int32_t GetDisplayHeight() const override;
    TVec3 GetAcceleration() const override { return mAcceleration; }
    void AddEntity(std::unique_ptr<Core::Entity> entity) override;
    void RemoveProduct(TreeProduct* product) override;
    void RegisterBasket(Basket* basket) override { mBasket = basket; }
    void CountMistake() override { ++mMistakes; }
    void CompleteCommand() override;
    void OnNewCommand() override { BuildProbabilityTable(); }
    void StartBurst(const TVec3& position) override;
    bool IsBurstDone() override { return mParticles.IsDone(); }

private:
    struct ProductRanges
    {
        TVec3 fruitMin, fruitMax, flowerMin, flowerMax, leafAmplitudeMin, leafAmplitudeMax;
        float leafRotationMin = 0.0f, leafRotationMax = 0.0f;
        float leafIncrementMin = 0.0f, leafIncrementMax = 0.0f;
    };

    void MakeProduct(const ProductId& id, const TVec3& start);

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
};

} // namespace YOLT::SandalwoodMinigame
