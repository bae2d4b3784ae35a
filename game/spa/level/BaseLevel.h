#pragma once

// The activity of one spa working day (a sublevel), registered as "BaseLevel" for every
// level of the catalogue. It owns the day's navigation graph, score record, entry nodes
// and the walking speeds its scripts set, keeps the stations, customers and treatments
// of the day in lists (the entities themselves belong to the main layer), and writes a
// finished day into the player's progress record (StoreResult, LevelResult.h).
//
// The constructor publishes the visitor spawner's and the level's functions in the
// window script, runs "level/stationconfiguration.lua", then "level/peoplevelocity.lua",
// and only then publishes the customer factory's: the tuning scripts cannot register
// customers for the day. The level's own scripts run from BaseActivity::Start. The day's pieces
// reach it through their activity (SpaFloor::Of, CustomerRoster::Of); the script creators of its
// pieces through GetCurrent.
//
// Lua (published by the constructor, bound to this level's lifeline: a call after it
// ended is a script error):
//   LoadNavigationGraph(file)         SetCustomerEntryNodes{{node = n}, ...} (appends)
//   SetCustomerPatienceTimer(ms)      SetJanitorEntryPoint(x, y)
//   SetMassageHelperEntryPoint(x, y)  SetFoodHelperEntryPoint(x, y)
//   SetStationConfiguration{...}      SetWorkersVelocity{...}
//   SetJadeVelocityUpgrades{...}      SetCustomersVelocity{...}
//   SetCompletionBar(x, y)            SetHudDock(x, y)  ("common/gui/dock.png", top layer)
//   FinishTutorial()                  RetryLevel()
//   CreateDecorationParticles{particleFileName = , x = , y = }
//   and the spawners' (CustomerFactory.h, VisitorSpawner.h)
//
// Start runs "level/guiconfiguration.lua" (SetClock, SetCompletionBar, SetHudDock) and
// gives the main layer's entities their bought upgrade states; with upgrades due at the
// level's place the purchase mode (UpgradeActivity) then runs in front of the day. The
// day's money and targets ("txtScore" ... "txtExpertScore") are first written when the
// tutorial or the day begins, so that the shop shows none of them. A day
// whose floor was refused (LoadNavigationGraph: unreadable, no nodes or no edges) is
// refused as a whole with a log line: no purchase mode, no story, no clock; it reports
// finished at once without results, so the player is back at the level selector and
// nothing is stored.
//
// The day runs the timed sequence of an activity (TimedSequence.h). Each Update runs the
// base activity, one depth-sort step and the delayed telegrams; then, while the level
// waits for its workers (after FinishTutorial or RetryLevel), only checks whether Jade
// and the helpers are idle; while the tutorial's manager lives, the tutorial
// (BaseLevelTutorial.cpp); otherwise the sequence: the entry story once (never again on a
// replayed won sublevel; skipped without its window script), then on the next update
// "wndmessage.lua", the sand clock, the workers idle, the music and the clock from the
// full duration; while the day runs, its arrivals (the customer factory while the time
// runs, the visitor spawner on every frame the factory did not act, also after the time
// is up) and the reminders. IsFinished: once the time is up (and no tutorial runs), the
// sound and the banner "scripts/windows/wndspatimeup.lua" (once), then waiting for the
// last customer to leave (a note says how many are left and how long until they are sent
// home: LastGuestsNotice), then the results
// (ShowResults), then the exit story after a first won day, and only then true. A window
// script that is missing is logged and skipped.
//
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec3.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/activity/ScoreRecord.h"
#include "game/core/activity/TimedSequence.h"
#include "game/core/activity/TimedSequenceSteps.h"
#include "game/core/nav/NavGraph.h"
#include "game/core/script/LuaReading.h"
#include "game/spa/arrivals/CustomerFactory.h"
#include "game/spa/arrivals/LevelSpawnSite.h"
#include "game/spa/arrivals/VisitorSpawner.h"
#include "game/spa/customers/CustomerRoster.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/level/EntryNodes.h"
#include "game/spa/level/LastGuestsNotice.h"
#include "game/spa/reminders/WindowReminderView.h"
#include "game/spa/rules/PeopleVelocities.h"
#include "game/spa/tutorial/LevelTutorialTargets.h"
#include "game/spa/ui/ScoreDisplay.h"

#include <cstdint>
#include <memory>
#include <vector>

class TLuaParticleSystem;

namespace YOLT::Velmora {

class Customer;
class DestinationHighlighter;
class FoodHelper;
class Jade;
class Janitor;
class LevelEventRouter;
class MassageHelper;
class ReminderManager;
class Station;
class ScoreBar;
class StationCashRegister;
class TutorialManager;
class Worker;
class Treatment;
class TreatmentBin;

class BaseLevel : public Core::Identified<Core::BaseActivity, "BaseLevel">,
                  public CustomerRoster,
                  public SpaFloor,
                  private Core::TimedSequenceSteps
{
public:
    // A day's "duration" in seconds; 0 in a sub-level's table keeps the level's.
    static constexpr Core::NumberRange kDurationRange{0.0, 3600.0};
    // Game time after the time-up past which the guests still in the spa are sent home
    // and the day ends: a guest who can be neither served nor walk out never ends it.
    static constexpr int64_t kMostOvertimeMs = 3 * 60 * 1000;
    // "SetCustomerPatienceTimer" takes 1 to this many updates; the day's script, the
    // value, the most and the time kept.
    static constexpr int32_t kMostPatienceTime = 1000000;
    static constexpr const char* kBadPatienceLog =
        "ERROR: spa: %s: SetCustomerPatienceTimer(%d) is outside 1..%d; %d is kept";
    // The day's script, how many guests, the overtime in seconds.
    // Where the property table is read (GetPropertiesName).
    static constexpr const char* kNoBackgroundLog =
        "ERROR: spa: %s: no \"backgroundImage\"; the day has no background picture";
    // Stations a room's scripts may build: every station is stepped, drawn and told of
    // every guest's move on every frame, so thousands slow the day many times over; the
    // rooms hold about twenty.
    static constexpr size_t kMostStations = 64;
    // The day's script, the most, the station kind refused first.
    static constexpr const char* kTooManyStationsLog =
        "ERROR: spa: %s: a room holds at most %d stations; %s and every station after it are "
        "refused";
    // The day's script and its floor's file.
    static constexpr const char* kRefusedLog =
        "ERROR: spa: %s: the day is refused: its floor %s cannot be walked";
    static constexpr const char* kSentHomeLog =
        "WARNING: spa: %s: %d guests still in the spa %d s after the time was up are sent home";
    static constexpr const char* kStationConfigurationScript = "level/stationconfiguration.lua";
    static constexpr const char* kPeopleVelocityScript = "level/peoplevelocity.lua";
    static constexpr const char* kGuiConfigurationScript = "level/guiconfiguration.lua";
    static constexpr const char* kWindowScriptFolder = "scripts/windows/";
    static constexpr const char* kTimeUpWindow = "wndspatimeup.lua";
    // The banner's note that the time-up script builds: a note as the reminders' are.
    static constexpr const char* kTimeUpBannerName = WindowReminderView::kWindowName;
    static constexpr const char* kResultsWindow = "wndlevelstats.lua";
    static constexpr const char* kResultsWindowName = "WndLevelStats";
    static constexpr const char* kTimeUpSound = "audio/sfx/core/core_time_up.ogg";
    static constexpr const char* kFailSound = "audio/sfx/ui/ui_fail_screen.ogg";
    static constexpr const char* kSuccessSound = "audio/sfx/ui/ui_success_screen.ogg";
    static constexpr const char* kHudDockImage = "common/gui/dock.png";
    static constexpr const char* kScoreText = Core::TimedSequence::kScoreText;
    static constexpr const char* kScoreCentsText = "txtScoreCents";
    static constexpr const char* kTargetScoreText = "txtTargetScore";
    static constexpr const char* kExpertScoreText = "txtExpertScore";
    // The dollars' font shrinks down to this size when a large sum would leave its box.
    static constexpr unsigned int kSmallestScoreFontSize = 12;
    static constexpr const char* kMenuButton = Core::TimedSequence::kMenuButton;
    static constexpr int32_t kFinalLevel = 9;
    static constexpr int32_t kFinalSublevel = 4;
    static constexpr const char* kJadeQueueImage = "common/stations/overlays/jade_queue";
    static constexpr const char* kJanitorQueueImage = "common/stations/overlays/janitor_queue";
    static constexpr const char* kTutorialWindow = "tutorial.lua";
    static constexpr const char* kTutorialWindowName = "TutorialWindow";
    static constexpr const char* kTutorialEndWindow = "tutorialend.lua";

    BaseLevel();
    ~BaseLevel() override;

    // The activity registry's creator.
    static std::unique_ptr<Core::BaseActivity> Create();
    // The game's current activity when it is a spa level, else null.
    static BaseLevel* GetCurrent();
    // The current level's clock, or null. Sprites of a day run on it, never on the clock
    // of whatever window is on top: a message over the day closes and takes its clock.
    static TClock* GetCurrentClock();

    void ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                        int32_t subLevel) override;
    bool Start() override;
    void Update() override;
    bool IsFinished() override;
    // The activity's drawing, then the numbers over Jade's and the Janitor's queued
    // stations.
    void Draw() override;
    void OnScoreChanged() override { ScoreChanged(); }
    // The base behaviour, then FitHudToScreen.
    void OnDisplayChanged() override;
    bool IsFinalActivity() const override { return IsFinalLevel(); }
    // True once the score reaches the minimum on the last sublevel of the last level
    // (level index 9, sublevel 4) as the activity manager places this level.
    bool IsFinalLevel() const;
    // Re-places the HUD's score texts and the menu button for the screen fit.
    void FitHudToScreen();
    // Re-places a note (WndReminder) for the screen fit; nothing for null or a window of
    // another class.
    static void FitReminderWindowToScreen(TWindow* note);
    // The main layer's own Entity::Reset (not its children's); the purchase mode calls it
    // when it ends.
    void ResetMainLayer() { GetMainLayer().Reset(); }

    Core::EntityHost& GetActivity() override { return *this; }

    // ---- queries ----
    Core::GraphNavigation::NavGraph& GetNavigationGraph() override { return mNavGraph; }
    const EntryNodes& GetEntryNodes() const { return mEntryNodes; }
    // The position of a drawn entry node (EntryNodes::DrawNode with the game's
    // generator); (0, 0, 1) with a log line without entry nodes or for a node the
    // navigation graph does not have.
    TVec3 GetRandomEntryPosition() override;
    // -1 without entry nodes.
    int32_t GetRandomEntryNode() override;
    int32_t GetLastEntryNode() const;
    int32_t GetOtherEntryNode(int32_t node);
    const TVec3& GetJanitorEntryPoint() const override { return mJanitorEntryPoint; }
    const TVec3& GetMassageHelperEntryPoint() const { return mMassageHelperEntryPoint; }
    const TVec3& GetFoodHelperEntryPoint() const { return mFoodHelperEntryPoint; }
    const PeopleVelocities& GetVelocities() const { return mVelocities; }
    float GetJadeSpeedFactor(int32_t state) const override
    {
        return mVelocities.GetJadeSpeedFactor(state);
    }
    // The customers' patience time (level updates at drain rate 1), for every level: the
    // last one set, 1000 before any.
    static int32_t GetCustomerPatienceTime() { return sCustomerPatienceTime; }
    // The patience every level starts from, until its script sets one.
    static constexpr int32_t kDefaultCustomerPatienceTime = 1000;
    static void ResetCustomerPatienceTime()
    {
        sCustomerPatienceTime = kDefaultCustomerPatienceTime;
    }
    size_t GetDecorationParticleCount() const { return mDecorationParticles.size(); }
    // Where "SetCompletionBar" placed the score bar.
    const TVec3& GetCompletionBarPosition() const { return mCompletionBarPosition; }
    // The score bar "SetCompletionBar" built (in the top layer), or null.
    ScoreBar* GetScoreBar() const { return mScoreBar; }

    // ---- workers (owned by the main layer; each handle is cleared when its worker is
    // removed) ----
    // Each takes the worker into the main layer with its velocity of the level's
    // velocity script; Jade and the Janitor get the numbers over their queued stations.
    void SetJade(std::unique_ptr<Jade> jade);
    void SetJanitor(std::unique_ptr<Janitor> janitor);
    void SetFoodHelper(std::unique_ptr<FoodHelper> helper);
    void SetMassageHelper(std::unique_ptr<MassageHelper> helper);
    Jade* GetJade() const override { return mJade; }
    Janitor* GetJanitor() const override { return mJanitor; }
    FoodHelper* GetFoodHelper() const override { return mFoodHelper; }
    MassageHelper* GetMassageHelper() const override { return mMassageHelper; }
    std::shared_ptr<TAnimatedTexture> GetJadeModel() const override;
    bool FindPlace(int32_t& level, int32_t& sublevel) const override;
    DestinationHighlighter* GetJadeHighlighter() const { return mJadeHighlighter.get(); }
    DestinationHighlighter* GetJanitorHighlighter() const { return mJanitorHighlighter.get(); }
    // Whether the level waits for its workers to reach their places (after the tutorial
    // or a retry: FinishTutorial sends Jade home, RetryLevel every worker).
    bool IsWaitingForWorkers() const override { return mWaitingForWorkers; }
    // True for no worker or an idle one (the hand-over waits for this).
    static bool IsWorkerIdle(const Worker* worker);

    // The day's two spawners (their Lua functions are published with the level's).
    CustomerFactory& GetCustomerFactory() { return mCustomerFactory; }
    VisitorSpawner& GetVisitorSpawner() { return mVisitorSpawner; }

    // ---- score ----
    Core::ScoreRecord& GetScore() { return mScore; }
    // The score record's rank (ScoreRecord::GetRank).
    int32_t GetResultRank() const { return mScore.GetRank(); }
    // Adds money + tip to the score, money and tip to the day's totals, and shows the
    // score; nothing while the tutorial runs.
    void AddEarnings(float money, float tip) override;
    float GetMoneyTotal() const { return mMoneyTotal; }
    float GetTipTotal() const { return mTipTotal; }
    void UpdateScoreText(float score);
    void UpdateTargetTexts();
    // The score bar's fills for the score now (ComputeScoreFills); remembers the score.
    void ScoreChanged();
    const ScoreFills& GetScoreFills() const { return mFills; }
    float GetLastScore() const { return mLastScore; }
    // Writes the day's result into the player's progress record (LevelResult.h), saves
    // the record for every rank and offers the total earnings to the high scores.
    // Nothing at all when the activity manager does not know this level. previousBest:
    // the best score of this sublevel before the day (-1 when none).
    void StoreResult(int32_t rank, float& previousBest);
    // The day's counts of customers who paid their bill, and of those who left angry.
    void CountPayingCustomer() override { ++mCustomersPaid; }
    void CountAngryCustomer() override { ++mAngryCustomers; }
    int32_t GetCustomersPaid() const { return mCustomersPaid; }
    int32_t GetAngryCustomers() const { return mAngryCustomers; }
    // The guests sent home unserved when the overtime ran out (SendGuestsHome).
    int32_t GetGuestsSentHome() const { return mGuestsSentHome; }
    // The note over a day whose time is up while guests are still in the spa.
    const LastGuestsNotice& GetLastGuestsNotice() const { return mLastGuestsNotice; }
    bool IsTutorialRunning() const override { return mTutorialRunning; }
    void SetTutorialRunning(bool running) { mTutorialRunning = running; }
    // Whether the day runs: from its ready message on.
    bool IsRunning() const { return mSequence.HasReached(Core::ActivityPhase::Ready); }
    // Where the day's sequence stands.
    Core::ActivityPhase GetPhase() const { return mSequence.GetPhase(); }
    // The day's reminders: the stations' and customers' reminder events reach them while
    // the level lives; Update shows due ones while the day runs and no tutorial does.
    ReminderManager& GetReminders() { return *mReminders; }
    // The tutorial's manager while the level has one (null otherwise): the stations' and
    // customers' tutorial events reach it; its arrows are drawn over the main layer.
    // Starting one makes the reminders eager for the rest of the level.
    TutorialManager* GetTutorialManager() const { return mTutorialManager.get(); }
    // Starting one also sets the tutorial running (the stations and customers raise
    // tutorial events, earnings and reminders wait); ending one clears it.
    TutorialManager& StartTutorialManager();
    void EndTutorialManager();
    // The tutorial's welcome ("TutorialWindow" of "tutorial.lua") while its dialog is
    // open; null before and once the dialog went (the window goes with it).
    TWindow* GetTutorialWindow() const { return mTutorialWindow.Get(); }
    // Whether "tutorial.lua" was opened (once a tutorial: never again, even when it
    // lacks its "TutorialWindow").
    bool IsTutorialDialogOpened() const { return mTutorialDialogOpened; }
    bool IsTutorialEndShown() const { return mTutorialEndShown; }
    // Whether the tutorial is over: finished (to its end or skipped), the workers back at
    // their places and its manager gone.
    bool IsTutorialDone() const { return mTutorialDone; }
    bool IsTimeUpShown() const { return mSequence.HasReached(Core::ActivityPhase::TimeUp); }
    bool AreResultsShown() const { return mSequence.HasReached(Core::ActivityPhase::Results); }
    // Whether the day was refused (its floor could not be walked); see the top.
    bool IsRefused() const { return mRefused; }
    // Whether the player had won this sublevel before this play (read at Start).
    bool IsAlreadyCompleted() const { return mAlreadyCompleted; }
    // The day's results: the rank's sound, StoreResult, a fade and "wndlevelstats.lua",
    // whose "WndLevelStats" shows the rank against the best before the day.
    void ShowResults();
    // Plays bgm once a day (again after RetryLevel).
    void StartLevelMusic();
    // Jade and the helpers the level has, in that order.
    std::vector<Worker*> GetWorkers() const;

    // The base restart, the remaining time back to the duration and the sand clock
    // restarted.
    void RestartClock();

    // ---- stations ----
    // Puts station into the main layer and at the end of the station list; it is handed
    // back (null for null).
    Station* AddStation(std::unique_ptr<Station> station) override;
    // Whether the day's scripts may build one more station (of kind, for the log): a
    // room holds at most kMostStations; the first refusal says so once.
    bool HasRoomForStation(const char* kind);
    // The stations in the order they were added; a removed station leaves the list.
    const std::vector<Station*>& GetStations() const override { return mStations; }
    // The first station of the kind with this id, or null.
    Station* FindFirstStation(int32_t kind) const override;
    void SetCashRegister(StationCashRegister* cashRegister) override
    {
        mCashRegister = cashRegister;
    }
    StationCashRegister* GetCashRegister() const override { return mCashRegister; }
    // The first station of the kind that is available (Station::IsAvailable), or null.
    Station* FindAvailableStation(int32_t kind) const override;
    // How many stations of the kind are available.
    int32_t CountAvailableStations(int32_t kind) const;

    // ---- customers ----
    // Puts customer into the main layer and at the end of the customer list; it is handed
    // back (null for null).
    Customer* AddCustomer(std::unique_ptr<Customer> customer);
    // The customers in the order they were added; a removed customer leaves the list.
    const std::vector<Customer*>& GetCustomers() const override { return mCustomers; }
    // A customer arrived at or was dropped onto a station: every customer's
    // UpdateNeighbour and every station's OnCustomerInRadius with her.
    void NotifyCustomerMoved(Customer& customer) override;
    // The customer the tutorial is played with (not owned; forgotten when removed), or null.
    void SetTutorialCustomer(Customer* customer) { mTutorialCustomer = customer; }
    Customer* GetTutorialCustomer() const override { return mTutorialCustomer; }
    void SetRestRoom(Station* restRoom) override { mRestRoom = restRoom; }
    Station* GetRestRoom() const { return mRestRoom; }

    // The level's food table (a station of the list, kept by the table itself), or null.
    void SetFoodTable(Station* table) override { mFoodTable = table; }
    Station* GetFoodTable() const override { return mFoodTable; }

    // ---- treatments ----
    // Puts treatment into the main layer and at the end of the treatment list; it is
    // handed back (null for null). A removed treatment leaves the list.
    Treatment* AddTreatment(std::unique_ptr<Treatment> treatment) override;
    const std::vector<Treatment*>& GetTreatments() const { return mTreatments; }
    // Puts bin into the main layer and makes it the level's treatment bin; it is handed
    // back (null for null).
    TreatmentBin* SetTreatmentBin(std::unique_ptr<TreatmentBin> bin) override;
    // The level's treatment bin, or null.
    TreatmentBin* GetTreatmentBin() const override { return mTreatmentBin; }

    // ---- the Lua functions ----
    void LoadNavigationGraph(const TString& file);
    void SetCustomerEntryNodes(TLuaTable* table);
    void SetCustomerPatienceTimer(int32_t ms);
    void SetJanitorEntryPoint(float x, float y);
    void SetMassageHelperEntryPoint(float x, float y);
    void SetFoodHelperEntryPoint(float x, float y);
    void SetStationConfiguration(TLuaTable* table);
    void SetWorkersVelocity(TLuaTable* table);
    void SetJadeVelocityUpgrades(TLuaTable* table);
    void SetCustomersVelocity(TLuaTable* table);
    void SetCompletionBar(float x, float y);
    // Its place checked as the minigames' is (BaseActivity::AddHudDockFromScript).
    int SetHudDockFromScript(lua_State* L);
    void FinishTutorial();
    void RetryLevel();
    void CreateDecorationParticles(TLuaTable* table);

    const TString& GetBackgroundImageName() const { return mBackgroundImage; }
    const TString& GetMusic() const { return mBgm; }
    const TString& GetExitStory() const { return mExitStory; }
    bool HasTutorial() const { return mTutorial; }
    int16_t GetColorSwatch() const { return mColorSwatch; }
    int16_t GetDressDetail() const { return mDressDetail; }

protected:
    // A removed station leaves the station list (and the register and rest room handles)
    // and is told (Station::OnRemoved); a removed customer leaves the customer list; a
    // removed worker's handle (and queue numbers) go.
    void OnEntityRemoved(Core::Entity* entity) override;

private:
    // Takes worker into the main layer with velocity; answers it.
    template <class T> T* AdoptWorker(std::unique_ptr<T> worker, const TVec3& velocity);
    // Stop, then GoToRestPlace; nothing without the worker.
    static void SendWorkerHome(Worker* worker);
    // The level's functions, with the visitor spawner's before them.
    void PublishFunctions();
    // The customer factory's, published after the configuration scripts ran.
    void PublishCustomerFunctions();
    // The activity clock's time in ms (0 without one).
    int64_t GetClockTime() const;
    bool IsSublevelWon() const;
    // Each main-layer entity whose name has a bought upgrade takes its state.
    void ApplyBoughtUpgrades();
    void UpdateWorkerHandOver();
    // The tutorial (a sublevel with "tutorial" and an entry story): it starts on the
    // first update after the entry story was handed out; each frame while its manager
    // lives, UpdateTutorial opens the welcome once, moves the arrows until a customer
    // has left and a changing room was set up, then shows "tutorialend.lua", finishes
    // the tutorial and, once the workers are idle, ends it (EndTutorial).
    void StartTutorial();
    void UpdateTutorial();
    void EndTutorial();
    void UpdateRunningDay();
    // The sequence's steps.
    bool OpenEntryStory() override;
    Tutorial RunTutorial() override;
    void OpenReady() override;
    bool IsPlayOver() override;
    bool OpenTimeUp() override;
    bool AreLastGuestsGone() override;
    void OpenResults() override;
    bool OpenExitStory() override;
    void ShowTimeUpBanner();
    // Past kMostOvertimeMs: every guest left goes at once, counted, with one log line.
    void SendGuestsHome();
    // The property tables' file and the level's script, for log lines.
    bool FinishExitStory();
    // RunDoModal of a window script under "scripts/windows/"; false, with a log line, when
    // the script is missing (an empty dialog would stand above the day for ever).
    bool OpenWindow(const char* name);
    // Whether "scripts/windows/" + name exists; a log line when not.
    bool HasWindowScript(const char* name) const;
    void PlayLevelSound(const char* name) const;
    static void StopSounds();
    void RunConfigurationScripts();
    TWindow* FindHudWindow(const TString& name) const;
    void SetHudText(const TString& name, const TString& text) const;
    TVec3 GetNodePosition(int32_t node, const char* what) const;
    void ReadSublevelProperties(TLuaTable& subLevelTable);

    std::vector<Station*> mStations;              // owned by the main layer
    Station* mRestRoom = nullptr;                 // one of mStations
    StationCashRegister* mCashRegister = nullptr; // one of mStations
    std::vector<Customer*> mCustomers;            // owned by the main layer
    Customer* mTutorialCustomer = nullptr;        // one of mCustomers
    std::vector<Treatment*> mTreatments;          // owned by the main layer
    Station* mFoodTable = nullptr;                // one of mStations
    TreatmentBin* mTreatmentBin = nullptr;        // owned by the main layer
    Core::GraphNavigation::NavGraph mNavGraph;
    Core::ScoreRecord mScore;
    EntryNodes mEntryNodes;
    TVec3 mFoodHelperEntryPoint;
    TVec3 mMassageHelperEntryPoint;
    TVec3 mJanitorEntryPoint;
    TString mBackgroundImage;
    int16_t mColorSwatch = -1;
    int16_t mDressDetail = -1;
    float mMoneyTotal = 0.0f;
    float mTipTotal = 0.0f;
    int32_t mCustomersPaid = 0;
    int32_t mAngryCustomers = 0;
    int32_t mGuestsSentHome = 0;
    LastGuestsNotice mLastGuestsNotice;
    Core::TimedSequence mSequence;
    bool mRefused = false;
    bool mSaidTooManyStations = false;
    TString mRefusedFloor; // the floor's file that made the day refused
    int64_t mTimeUpAt = 0; // the clock's time when the time-up banner showed
    bool mAlreadyCompleted = false;
    bool mExitStoryShown = false; // once a level, also after RetryLevel
    bool mMusicStarted = false;
    TString mExitStory;
    bool mTutorialRunning = false;
    float mLastScore = -1.0f;
    ScoreFills mFills;
    bool mTutorial = false;
    bool mWaitingForWorkers = false;
    bool mWorkersReady = false;
    PeopleVelocities mVelocities;
    TString mBgm;
    std::vector<std::unique_ptr<TLuaParticleSystem>> mDecorationParticles;
    CustomerFactory mCustomerFactory;
    VisitorSpawner mVisitorSpawner;
    LevelSpawnSite mSpawnSite{*this}; // the spawners' view of this level
    TVec3 mCompletionBarPosition{0.0f, 0.0f, 1.0f};
    Jade* mJade = nullptr;
    Janitor* mJanitor = nullptr;
    FoodHelper* mFoodHelper = nullptr;
    MassageHelper* mMassageHelper = nullptr;
    // Over the queues of Jade and the Janitor, so destroyed before them.
    std::unique_ptr<DestinationHighlighter> mJadeHighlighter;
    std::unique_ptr<DestinationHighlighter> mJanitorHighlighter;
    ScoreBar* mScoreBar = nullptr; // owned by the top layer

    std::unique_ptr<ReminderManager> mReminders;
    LevelTutorialTargets mTutorialTargets{*this}; // what the tutorial points at
    std::unique_ptr<TutorialManager> mTutorialManager;
    TWindowRef mTutorialWindow; // deleted with its dialog
    bool mTutorialDialogOpened = false;
    bool mTutorialEndShown = false;
    bool mTutorialDone = false;
    std::unique_ptr<LevelEventRouter> mEventRouter; // installed while the level lives

    static int32_t sCustomerPatienceTime;
};

} // namespace YOLT::Velmora
