// savekill: kills a process of the game's player store with SIGKILL at random moments of
// its saves, again and again, and reads the stored file back after every kill. Each kind
// of save the game makes (a day's end, a minigame's end, the options' OK, a player made,
// deleted or changed, a purchase and the day's end that stores it) is made over and over
// in a child process through the calls the game's windows and activities make
// (UserManager, GameUserData, ApplyLevelResult), each time one step further: step g
// leaves a state that tells g, and tells whether it is whole. After a kill the file must
// hold the state of the last step the child finished or of the step it was making (the
// old state or the new one), whole: never a mixture, never an older state. A tool for
// tests; never part of the shipped game.

#include "engine/foundation/core/Settings.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "game/core/GameStartup.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/spa/level/LevelResult.h"
#include "tools/support/ToolFiles.h"
#include "tools/support/ToolMain.h"
#include "tools/support/ToolOptions.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using YOLT::Core::GameUserData;
using YOLT::Core::MiniGame;
using YOLT::Core::UserManager;

const TToolHelp kHelp{
    "savekill", "[OPTIONS]",
    "Kills the game's player store with SIGKILL at random moments of its saves and checks "
    "each restart reads a whole state.",
    "  --kills N           kills in all, shared out over the kinds of save in turn (default\n"
    "                      200)\n"
    "  --seed N            the seed of the random moments (default 1)\n"
    "  --data DIR          the folder the player store is kept in, a folder of its own for\n"
    "                      each kind (default: a temporary folder, removed at the end)\n"};

// What reading a stored state back gives: the step that left it, or nothing when it is
// a mixture of steps (or unreadable).
using TStep = std::optional<int>;

// A kind of save: its players and records before step 1, step g as the game makes it,
// and the step a stored state tells.
struct TKind
{
    const char* name;
    std::function<void(UserManager&)> prepare;
    std::function<void(UserManager&, GameUserData&, int)> make;
    std::function<TStep(UserManager&, const GameUserData&)> read;
    int most; // the last step there is (the child then only waits to be killed)
};

// The player "Anna", made current.
void UseAnna(UserManager& users)
{
    if (!users.UserExists("Anna"))
        users.InsertUser("Anna");
}

int Rounded(float value)
{
    return static_cast<int>(value + (value < 0.0f ? -0.5f : 0.5f));
}

// The players the deleting starts with.
constexpr int kDeleted = 200;

TStep Either(bool whole, int step)
{
    return whole ? TStep(step) : std::nullopt;
}

const TKind kKinds[] = {
    // A day won: its score goes to the earnings and the money and into the high scores.
    {"day end", UseAnna,
     [](UserManager& users, GameUserData& record, int) {
         YOLT::Velmora::LevelResult result;
         result.rank = 2;
         result.score = 1.0f;
         YOLT::Velmora::ApplyLevelResult(record, result);
         users.SaveDayResult(record, record.GetEarnings());
     },
     [](UserManager& users, const GameUserData& record) {
         const int step = Rounded(record.GetEarnings());
         const float best = users.GetHighScores().front().GetScore();
         return Either(Rounded(record.GetMoney()) == step && Rounded(best) == step, step);
     },
     1 << 20},
    // A minigame's results: its best result, the stocks it makes and their marks.
    {"minigame end", UseAnna,
     [](UserManager& users, GameUserData& record, int step) {
         record.SetMiniGameBest(MiniGame::Mixer, static_cast<float>(step));
         record.SetIncenseStock(step % 50);
         record.SetTreatmentStock(step % 3, step % 50);
         record.SetTreatmentStockAdded(step % 3);
         users.SaveUserData(record);
     },
     [](UserManager&, const GameUserData& record) {
         const int step = Rounded(record.GetMiniGameBest(MiniGame::Mixer));
         const bool whole = step <= 0 ? record.GetIncenseStock() == 0
                                      : record.GetIncenseStock() == step % 50 &&
                                            record.GetTreatmentStock(step % 3) == step % 50;
         return Either(whole, std::max(step, 0));
     },
     1 << 20},
    // The options' OK: both volumes, one save.
    {"options' OK", UseAnna,
     [](UserManager& users, GameUserData&, int step) {
         users.SaveVolumeLevels(static_cast<float>(step % 1000) / 1000.0f,
                                static_cast<float>(999 - step % 1000) / 1000.0f);
     },
     [](UserManager& users, const GameUserData&) {
         const int sound = Rounded(users.GetSoundVolume() * 1000.0f);
         const int music = Rounded(users.GetMusicVolume() * 1000.0f);
         if (sound == 850 && music == 850)
             return TStep(0); // the defaults, before the first OK
         return Either(sound + music == 999, sound);
     },
     999},
    // The name request's OK: a new player P<g>, current, with a fresh record.
    {"player made", [](UserManager&) {},
     [](UserManager& users, GameUserData&, int step) {
         users.InsertUser(TString::Printf("P%d", step));
         users.LoadUserData();
     },
     [](UserManager& users, const GameUserData&) {
         const int count = users.UserCount();
         bool whole =
             users.GetCurrentUser() == (count == 0 ? TString() : TString::Printf("P%d", count));
         for (int n = 0; n < count; ++n)
             whole = whole && users.GetUserName(n) == TString::Printf("P%d", n + 1);
         return Either(whole, count);
     },
     1000},
    // The players' Delete and Yes: the first of the players D1 to D200 goes.
    {"player deleted",
     [](UserManager& users) {
         for (int n = 1; n <= kDeleted; ++n)
             users.InsertUser(TString::Printf("D%d", n));
         users.ChangeUser(0);
     },
     [](UserManager& users, GameUserData&, int) {
         users.DeleteUser(0);
         users.LoadUserData();
     },
     [](UserManager& users, const GameUserData&) {
         const int count = users.UserCount();
         const int first = kDeleted + 1 - count;
         bool whole =
             users.GetCurrentUser() == (count == 0 ? TString() : TString::Printf("D%d", first));
         for (int n = 0; n < count; ++n)
             whole = whole && users.GetUserName(n) == TString::Printf("D%d", first + n);
         return Either(whole, kDeleted - count);
     },
     kDeleted},
    // The players' Play: the other of "Ann" and "Bea" becomes current and her record is
    // loaded. Each keeps her own record (money 1 and 2) and volumes.
    {"player changed",
     [](UserManager& users) {
         GameUserData record;
         for (const char* name : {"Ann", "Bea"}) {
             users.InsertUser(name);
             record.SetMoney(record.GetMoney() + 1.0f);
             users.SaveUserData(record);
             users.SaveVolumeLevels(record.GetMoney() / 10.0f, record.GetMoney() / 10.0f);
         }
     },
     [](UserManager& users, GameUserData&, int step) {
         users.ChangeUser(step % 2);
         users.LoadUserData();
     },
     [](UserManager& users, const GameUserData& record) {
         const int index = users.GetCurrentUser() == TString("Bea") ? 1 : 0;
         const bool whole = users.UserCount() == 2 &&
                            users.GetUserName(index) == users.GetCurrentUser() &&
                            Rounded(record.GetMoney()) == index + 1 &&
                            Rounded(users.GetSoundVolume() * 10.0f) == index + 1;
         // The step is told only up to its evenness; the next odd or even one stands for it.
         return Either(whole, index);
     },
     1 << 20},
    // The shop: an upgrade bought for 10 (its flag set, its cost taken from the money),
    // stored by the end of the day played after it.
    {"purchase",
     [](UserManager& users) {
         UseAnna(users);
         GameUserData record;
         record.SetMoney(100000.0f);
         users.SaveUserData(record);
     },
     [](UserManager& users, GameUserData& record, int step) {
         record.SetUpgradeBought(step % GameUserData::kUpgradeCount, true);
         record.SetMoney(record.GetMoney() - 10.0f);
         users.SaveDayResult(record, record.GetEarnings());
     },
     [](UserManager&, const GameUserData& record) {
         const int step = (100000 - Rounded(record.GetMoney())) / 10;
         int bought = 0;
         for (int n = 0; n < GameUserData::kUpgradeCount; ++n)
             bought += record.IsUpgradeBought(n) ? 1 : 0;
         return Either(bought == std::min(step, static_cast<int>(GameUserData::kUpgradeCount)),
                       step);
     },
     1 << 20},
};

struct TCount
{
    int kills = 0;
    int old = 0;   // read the state of the last step finished
    int fresh = 0; // read the state of the step under way
    int wrong = 0;
};

// The data folder of the kind's store from now on.
void UseFolder(const fs::path& folder)
{
    TPathMap::Get().SetDataFolders(folder.c_str(), "", "");
    TPathMap::Get().Clear(); // the file names resolved in the folder before
}

// The store over the data folder's "prefs.dat", as the game opens it.
std::unique_ptr<UserManager> OpenStore()
{
    return std::make_unique<UserManager>(std::make_unique<TPrefs>(true));
}

// The step the stored state tells, with the current player's record.
TStep ReadStored(const TKind& kind)
{
    auto users = OpenStore();
    GameUserData record;
    users->AttachUserData(&record);
    users->LoadUserData();
    return kind.read(*users, record);
}

// The child: steps on from the stored state, one byte down the pipe after each step.
[[noreturn]] void MakeSteps(const TKind& kind, int ended)
{
    auto users = OpenStore();
    GameUserData record;
    users->AttachUserData(&record);
    users->LoadUserData();
    const TStep stored = kind.read(*users, record);
    for (int step = stored.value_or(0) + 1;; ++step) {
        if (step > kind.most) {
            pause();
            continue;
        }
        kind.make(*users, record, step);
        (void)!write(ended, "s", 1);
    }
}

// One kill at a random moment of the child's steps; the count of steps it finished, or
// -1 when it ended before it could be killed.
int KillOnce(const TKind& kind, std::mt19937& random)
{
    using TClock = std::chrono::steady_clock;
    int ended[2];
    if (pipe(ended) != 0)
        return -1;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        close(ended[0]);
        MakeSteps(kind, ended[1]);
    }
    close(ended[1]);
    char byte = 0;
    int finished = 0;
    // The length of one step, from the second to end, sets the range of the moment.
    std::chrono::microseconds cycle{1000};
    if (read(ended[0], &byte, 1) == 1) {
        ++finished;
        const TClock::time_point first = TClock::now();
        if (read(ended[0], &byte, 1) == 1) {
            ++finished;
            cycle = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - first);
        }
    }
    std::uniform_int_distribution<long> moment(0, static_cast<long>(cycle.count()));
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    while (read(ended[0], &byte, 1) == 1)
        ++finished;
    close(ended[0]);
    return finished;
}

int Run(int argc, char** argv)
{
    int64_t kills = 200;
    int64_t seed = 1;
    std::string data;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (i + 1 >= argc)
            return UsageError(kHelp);
        const char* value = argv[++i];
        if (word == "--kills") {
            if (!ReadWholeNumber("savekill", "--kills", value, 1, 100000, kills))
                return 2;
        } else if (word == "--seed") {
            if (!ReadWholeNumber("savekill", "--seed", value, 0, 4294967295LL, seed))
                return 2;
        } else if (word == "--data") {
            data = value;
        } else {
            return UsageError(kHelp);
        }
    }
    fs::path root = data;
    const bool temporary = data.empty();
    if (temporary) {
        std::string pattern = (fs::temp_directory_path() / "velmora_savekill_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "savekill: cannot make a temporary folder\n");
            return 1;
        }
        root = pattern;
    } else if (!MakeOutputFolder("savekill", data)) {
        return 1;
    }
    // The game's own identity: its cipher key and install key.
    YOLT::Core::SetGameIdentity();
    std::mt19937 random(static_cast<uint32_t>(seed));
    const size_t kindCount = std::size(kKinds);
    std::vector<TCount> counts(kindCount);
    std::vector<int> last(kindCount, 0);
    for (size_t k = 0; k < kindCount; ++k) {
        const fs::path folder = root / std::to_string(k);
        fs::remove_all(folder);
        fs::create_directories(folder);
        UseFolder(folder);
        auto users = OpenStore();
        kKinds[k].prepare(*users);
    }
    int failures = 0;
    for (int64_t round = 0; round < kills; ++round) {
        const size_t k = static_cast<size_t>(round) % kindCount;
        const TKind& kind = kKinds[k];
        UseFolder(root / std::to_string(k));
        const int finished = KillOnce(kind, random);
        const TStep stored = ReadStored(kind);
        TCount& count = counts[k];
        ++count.kills;
        if (finished < 0) {
            std::fprintf(stderr, "savekill: %s: the child could not be started\n", kind.name);
            return 1;
        }
        // Changing players tells steps only up to their evenness.
        const bool parity = std::string(kind.name) == "player changed";
        const int expected = std::min(last[k] + finished, kind.most);
        auto same = [&](int a, int b) { return parity ? a % 2 == b % 2 : a == b; };
        if (stored && same(*stored, expected)) {
            ++count.old;
        } else if (stored && expected < kind.most && same(*stored, expected + 1)) {
            ++count.fresh;
        } else {
            ++count.wrong;
            ++failures;
            std::printf("savekill: %s: kill %lld: %s (the old state is step %d)\n", kind.name,
                        static_cast<long long>(round),
                        stored ? TString::Printf("read step %d", *stored).CStr()
                               : "read a mixture of steps",
                        expected);
        }
        last[k] = stored.value_or(expected);
        if (parity)
            last[k] = expected + (stored && !same(*stored, expected) ? 1 : 0);
    }
    for (size_t k = 0; k < kindCount; ++k)
        std::printf("savekill: %-15s %4d kills: %4d read the old state, %4d the new, %d neither\n",
                    kKinds[k].name, counts[k].kills, counts[k].old, counts[k].fresh,
                    counts[k].wrong);
    std::printf("savekill: %lld kills, %d restarts read neither the old nor the new state\n",
                static_cast<long long>(kills), failures);
    if (temporary)
        fs::remove_all(root);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &Run);
}
