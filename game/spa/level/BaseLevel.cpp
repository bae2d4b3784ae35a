/*
 * Runs one spa day as an activity. It publishes its methods to the window script, runs the
 * configuration scripts and reads the day's properties. On Start it sets the background, the HUD
 * and the bought upgrades before the purchase mode. It keeps non-owning lists of stations,
 * customers and jars, plus pointers to the special stations and the workers; all of these are
 * added through AddEntity, so the activity owns them, and OnEntityRemoved clears each pointer when
 * its entity leaves. Earnings feed mScore and the HUD texts, and StoreResult writes the day's
 * outcome into the player's record.
 */
#include "game/spa/level/BaseLevel.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TClock.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/activity/HudWindow.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UpgradeRegistry.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/ScreenFit.h"
#include "game/core/display/WindowPlacement.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/LevelResult.h"
#include "game/spa/navigation/DestinationHighlighter.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "game/spa/reminders/LevelEventRouter.h"
#include "game/spa/reminders/ReminderManager.h"
#include "game/spa/reminders/WindowReminderView.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/kinds/StationCashRegister.h"
#include "game/spa/treatments/Treatment.h"
#include "game/spa/treatments/TreatmentBin.h"
#include "game/spa/tutorial/TutorialManager.h"
#include "game/spa/ui/ScoreBar.h"
#include "game/spa/workers/FoodHelper.h"
#include "game/spa/workers/Jade.h"
#include "game/spa/workers/Janitor.h"
#include "game/spa/workers/MassageHelper.h"
#include "game/spa/workers/WorkerIdle.h"

#include <algorithm>
#include <cmath>

namespace YOLT::Velmora {

using Core::BaseGame;

// Static, so one patience time is shared by every level; it starts at the default.
int32_t BaseLevel::sCustomerPatienceTime = kDefaultCustomerPatienceTime;

BaseLevel::BaseLevel() : mScore(this)
{
    SetSettlesDepthEachUpdate(true);
    // The reminder manager is built before the event router, which takes a reference to it. Its
    // clock callback captures this, so it relies on living no longer than the level.
    mReminders = std::make_unique<ReminderManager>(std::make_unique<WindowReminderView>(),
                                                   [this] { return GetClockTime(); });
    mEventRouter = std::make_unique<LevelEventRouter>(*mReminders);
    mEventRouter->Install();
    // Functions are published before the configuration scripts run, so those scripts can reach
    // them.
    PublishFunctions();
    RunConfigurationScripts();
    PublishCustomerFunctions();
    RestartClock();
}

BaseLevel::~BaseLevel()
{
    // The particle systems are drawn from the activity's lists: leave them first.
    ClearParticleSystems();
    // The router holds a reference to mReminders, so it is reset here explicitly, ahead of the
    // members' own destruction.
    mEventRouter.reset();
    mTutorialManager.reset();
    // The music below the day's, if any, plays again.
    if (BaseGame* game = BaseGame::Instance())
        game->GetMusic().PopSound();
}

std::unique_ptr<Core::BaseActivity> BaseLevel::Create()
{
    return std::make_unique<BaseLevel>();
}

BaseLevel* BaseLevel::GetCurrent()
{
    BaseGame* game = BaseGame::Instance();
    if (game == nullptr)
        return nullptr;
    // Null when there is no game or when the current activity is not a BaseLevel.
    return Core::KindCast<BaseLevel>(dynamic_cast<Core::BaseActivity*>(game->GetCurrentActivity()));
}

TClock* BaseLevel::GetCurrentClock()
{
    BaseLevel* level = GetCurrent();
    return level != nullptr ? level->GetClock() : nullptr;
}

void BaseLevel::PublishFunctions()
{
    // Each registration is passed the level's lifeline along with the window script's state.
    mVisitorSpawner.PublishScriptFunctions(Core::WindowScript::GetState(), GetLifeline());
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, GetLifeline())
        .Add<&BaseLevel::LoadNavigationGraph>("LoadNavigationGraph")
        .Add<&BaseLevel::SetCustomerEntryNodes>("SetCustomerEntryNodes")
        .Add<&BaseLevel::SetCustomerPatienceTimer>("SetCustomerPatienceTimer")
        .Add<&BaseLevel::SetJanitorEntryPoint>("SetJanitorEntryPoint")
        .Add<&BaseLevel::SetMassageHelperEntryPoint>("SetMassageHelperEntryPoint")
        .Add<&BaseLevel::SetFoodHelperEntryPoint>("SetFoodHelperEntryPoint")
        .Add<&BaseLevel::SetStationConfiguration>("SetStationConfiguration")
        .Add<&BaseLevel::SetWorkersVelocity>("SetWorkersVelocity")
        .Add<&BaseLevel::SetJadeVelocityUpgrades>("SetJadeVelocityUpgrades")
        .Add<&BaseLevel::SetCustomersVelocity>("SetCustomersVelocity")
        .Add<&BaseLevel::SetCompletionBar>("SetCompletionBar")
        .Add<&BaseLevel::SetHudDockFromScript>("SetHudDock")
        .Add<&BaseLevel::FinishTutorial>("FinishTutorial")
        .Add<&BaseLevel::RetryLevel>("RetryLevel")
        .Add<&BaseLevel::CreateDecorationParticles>("CreateDecorationParticles");
}

void BaseLevel::PublishCustomerFunctions()
{
    mCustomerFactory.PublishScriptFunctions(Core::WindowScript::GetState(), GetLifeline());
}

void BaseLevel::RunConfigurationScripts()
{
    TScript* script = Core::WindowScript::Get();
    // A missing or invalid window script skips both configuration scripts without a log line.
    if (script == nullptr || !script->IsValid())
        return;
    Core::RunContentScript(*script, kStationConfigurationScript);
    Core::RunContentScript(*script, kPeopleVelocityScript);
}

// ---- properties ----

void BaseLevel::ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable, int32_t subLevel)
{
    BaseActivity::ReadProperties(activityTable, subLevelTable, subLevel);
    mBackgroundImage = activityTable.GetString("backgroundImage");
    mBgm = activityTable.GetString("bgm");
    const TString where = GetPropertiesName();
    // The duration is read within kDurationRange, defaulting to the sequence's default, and both
    // the total and the remaining time are set to it.
    const auto duration = LuaBinding::ToInteger<int32_t>(
        Core::ReadNumberInRange(activityTable, "duration", Core::TimedSequence::kDefaultDuration,
                                kDurationRange, where.CStr()));
    SetDuration(duration);
    SetRemaining(duration);
    // The sublevel is read after the level, so its own duration, when not 0, overrides the one
    // just set.
    if (subLevelTable != nullptr)
        ReadSublevelProperties(*subLevelTable);
}

void BaseLevel::ReadSublevelProperties(TLuaTable& table)
{
    const TString where = GetPropertiesName();
    mScore.ReadLimits(table, where.CStr());
    mExitStory = table.GetString("exitStory");
    mTutorial = table.GetBool("tutorial", false);
    // Kept to 16 bits as the record's indices are; the record checks their range.
    mColorSwatch =
        static_cast<int16_t>(LuaBinding::ToInteger<int32_t>(table.GetNumber("colorSwatch", -1)));
    mDressDetail =
        static_cast<int16_t>(LuaBinding::ToInteger<int32_t>(table.GetNumber("dressDetail", -1)));
    // 0 (or absent) keeps the level's duration.
    const auto duration = LuaBinding::ToInteger<int32_t>(
        Core::ReadNumberInRange(table, "duration", 0, kDurationRange, where.CStr()));
    if (duration != 0) {
        SetDuration(duration);
        SetRemaining(duration);
    }
    // The factory's station requests change only when the table is present.
    if (std::unique_ptr<TLuaTable> requests = table.GetTable("customerStationsRequests"))
        mCustomerFactory.SetStationRequests(*requests);
}

bool BaseLevel::Start()
{
    // The level's scripts put the day's jars on an empty shelf.
    Treatment::ClearShelf();
    BaseActivity::Start();
    // A refused level logs and returns true without setting the HUD, background or upgrades.
    if (mRefused) {
        TraceLog(kRefusedLog, GetScriptBase().CStr(), mRefusedFloor.CStr());
        return true;
    }
    FitHudToScreen();
    // Read before the day is played, so it reflects only earlier results.
    mAlreadyCompleted = IsSublevelWon();
    // Without a background image the layer's sprite keeps its texture and a log line is written.
    if (mBackgroundImage.Length() != 0)
        GetBackgroundLayer().GetSprite()->SetTexture(GetTexture(mBackgroundImage));
    else
        TraceLog(kNoBackgroundLog, GetPropertiesName().CStr());
    if (TScript* script = Core::WindowScript::Get(); script != nullptr && script->IsValid())
        Core::RunContentScript(*script, kGuiConfigurationScript);
    // Bought upgrades are applied before the purchase mode may start.
    ApplyBoughtUpgrades();
    // The day's money and targets stay unwritten until the tutorial or the day begins:
    // the shop in front of the day, which lacks their dock, shows the player's cash alone.
    // With upgrades due here the purchase mode runs first; the entry story comes with the
    // day's start, once the shop has closed.
    UpgradeActivity::EnterIfDue(*this);
    return true;
}

void BaseLevel::OnDisplayChanged()
{
    BaseActivity::OnDisplayChanged();
    // The HUD windows are fitted again after each display change.
    FitHudToScreen();
}

void BaseLevel::FitHudToScreen()
{
    // The dollars, right-aligned, end where the cents begin, however narrow the play area.
    Core::FitTextWindowToScreen(kScoreText, Core::FitAnchor::Right);
    // The cents, target and expert texts use the default anchor; only the dollars text is anchored
    // right.
    for (const char* name : {kScoreCentsText, kTargetScoreText, kExpertScoreText})
        Core::FitTextWindowToScreen(name);
    Core::FitButtonWindowToScreen(kMenuButton);
}

std::shared_ptr<TAnimatedTexture> BaseLevel::GetJadeModel() const
{
    BaseGame* game = BaseGame::Instance();
    return game != nullptr ? game->GetJadeModel() : nullptr;
}

bool BaseLevel::FindPlace(int32_t& level, int32_t& sublevel) const
{
    BaseGame* game = BaseGame::Instance();
    Core::ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    TString key;
    // key receives the record's key and is not used here; only level and sublevel are filled for
    // the caller.
    return manager != nullptr && manager->GetActivityRecord(this, key, level, sublevel);
}

bool BaseLevel::IsFinalLevel() const
{
    int32_t level = 0;
    int32_t sublevel = 0;
    if (!FindPlace(level, sublevel))
        return false;
    // The day counts as final only when it reached its minimum score and sits at kFinalLevel and
    // kFinalSublevel; without a catalogue place it never does.
    return mScore.GetScore() >= mScore.GetMinimumScore() && level == kFinalLevel &&
           sublevel == kFinalSublevel;
}

void BaseLevel::ApplyBoughtUpgrades()
{
    BaseGame* game = BaseGame::Instance();
    if (game == nullptr)
        return;
    const Core::UpgradeRegistry& upgrades = Core::UpgradeRegistry::Instance();
    Core::Entity& layer = GetMainLayer();
    // Only the main layer's direct children are checked: each one whose name has a bought state
    // takes that state, and the others keep theirs.
    for (size_t i = 0; i < layer.GetChildCount(); ++i) {
        Core::Entity* entity = layer.GetChild(i);
        int state = 0;
        if (upgrades.GetBoughtState(game->GetUserData(), entity->GetName(), state))
            entity->SetUpgradeState(state);
    }
}

bool BaseLevel::IsSublevelWon() const
{
    int32_t level = 0;
    int32_t sublevel = 0;
    if (!FindPlace(level, sublevel))
        return false;
    // Instance is not null here, because FindPlace returns false without a game.
    return BaseGame::Instance()->GetUserData().GetSublevelState(level, sublevel) >=
           Core::GameUserData::kPassed;
}

std::vector<Worker*> BaseLevel::GetWorkers() const
{
    std::vector<Worker*> workers;
    // The order is fixed: Jade, janitor, food helper, massage helper; absent workers are skipped.
    for (Worker* worker :
         std::initializer_list<Worker*>{mJade, mJanitor, mFoodHelper, mMassageHelper}) {
        if (worker != nullptr)
            workers.push_back(worker);
    }
    return workers;
}

void BaseLevel::Draw()
{
    BaseActivity::Draw();
    const DrawState& layerState = GetMainLayer().GetMatrix();
    // The highlighters and the tutorial are drawn after the activity itself, using the main
    // layer's matrix.
    if (mJadeHighlighter != nullptr)
        mJadeHighlighter->Draw(layerState);
    if (mJanitorHighlighter != nullptr)
        mJanitorHighlighter->Draw(layerState);
    if (mTutorialManager != nullptr)
        mTutorialManager->Draw(layerState);
}

// ---- stations ----

Station* BaseLevel::AddStation(std::unique_ptr<Station> station)
{
    // Null adds nothing. The raw pointer goes into mStations, and ownership passes to the activity
    // through AddEntity.
    Station* added = station.get();
    if (added == nullptr)
        return nullptr;
    mStations.push_back(added);
    AddEntity(std::move(station));
    return added;
}

bool BaseLevel::HasRoomForStation(const char* kind)
{
    // Once kMostStations are listed, every further station is refused. Only the first refusal is
    // logged, per level.
    if (mStations.size() < kMostStations)
        return true;
    if (!mSaidTooManyStations) {
        mSaidTooManyStations = true;
        TraceLog(kTooManyStationsLog, GetScriptBase().CStr(), static_cast<int>(kMostStations),
                 kind);
    }
    return false;
}

Station* BaseLevel::FindFirstStation(int32_t kind) const
{
    // Stations are searched in the order they were added, so the earliest station of the kind
    // wins.
    for (Station* station : mStations) {
        if (station->GetStationType() == kind)
            return station;
    }
    return nullptr;
}

int32_t BaseLevel::CountAvailableStations(int32_t kind) const
{
    return static_cast<int32_t>(
        std::count_if(mStations.begin(), mStations.end(), [kind](Station* s) {
            return s->GetStationType() == kind && s->IsAvailable();
        }));
}

Station* BaseLevel::FindAvailableStation(int32_t kind) const
{
    for (Station* station : mStations) {
        if (station->GetStationType() == kind && station->IsAvailable())
            return station;
    }
    return nullptr;
}

// ---- customers ----

Customer* BaseLevel::AddCustomer(std::unique_ptr<Customer> customer)
{
    Customer* added = customer.get();
    if (added == nullptr)
        return nullptr;
    mCustomers.push_back(added);
    AddEntity(std::move(customer));
    return added;
}

void BaseLevel::NotifyCustomerMoved(Customer& customer)
{
    // Every customer in the list is told, including the one who moved; then every station is told.
    for (Customer* other : mCustomers)
        other->UpdateNeighbour(customer);
    for (Station* station : mStations)
        station->OnCustomerInRadius(customer);
}

// ---- workers ----

template <class T> T* BaseLevel::AdoptWorker(std::unique_ptr<T> worker, const TVec3& velocity)
{
    // A null worker gives null and adds nothing; otherwise the velocity is set before the activity
    // takes ownership.
    T* adopted = worker.get();
    if (adopted != nullptr) {
        adopted->SetVelocity(velocity);
        AddEntity(std::move(worker));
    }
    return adopted;
}

void BaseLevel::SetJade(std::unique_ptr<Jade> jade)
{
    mJade = AdoptWorker(std::move(jade), mVelocities.GetJadeVelocity());
    // The highlighter follows the new Jade's destination queue; a null Jade drops it.
    mJadeHighlighter = mJade != nullptr ? std::make_unique<DestinationHighlighter>(
                                              mJade->GetDestinationQueue(), kJadeQueueImage)
                                        : nullptr;
}

void BaseLevel::SetJanitor(std::unique_ptr<Janitor> janitor)
{
    mJanitor = AdoptWorker(std::move(janitor), mVelocities.GetJanitorVelocity());
    // Same as for Jade: a null janitor leaves no highlighter.
    mJanitorHighlighter = mJanitor != nullptr
                              ? std::make_unique<DestinationHighlighter>(
                                    mJanitor->GetDestinationQueue(), kJanitorQueueImage)
                              : nullptr;
}

void BaseLevel::SetFoodHelper(std::unique_ptr<FoodHelper> helper)
{
    mFoodHelper = AdoptWorker(std::move(helper), mVelocities.GetFoodHelperVelocity());
}

void BaseLevel::SetMassageHelper(std::unique_ptr<MassageHelper> helper)
{
    mMassageHelper = AdoptWorker(std::move(helper), mVelocities.GetMassageHelperVelocity());
}

void BaseLevel::SendWorkerHome(Worker* worker)
{
    if (worker == nullptr)
        return;
    // The worker is stopped before being sent to her rest place.
    worker->Stop();
    worker->GoToRestPlace();
}

bool BaseLevel::IsWorkerIdle(const Worker* worker)
{
    // A missing worker counts as idle.
    return worker == nullptr || worker->GetStateMachine().IsInState(WorkerIdle::Instance());
}

void BaseLevel::OnEntityRemoved(Core::Entity* entity)
{
    if (entity == nullptr)
        return;
    // Every list entry and pointer that refers to the removed entity is cleared, so none is left
    // pointing at it.
    if (Customer* customer = Core::KindCast<Customer>(entity)) {
        std::erase(mCustomers, customer);
        if (mTutorialCustomer == customer)
            mTutorialCustomer = nullptr;
    } else if (Station* station = Core::KindCast<Station>(entity)) {
        std::erase(mStations, station);
        if (mRestRoom == station)
            mRestRoom = nullptr;
        if (mCashRegister == station)
            mCashRegister = nullptr;
        if (mFoodTable == station)
            mFoodTable = nullptr;
        // The station is told last, once the level has already forgotten it.
        station->OnRemoved(*this);
    } else if (Treatment* treatment = Core::KindCast<Treatment>(entity)) {
        std::erase(mTreatments, treatment);
    } else if (entity == mJade) {
        // The highlighter is reset along with the pointer, since it follows that worker's queue.
        mJadeHighlighter.reset();
        mJade = nullptr;
    } else if (entity == mJanitor) {
        mJanitorHighlighter.reset();
        mJanitor = nullptr;
    } else if (entity == mFoodHelper) {
        mFoodHelper = nullptr;
    } else if (entity == mMassageHelper) {
        mMassageHelper = nullptr;
    }
}

// ---- treatments ----

Treatment* BaseLevel::AddTreatment(std::unique_ptr<Treatment> treatment)
{
    Treatment* added = treatment.get();
    if (added == nullptr)
        return nullptr;
    mTreatments.push_back(added);
    AddEntity(std::move(treatment));
    return added;
}

TreatmentBin* BaseLevel::SetTreatmentBin(std::unique_ptr<TreatmentBin> bin)
{
    // The pointer is replaced even by null; only a non-null bin is added to the level.
    mTreatmentBin = bin.get();
    if (bin != nullptr)
        AddEntity(std::move(bin));
    return mTreatmentBin;
}

// ---- entry nodes ----

TVec3 BaseLevel::GetNodePosition(int32_t node, const char* what) const
{
    // An unknown node is logged with the graph's node count and gives (0, 0, 1).
    if (!mNavGraph.HasNode(node)) {
        TraceLog("ERROR: spa: %s: %s %d is not a node of the navigation graph (%d nodes)",
                 GetScriptBase().CStr(), what, node, mNavGraph.GetNodeCount());
        return TVec3(0.0f, 0.0f, 1.0f);
    }
    return mNavGraph.GetNode(node).position;
}

TVec3 BaseLevel::GetRandomEntryPosition()
{
    BaseGame* game = BaseGame::Instance();
    // Without a game, or when no node can be drawn, the fallback position is returned with a log
    // line.
    std::optional<int32_t> node =
        game != nullptr ? mEntryNodes.DrawNode(game->GetRandom()) : std::nullopt;
    if (!node) {
        TraceLog("ERROR: spa: %s: no customer entry nodes", GetScriptBase().CStr());
        return TVec3(0.0f, 0.0f, 1.0f);
    }
    return GetNodePosition(*node, "entry node");
}

int32_t BaseLevel::GetRandomEntryNode()
{
    BaseGame* game = BaseGame::Instance();
    if (game == nullptr)
        return -1;
    // -1 without a game or when no node can be drawn.
    return mEntryNodes.DrawAnyNode(game->GetRandom()).value_or(-1);
}

int32_t BaseLevel::GetLastEntryNode() const
{
    // -1 when no entry node has been drawn yet.
    return mEntryNodes.GetLastNode().value_or(-1);
}

int32_t BaseLevel::GetOtherEntryNode(int32_t node)
{
    BaseGame* game = BaseGame::Instance();
    if (game == nullptr)
        return node;
    // Falls back to the given node when no other node can be drawn or there is no game.
    return mEntryNodes.DrawOtherNode(game->GetRandom(), node).value_or(node);
}

// ---- score ----

void BaseLevel::AddEarnings(float money, float tip)
{
    // Nothing counts during the tutorial: neither the score nor the totals change.
    if (mTutorialRunning)
        return;
    // Takings that are no number would reach the player's record.
    if (!std::isfinite(mMoneyTotal + money + mTipTotal + tip)) {
        TraceLog("ERROR: spa: %s: takings of %g and a tip of %g are no number; not counted",
                 GetScriptBase().CStr(), money, tip);
        return;
    }
    // The score gets money plus tip, while the totals keep them apart.
    mScore.Add(money + tip);
    mMoneyTotal += money;
    mTipTotal += tip;
    UpdateScoreText(mScore.GetScore());
}

TWindow* BaseLevel::FindHudWindow(const TString& name) const
{
    return Core::FindHudWindow(*this, name);
}

void BaseLevel::SetHudText(const TString& name, const TString& text) const
{
    // Windows that are missing or are not text are skipped.
    if (TText* window = KindCast<TText>(FindHudWindow(name)))
        window->SetText(text);
}

void BaseLevel::UpdateScoreText(float score)
{
    SetHudText(kScoreText, FormatScoreDollars(score));
    SetHudText(kScoreCentsText, FormatScoreCents(score));
    // Large sums shrink to stay on the money plate, clear of the coin left of it.
    Core::FitTextSizeToBox(KindCast<TText>(FindHudWindow(kScoreText)), kSmallestScoreFontSize);
}

void BaseLevel::UpdateTargetTexts()
{
    SetHudText(kTargetScoreText, FormatScoreTarget(mScore.GetMinimumScore()));
    SetHudText(kExpertScoreText, FormatScoreTarget(mScore.GetExpertScore()));
}

void BaseLevel::ScoreChanged()
{
    // The target fill is refreshed on every call, and the expert fill only when ComputeScoreFills
    // reports a change.
    const ScoreFills fills =
        ComputeScoreFills(mScore.GetScore(), mScore.GetMinimumScore(), mScore.GetExpertScore());
    mFills.target = fills.target;
    if (mScoreBar != nullptr)
        mScoreBar->SetTargetFill(fills.target);
    if (fills.expertChanged) {
        mFills.expert = fills.expert;
        if (mScoreBar != nullptr)
            mScoreBar->SetExpertFill(fills.expert);
    }
    // The score is recorded after the fills, for comparison on the next change.
    mLastScore = mScore.GetScore();
}

void BaseLevel::StoreResult(int32_t rank, float& previousBest)
{
    BaseGame* game = BaseGame::Instance();
    Core::ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    TString key;
    LevelResult result;
    // Without a game or a catalogue place nothing is stored, and previousBest is left as the
    // caller passed it.
    if (manager == nullptr || !manager->GetActivityRecord(this, key, result.level, result.sublevel))
        return;
    result.rank = rank;
    result.score = mScore.GetScore();
    result.colorSwatch = mColorSwatch;
    result.dressDetail = mDressDetail;
    result.script = GetScriptBase();
    TString next;
    // nextLevel keeps its default when there is no next level or no info for it.
    if (manager->GetNextLevelKey(key, next)) {
        if (const Core::ActivityInfo* info = manager->FindActivityInfo(next))
            result.nextLevel = info->levelIndex;
    }
    Core::GameUserData& data = game->GetUserData();
    // previousBest receives what ApplyLevelResult returns; the record is then saved together with
    // its earnings.
    previousBest = ApplyLevelResult(data, result);
    Core::UserManager::Instance().SaveDayResult(data, data.GetEarnings());
}

} // namespace YOLT::Velmora
