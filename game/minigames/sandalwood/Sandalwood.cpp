/*
 * Runs the catching minigame as an activity. Scripts create the gardener and the mentor through
 * CreateGardener and CreateMentor, and Start reads the level's global tables. While time remains,
 * each update spawns a product from the bag after a random interval and checks one catch against
 * the basket, sending the caught product to the mentor as a telegram. The mentor calls back
 * CompleteCommand and StartBurst, and StoreResult adds the score earned to the stored best and the
 * incense stock. mProducts lists the falling products and is kept in step with the entities
 * removed.
 */
#include "game/minigames/sandalwood/Sandalwood.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TClock.h"
#include "engine/graphics/DrawState.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/HudWindow.h"
#include "game/core/activity/SpawnParticleSystem.h"
#include "game/core/ai/Telegram.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/display/DisplaySettings.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "game/core/graphics/TextSprite.h"
#include "game/core/script/ContentReader.h"
#include "game/core/script/ScriptArguments.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/minigames/sandalwood/Basket.h"
#include "game/minigames/sandalwood/Flower.h"
#include "game/minigames/sandalwood/Fruit.h"
#include "game/minigames/sandalwood/GardenerJade.h"
#include "game/minigames/sandalwood/Leaf.h"
#include "game/minigames/sandalwood/Mentor.h"
#include "game/minigames/sandalwood/UniformDraw.h"

#include <algorithm>

namespace YOLT::SandalwoodMinigame {

namespace {

// Missing keys read as 0, limited to range.
TVec3 ReadVector(const Core::ContentReader& table, const char* key, Core::NumberRange range)
{
    const Core::ContentReader vector = table.Sub(key);
    return TVec3(vector.Float("x", 0, range), vector.Float("y", 0, range),
                 vector.Float("z", 0, range));
}

void ReadRange(const Core::ContentReader& table, const char* key, Core::NumberRange range,
               float& min, float& max)
{
    const Core::ContentReader pair = table.Sub(key);
    min = pair.Float("min", 0, range);
    max = pair.Float("max", 0, range);
}

TVec3 Between(const TVec3& min, const TVec3& max, float r)
{
    return TVec3(min.x + (max.x - min.x) * r, min.y + (max.y - min.y) * r,
                 min.z + (max.z - min.z) * r);
}

} // namespace

Sandalwood::Sandalwood()
{
    // SetRewardPerCombo is published to the window script, bound to this activity's lifeline.
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, GetLifeline())
        .Add<&Sandalwood::SetRewardPerComboFromScript>("SetRewardPerCombo");
}

Sandalwood::~Sandalwood()
{
    RemoveParticles(&mParticles);
    mProducts.clear();
}

std::unique_ptr<Core::BaseActivity> Sandalwood::Create()
{
    return std::make_unique<Sandalwood>();
}

Sandalwood* Sandalwood::GetCurrent()
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    Core::ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    // Null without a game or a manager, and when KindCast finds that the current activity is no
    // Sandalwood.
    return manager != nullptr ? KindCast<Sandalwood>(manager->GetCurrentActivity()) : nullptr;
}

void Sandalwood::CreateGardener(TLuaTable* table)
{
    Sandalwood* activity = GetCurrent();
    if (activity == nullptr)
        return;
    const Core::ContentReader reader =
        Core::ScriptArguments::TableOf(table, "GardenerJade", activity->GetScriptBase());
    if (!reader.HasTable())
        return;
    // Read within kFollowRateRange, and 0 when absent.
    const float rate = reader.Float("VelocityXPercentaje", 0, kFollowRateRange);
    activity->RegisterGardener(std::make_unique<GardenerJade>(*activity, rate));
}

void Sandalwood::CreateMentor(TLuaTable* table)
{
    Sandalwood* activity = GetCurrent();
    if (activity == nullptr)
        return;
    const Core::ContentReader reader =
        Core::ScriptArguments::TableOf(table, "Mentor", activity->GetScriptBase());
    if (!reader.HasTable())
        return;
    const Mentor::Settings settings = ReadMentorSettings(reader);
    auto mentor = std::make_unique<Mentor>(*activity, settings);
    // LoadFromTable may place the mentor; a Position table, when given, is applied again after it
    // so that it wins.
    if (table != nullptr)
        mentor->LoadFromTable(*table);
    if (reader.Sub("Position").HasTable())
        mentor->SetPosition(settings.position);
    activity->RegisterMentor(std::move(mentor));
}

void Sandalwood::RegisterGardener(std::unique_ptr<GardenerJade> gardener)
{
    // The raw pointer is taken before ownership moves to the activity's entities; registering a
    // second gardener replaces the pointer, but the first stays an entity.
    mGardener = gardener.get();
    BaseActivity::AddEntity(std::move(gardener));
}

void Sandalwood::RegisterMentor(std::unique_ptr<Mentor> mentor)
{
    mMentor = mentor.get();
    BaseActivity::AddEntity(std::move(mentor));
}

int Sandalwood::SetRewardPerComboFromScript(lua_State* L)
{
    const Core::ScriptArguments arguments(L, "SetRewardPerCombo", GetScriptBase());
    // Argument 1, defaulting to the current reward and limited to kRewardRange; no values are
    // returned to Lua.
    mRewardPerCombo = LuaBinding::ToInteger<int32_t>(
        arguments.Number(1, static_cast<double>(mRewardPerCombo), kRewardRange));
    return 0;
}

bool Sandalwood::Start()
{
    BaseMiniGame::Start();
    // The base start runs first, then the level tables, which also restart the creation clock.
    ReadLevelTable();
    // Without them the clock still runs to the results: nothing is caught or ordered.
    if (mGardener == nullptr)
        TraceLog(kMissingFigureLog, GetScriptBase().CStr(), "GardenerJade",
                 "nothing can be caught");
    if (mMentor == nullptr)
        TraceLog(kMissingFigureLog, GetScriptBase().CStr(), "Mentor", "no order can be completed");
    CreateScoreText();
    return true;
}

void Sandalwood::CreateScoreText()
{
    TVec2 position(0.0f, 0.0f);
    // The gain text stands at the HUD score text's top-left corner, or at 0, 0 when there is none.
    if (const auto* score = KindCast<TText>(Core::FindHudWindow(*this, kScoreText)))
        position = TVec2(static_cast<float>(score->GetRect().left),
                         static_cast<float>(score->GetRect().top));
    Core::LoadTextSpriteFont(mScoreText, mScoreTextObject, mScoreTextAnimator, Mentor::kAnimations,
                             kScoreTextTable, position.x);
    if (mScoreText == nullptr || mScoreTextAnimator == nullptr)
        return;
    mScoreText->SetPosition(position);
    mScoreTextAnimator->RecaptureTarget();
}

void Sandalwood::ShowScoreGain(int32_t points)
{
    // Only gains above 0 are shown; Rewind restarts the animation even while it is playing.
    if (mScoreText == nullptr || mScoreTextAnimator == nullptr || points <= 0)
        return;
    mScoreText->SetText(TString::Printf(kScoreGainFormat, static_cast<int>(points)));
    mScoreTextAnimator->Rewind();
    mScoreTextAnimator->Play();
}

void Sandalwood::ReadLevelTable()
{
    // The current values are copied in first, so a missing global table keeps them.
    LevelTables tables;
    tables.creationIntervalMin = mCreationIntervalMin;
    tables.creationIntervalMax = mCreationIntervalMax;
    tables.commandProbability = mCommandProbability;
    tables.acceleration = mAcceleration;
    tables.ranges = mRanges;
    ReadLevelTables(Core::WindowScript::GetState(), GetScriptBase(), tables);
    mCreationIntervalMin = tables.creationIntervalMin;
    mCreationIntervalMax = tables.creationIntervalMax;
    mCommandProbability = tables.commandProbability;
    mAcceleration = tables.acceleration;
    mRanges = tables.ranges;
    mCreationStartMs = GetTimeMs();
}

void Sandalwood::ReadLevelTables(lua_State* L, const TString& where, LevelTables& tables)
{
    const auto global = [&](const char* name) {
        return Core::ContentReader::Global(L, name, where);
    };
    // Each global table is optional; inside one, a missing key reads as 0, so a CreationInterval
    // without max gives a max of 0.
    if (const Core::ContentReader interval = global("CreationInterval"); interval.HasTable()) {
        tables.creationIntervalMax = interval.Integer("max", 0, kIntervalRange);
        tables.creationIntervalMin = interval.Integer("min", 0, kIntervalRange);
    }
    if (const Core::ContentReader probabilities = global("Probabilities"); probabilities.HasTable())
        tables.commandProbability = probabilities.Float("commandProbability", 0, {0.0, 1.0});
    if (const Core::ContentReader acceleration = global("Acceleration"); acceleration.HasTable())
        tables.acceleration = TVec3(acceleration.Float("x", 0, kAccelerationRange),
                                    acceleration.Float("y", 0, kAccelerationRange),
                                    acceleration.Float("z", 0, kAccelerationRange));
    ProductRanges& ranges = tables.ranges;
    if (const Core::ContentReader flowers = global("Flowers"); flowers.HasTable()) {
        ranges.flowerMax = ReadVector(flowers, "MaxVelocity", kVelocityRange);
        ranges.flowerMin = ReadVector(flowers, "MinVelocity", kVelocityRange);
    }
    if (const Core::ContentReader fruits = global("Fruits"); fruits.HasTable()) {
        ranges.fruitMax = ReadVector(fruits, "MaxVelocity", kVelocityRange);
        ranges.fruitMin = ReadVector(fruits, "MinVelocity", kVelocityRange);
    }
    if (const Core::ContentReader leaves = global("Leaves"); leaves.HasTable()) {
        ranges.leafAmplitudeMax = ReadVector(leaves, "MaxAmplitude", kAmplitudeRange);
        ranges.leafAmplitudeMin = ReadVector(leaves, "MinAmplitude", kAmplitudeRange);
        ReadRange(leaves, "AngleRotation", kAngleRange, ranges.leafRotationMin,
                  ranges.leafRotationMax);
        ReadRange(leaves, "AngleIncrement", kAngleRange, ranges.leafIncrementMin,
                  ranges.leafIncrementMax);
    }
}

Mentor::Settings Sandalwood::ReadMentorSettings(const Core::ContentReader& table)
{
    Mentor::Settings settings;
    settings.position = ReadVector(table, "Position", Core::kPlaceRange);
    const Core::ContentReader sizes = table.Sub("CommandSize");
    // min defaults to 1, within 1 to kMostCommandSize; max defaults to 0, which the Mentor
    // constructor raises to min.
    settings.commandSizeMin = sizes.Integer("min", 1, {1.0, Mentor::kMostCommandSize});
    settings.commandSizeMax = sizes.Integer("max", 0, {0.0, Mentor::kMostCommandSize + 1});
    settings.commandPosition = ReadVector(table, "CommandPosition", Core::kPlaceRange);
    return settings;
}

void Sandalwood::Update()
{
    // Once time is up the gardener is told to idle on every update; the score text ticks either
    // way.
    if (IsPlayStarted()) {
        if (GetRemaining() > 0) {
            SpawnProduct();
            CheckCatch();
        } else if (mGardener != nullptr) {
            mGardener->Idle();
        }
        if (mScoreTextAnimator != nullptr)
            mScoreTextAnimator->Tick();
    }
    BaseMiniGame::Update();
}

void Sandalwood::SpawnProduct()
{
    const uint32_t now = GetTimeMs();
    // A product comes only after strictly more than the interval, and the next interval is drawn
    // even when the cap or an empty bag stops this one. Example: min 500, max 1500 and r1 0.25
    // give 750 ms.
    if (now - mCreationStartMs <= mNextCreationInterval)
        return;
    mCreationStartMs = now;
    TMersenneTwister& random = GetRandom();
    const float r1 = NextUniform(random);
    // A max below the min counts as the min.
    const int32_t spread = std::max(mCreationIntervalMax - mCreationIntervalMin, 0);
    mNextCreationInterval = static_cast<uint32_t>(
        std::max(static_cast<float>(mCreationIntervalMin) + static_cast<float>(spread) * r1, 0.0f));
    const int32_t width = Core::DisplaySettings::Instance().GetWidth();
    // x lies between 10 % and 90 % of the width: a width of 1000 gives a span of 800 and x from
    // 100 to 900.
    const float span = static_cast<float>(width - static_cast<int32_t>(0.2 * width));
    const float x = 0.1f * static_cast<float>(width) + span * NextUniform(random);
    // Products that never fall out of the screen (no speed downward) would pile up.
    if (mProducts.size() >= kMostProducts)
        return;
    // The bag is refilled only from the command showing at that moment, so a later command tilts
    // the odds only from the next refill on.
    if (mProductBag.IsEmpty())
        BuildProbabilityTable();
    ProductId id;
    // Take fails when every draw of the new bag went past the last cell.
    if (!mProductBag.Take(random.NextReal(), id))
        return;
    MakeProduct(id, TVec3(x, 0.0f, 0.0f));
}

void Sandalwood::MakeProduct(const ProductId& id, const TVec3& start)
{
    // One r drives every range of the product, so fast goes with wide and slow with narrow.
    const float r = NextUniform(GetRandom());
    TreeProduct* product = nullptr;
    switch (id.kind) {
    case ProductId::kFruit:
        product = TreeProduct::Launch(std::make_unique<Fruit>(
            *this, id.variant, start, Between(mRanges.fruitMin, mRanges.fruitMax, r)));
        break;
    case ProductId::kFlower:
        product = TreeProduct::Launch(std::make_unique<Flower>(
            *this, id.variant, start, Between(mRanges.flowerMin, mRanges.flowerMax, r)));
        break;
    case ProductId::kLeaf:
        product = TreeProduct::Launch(std::make_unique<Leaf>(
            *this, id.variant, start,
            mRanges.leafRotationMin + (mRanges.leafRotationMax - mRanges.leafRotationMin) * r,
            mRanges.leafIncrementMin + (mRanges.leafIncrementMax - mRanges.leafIncrementMin) * r,
            Between(mRanges.leafAmplitudeMin, mRanges.leafAmplitudeMax, r)));
        break;
    // Kinds 3 to 5 let the interval pass without a product.
    default:
        return;
    }
    mProducts.push_back(product);
}

void Sandalwood::BuildProbabilityTable()
{
    mProductBag.Build(mMentor != nullptr ? mMentor->GetCommandIds() : std::vector<ProductId>(),
                      mCommandProbability, GetRandom());
}

void Sandalwood::CheckCatch()
{
    if (mBasket == nullptr)
        return;
    // At most one catch per update: the first overlapping product in list order.
    for (auto it = mProducts.begin(); it != mProducts.end(); ++it) {
        TreeProduct* product = *it;
        if (!product->Overlaps(*mBasket))
            continue;
        mBasket->OnCatch(*product);
        RemoveEntity(product);
        ++mCatches;
        if (mMentor != nullptr)
            GetDispatcher().DispatchMsg(0, nullptr, mMentor, Mentor::kCatchMessage,
                                        Core::GameValue::Object(product));
        // The product is erased only after the message is sent, and the loop ends at once, so the
        // iterator is not used after the erase.
        mProducts.erase(it);
        return;
    }
}

void Sandalwood::RemoveProduct(TreeProduct* product)
{
    // The product leaves the list and the entities; one not in the list is only removed as an
    // entity.
    mProducts.erase(std::remove(mProducts.begin(), mProducts.end(), product), mProducts.end());
    RemoveEntity(product);
}

bool Sandalwood::IsFinished()
{
    // When time runs out, the first call updates the gardener once more and returns false, which
    // delays the end by one call; after that the base decides. ResetGame clears the flag.
    if (GetRemaining() > 0)
        return false;
    if (!mEndingDone) {
        if (mGardener != nullptr)
            mGardener->Update();
        mEndingDone = true;
        return false;
    }
    return BaseMiniGame::IsFinished();
}

void Sandalwood::Draw()
{
    BaseMiniGame::Draw();
    if (mMentor != nullptr) {
        // The mentor's orders stay in front of everything falling.
        DrawState layer;
        GetMainLayer().GetWorldMatrix(layer);
        mMentor->Draw(layer);
    }
    // The score text is drawn last, with a default draw state.
    if (mScoreText != nullptr)
        mScoreText->Draw(DrawState());
}

void Sandalwood::ResetGame()
{
    // With the bag emptied, the next spawn builds it from the reset mentor's new command.
    mProductBag.Clear();
    for (TreeProduct* product : mProducts)
        RemoveEntity(product);
    mProducts.clear();
    if (mGardener != nullptr)
        mGardener->Reset();
    if (mMentor != nullptr)
        mMentor->ResetCommands();
    mEndingDone = false;
}

int32_t Sandalwood::GetResultRank() const
{
    Core::ScoreRecord& score = const_cast<Sandalwood*>(this)->GetScore();
    // Rank 3 needs an expert score above 0 that is reached, rank 2 the minimum score. Example:
    // with minimum 100 and expert 300, a score of 250 is 2, 300 is 3 and 90 is 0.
    if (score.GetExpertScore() > 0.0f && score.GetScore() >= score.GetExpertScore())
        return 3;
    if (score.GetScore() >= score.GetMinimumScore())
        return 2;
    return 0;
}

void Sandalwood::StoreResult(int32_t rank, float& value)
{
    if (mGardener != nullptr)
        mGardener->Idle();
    Core::BaseGame* game = Core::BaseGame::Instance();
    Core::ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    if (game == nullptr || manager == nullptr)
        return;
    const float score = GetScore().GetScore();
    Core::GameUserData& data = game->GetUserData();
    value = data.KeepMiniGameBest(manager->FindMiniGame(kFactoryName), rank, score);
    // Summed in 64 bits, then clamped to 0 .. kIncenseCap; the score is truncated to whole
    // incense.
    const int64_t stock =
        static_cast<int64_t>(data.GetIncenseStock()) + static_cast<int64_t>(score);
    data.SetIncenseStock(static_cast<int>(std::clamp<int64_t>(stock, 0, kIncenseCap)));
    // Saved at once rather than with the next save made elsewhere: a player who quits from
    // the results (or whose game stops) would otherwise lose the incense just earned.
    data.Save();
}

void Sandalwood::CompleteCommand()
{
    ++mCompletedCommands;
    // The gain shown is the difference of the truncated scores after the cap: 20 points below the
    // cap, a reward of 50 shows 20.
    const float before = GetScore().GetScore();
    GetScore().Add(static_cast<float>(mRewardPerCombo));
    if (GetScore().GetScore() > kScoreCap)
        GetScore().SetScore(kScoreCap);
    ShowScoreGain(static_cast<int32_t>(GetScore().GetScore()) - static_cast<int32_t>(before));
}

TString Sandalwood::FillStatsText()
{
    const auto outlined = [](const char* key) {
        return TString("<outline color='000000' size='0'>") + TPlatform::LocalText(key) +
               "</outline>";
    };
    TString text = outlined("level_stats");
    // The line labelled correct_catches shows the count of completed commands.
    const struct
    {
        const char* key;
        int value;
    } lines[] = {{"correct_catches", static_cast<int>(mCompletedCommands)},
                 {"mistakes", static_cast<int>(mMistakes)},
                 {"points", static_cast<int>(GetScore().GetScore())}};
    // Each line is a <br>, the outlined label, a space and the number.
    for (const auto& line : lines)
        text += TString("<br>") + outlined(line.key) + TString::Printf(" %i", line.value);
    return text;
}

void Sandalwood::StartBurst(const TVec3& position)
{
    // The burst's particle system is kept in mParticles, which the destructor removes.
    Core::SpawnParticleSystem(&mParticles, Mentor::kParticles, true, position);
}

// ---- SandalwoodWorld ----

int32_t Sandalwood::GetDisplayHeight() const
{
    return Core::DisplaySettings::Instance().GetHeight();
}

} // namespace YOLT::SandalwoodMinigame
