// ci-playthrough on a stand-in journey: a copy of the script in a tree of the test's own,
// whose Makefile builds nothing and whose release spa bot is a script that sleeps, or
// ends at once as a journey would. The pid file is whole before the journey's first step
// and once start has returned; stop ends every process the journey started, the ones
// timeout moved into a process group of their own too, also when it comes at once;
// finish judges the status it reads whole, and stops a journey that outlasts its limit;
// a journey started with an owner ends with it, however the owner ended, and also when
// a runner's SIGKILL cuts the owner's own stop short. The tests wait for what the script
// promises (a file in place, a process gone), never for a while: their bounds only keep
// a broken script from hanging them.

#include "tests/tools/ToolTest.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A process of the journey's session as /proc shows it.
struct TProcess
{
    pid_t mPid = 0;
    char mState = '?';
    pid_t mGroup = 0;
    std::string mName;
};

// The processes of session, ended ones (zombies, waiting for whoever adopted them to
// reap them) left out.
std::vector<TProcess> RunningInSession(pid_t session)
{
    std::vector<TProcess> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line))
            continue;
        const size_t open = line.find('(');
        const size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        TProcess process;
        pid_t parent = 0;
        pid_t itsSession = 0;
        rest >> process.mState >> parent >> process.mGroup >> itsSession;
        process.mPid = std::stoi(name);
        process.mName = line.substr(open + 1, close - open - 1);
        if (itsSession == session && process.mState != 'Z')
            found.push_back(process);
    }
    return found;
}

std::string Names(const std::vector<TProcess>& processes)
{
    std::string names;
    for (const TProcess& process : processes)
        names += std::to_string(process.mPid) + " " + process.mName + " (" + process.mState + ")\n";
    return names;
}

class CiPlaythroughTest : public ToolTest
{
protected:
    // The script and its shared command-line piece copied into tree/tools/, a Makefile
    // whose build-playthrough does nothing, and journey (a shell script's body) as the
    // release spa bot.
    void MakeTree(const std::string& journey)
    {
        const fs::path source = fs::path(VELMORA_SOURCE_DIR) / "tools";
        fs::create_directories(mFolder / "tree" / "tools" / "support");
        fs::copy_file(source / "ci-playthrough", mFolder / "tree" / "tools" / "ci-playthrough");
        fs::copy_file(source / "support" / "command-line.sh",
                      mFolder / "tree" / "tools" / "support" / "command-line.sh");
        Write("tree/Makefile", "build-playthrough:\n\t@true\n");
        const fs::path bot = Write("tree/build/release/tools/spabot", "#!/bin/sh\n" + journey);
        fs::permissions(bot, fs::perms::owner_all);
    }

    TToolResult Script(const std::vector<std::string>& arguments) const
    {
        return RunProgram((mFolder / "tree" / "tools" / "ci-playthrough").string(), arguments);
    }

    // The journey's session, from the pid file start wrote.
    pid_t Session() const
    {
        std::ifstream in(mFolder / "tree" / "build" / "playthrough.pid");
        pid_t session = 0;
        in >> session;
        return session;
    }

    // What the stand-in journey read of the pid file at its first step (its mark).
    std::string PidFileTheJourneySaw() const { return Read(mFolder / "tree" / "journey-runs"); }

    std::string PidFile() const { return Read(mFolder / "tree" / "build" / "playthrough.pid"); }

    // Waits until the stand-in journey has written its mark: its sleeps are about to run.
    // The bound only keeps a broken script from hanging the test.
    bool WaitForTheJourney() const
    {
        for (int i = 0; i < 6000 && !fs::exists(mFolder / "tree" / "journey-runs"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(mFolder / "tree" / "journey-runs");
    }

    // Waits until process of session run as done says, and returns them. The bound (a
    // minute) only keeps a journey that never gets there from hanging the test.
    template <class TDone> static std::vector<TProcess> WaitInSession(pid_t session, TDone done)
    {
        std::vector<TProcess> processes = RunningInSession(session);
        for (int i = 0; i < 6000 && !done(processes); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            processes = RunningInSession(session);
        }
        return processes;
    }

    // Until no process of session runs: what still does.
    static std::vector<TProcess> WaitUntilGone(pid_t session)
    {
        return WaitInSession(session, [](const auto& processes) { return processes.empty(); });
    }

    // Until the stand-in journey's sleeps run (the mark comes just before them) and, with
    // an owner, its watcher waits (perl): the processes of the session then.
    static std::vector<TProcess> WaitForTheSleeps(pid_t session, bool watched = false)
    {
        return WaitInSession(session, [watched](const auto& processes) {
            return std::count_if(processes.begin(), processes.end(),
                                 [](const TProcess& p) { return p.mName == "sleep"; }) == 2 &&
                   (!watched || std::any_of(processes.begin(), processes.end(),
                                            [](const TProcess& p) { return p.mName == "perl"; }));
        });
    }

    // Until the session's leader has ended (a stop's polite signal reached it).
    static std::vector<TProcess> WaitForTheLeaderToEnd(pid_t session)
    {
        return WaitInSession(session, [session](const auto& processes) {
            return std::none_of(processes.begin(), processes.end(),
                                [session](const TProcess& p) { return p.mPid == session; });
        });
    }

    // A stand-in for the CI run, as .ci/run starts the journey: a shell in a process group
    // of its own that starts it with itself as the owner, then goes on with a long step;
    // with stopsOnExit, as .ci/run does, it stops the journey however it exits (a SIGTERM
    // too). Its pid (and group); -1 when it could not be started.
    pid_t StartOwner(bool stopsOnExit = false) const
    {
        const char* const run = stopsOnExit
                                    ? "trap '\"$0\" stop' EXIT; "
                                      "\"$0\" start --owner $$ || exit 1; sleep 600; exit 0"
                                    : "\"$0\" start --owner $$ || exit 1; sleep 600; exit 0";
        const std::string script = (mFolder / "tree" / "tools" / "ci-playthrough").string();
        const pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            const int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, 0);
            dup2(devNull, 1);
            dup2(devNull, 2);
            execl("/bin/bash", "bash", "-c", run, script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid > 0)
            setpgid(pid, pid); // also here, so that the group exists before it is signalled
        return pid;
    }

    // Starts a stand-in CI run (StartOwner) and waits until its journey's sleeps run and
    // the owner's watcher waits beside them; the journey found the pid file whole at its
    // first step.
    void StartOwnedJourney(bool stopsOnExit, pid_t& owner, pid_t& session) const
    {
        owner = StartOwner(stopsOnExit);
        ASSERT_GT(owner, 0);
        ASSERT_TRUE(WaitForTheJourney());
        session = Session();
        ASSERT_GT(session, 1);
        EXPECT_EQ(PidFileTheJourneySaw(), PidFile());
        const std::vector<TProcess> running = WaitForTheSleeps(session, true);
        const auto named = [&running](const char* name) {
            return std::count_if(running.begin(), running.end(),
                                 [name](const TProcess& p) { return p.mName == name; });
        };
        EXPECT_EQ(named("sleep"), 2) << Names(running);
        EXPECT_EQ(named("perl"), 1) << "the owner's watcher\n" << Names(running);
    }

    std::string Log() const { return Read(mFolder / "tree" / "build" / "playthrough.log"); }

    void TearDown() override
    {
        // A failed case leaves no journey behind it either.
        if (fs::exists(mFolder / "tree" / "build" / "playthrough.pid"))
            Script({"stop"});
        ToolTest::TearDown();
    }
};

// The stand-ins first copy the pid file as they find it to their mark (renamed into
// place, so that it is whole when seen), then sleep in a child in the background and one
// in front, as a journey's processes wait; the second does not hear the polite signal.
const char* const kSleepers[] = {
    "cat build/playthrough.pid > mark; mv mark journey-runs\nsleep 600 &\nsleep 600\n",
    "trap '' TERM\ncat build/playthrough.pid > mark; mv mark journey-runs\nsleep 600 &\nsleep "
    "600\n",
};

// The pid file is whole once start has returned, and before the journey's first step:
// the journey finds in it the session it runs in. With an owner that lives on (this
// test), its watcher is one more process of the journey's session, which stop ends as
// well, though it does not hear the polite signal. A stop that comes at once, before the
// journey has made a step, ends it just as well.
TEST_F(CiPlaythroughTest, StopLeavesNoProcessOfTheJourney)
{
    const std::vector<std::string> starts[] = {{"start"},
                                               {"start", "--owner", std::to_string(getpid())}};
    const struct
    {
        const char* journey;
        const std::vector<std::string>& start;
        bool atOnce; // stop right after start, before the journey's first step
    } cases[] = {
        {kSleepers[0], starts[0], false}, {kSleepers[1], starts[0], false},
        {kSleepers[0], starts[1], false}, {kSleepers[1], starts[1], false},
        {kSleepers[1], starts[0], true},  {kSleepers[1], starts[1], true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.journey) + (c.start.size() > 1 ? " with an owner" : "") +
                     (c.atOnce ? ", stopped at once" : ""));
        fs::remove_all(mFolder / "tree");
        MakeTree(c.journey);
        const TToolResult started = Script(c.start);
        ASSERT_EQ(started.mStatus, 0) << started.mErr;
        const std::string pidFile = PidFile();
        const pid_t session = Session();
        ASSERT_GT(session, 1);
        // The session and the time it started, whole.
        EXPECT_TRUE(
            std::regex_match(pidFile, std::regex(std::to_string(session) + " [1-9][0-9]*\n")))
            << pidFile;
        if (!c.atOnce) {
            ASSERT_TRUE(WaitForTheJourney());
            EXPECT_EQ(PidFileTheJourneySaw(), pidFile);
            // The journey runs under timeout, in a process group of its own: killing the
            // session's own group alone would leave it running.
            const std::vector<TProcess> before = WaitForTheSleeps(session, c.start.size() > 1);
            EXPECT_TRUE(std::any_of(before.begin(), before.end(), [session](const TProcess& p) {
                return p.mGroup != session;
            })) << Names(before);
            EXPECT_TRUE(std::any_of(before.begin(), before.end(), [](const TProcess& p) {
                return p.mName == "sleep";
            })) << Names(before);
        }

        const TToolResult stopped = Script({"stop"});
        EXPECT_EQ(stopped.mStatus, 0) << stopped.mErr;
        EXPECT_EQ(stopped.mErr, "");
        EXPECT_EQ(Names(RunningInSession(session)), "");
        EXPECT_FALSE(fs::exists(mFolder / "tree" / "build" / "playthrough.pid"));
        // A second stop has nothing to do.
        EXPECT_EQ(Script({"stop"}).mStatus, 0);
    }
}

// The CI run killed with SIGKILL to its process group has no step left to stop the
// journey, nor a trap: the journey's watcher sees its owner gone, says so in the log and
// ends every process of the journey, the one that does not hear SIGTERM too. A SIGTERM
// to the run's group ends it the same way.
TEST_F(CiPlaythroughTest, TheJourneyEndsWithItsOwnerHoweverTheOwnerEnded)
{
    for (const int signal : {SIGKILL, SIGTERM}) {
        for (const char* journey : kSleepers) {
            SCOPED_TRACE(std::string(strsignal(signal)) + " to the owner; " + journey);
            fs::remove_all(mFolder / "tree");
            MakeTree(journey);
            pid_t owner = -1;
            pid_t session = 0;
            ASSERT_NO_FATAL_FAILURE(StartOwnedJourney(false, owner, session));
            ASSERT_EQ(kill(-owner, signal), 0);
            int status = 0;
            ASSERT_EQ(waitpid(owner, &status, 0), owner);
            EXPECT_EQ(Names(WaitUntilGone(session)), "");
            EXPECT_NE(Log().find("ci-playthrough: the CI run (pid " + std::to_string(owner) +
                                 ") has ended; the journey ends with it\n"),
                      std::string::npos)
                << Log();
            EXPECT_FALSE(fs::exists(mFolder / "tree" / "build" / "playthrough.pid"));
        }
    }
}

// A CI runner that cancels the run sends SIGTERM to its process group and SIGKILL a second
// later. The run's trap stops the journey, and the SIGKILL ends that stop within its
// grace, before it sends SIGKILL to what did not hear SIGTERM; here the SIGKILL comes as
// soon as the stop's polite signal has ended the journey's leader, whatever the load. The
// watcher, which no polite signal ends, finishes the stop: the journey that does not hear
// SIGTERM is gone within the grace (waited for, within the bound that keeps a broken
// script from hanging the test).
TEST_F(CiPlaythroughTest, TheJourneyEndsWhenARunnerCutsTheRunsStopShort)
{
    MakeTree(kSleepers[1]);
    pid_t owner = -1;
    pid_t session = 0;
    ASSERT_NO_FATAL_FAILURE(StartOwnedJourney(true, owner, session));
    ASSERT_EQ(kill(-owner, SIGTERM), 0);
    const std::vector<TProcess> stopping = WaitForTheLeaderToEnd(session);
    EXPECT_TRUE(std::none_of(stopping.begin(), stopping.end(),
                             [session](const TProcess& p) { return p.mPid == session; }))
        << "the run's stop began\n"
        << Names(stopping);
    ASSERT_EQ(kill(-owner, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(owner, &status, 0), owner);
    EXPECT_EQ(Names(WaitUntilGone(session)), "");
}

// A journey that ends while its owner lives leaves nothing behind either: the watcher
// ends what the journey left running and goes with it, and finish judges it as ever. A
// start whose owner does not run is refused, with nothing started.
TEST_F(CiPlaythroughTest, TheOwnersWatcherLeavesWithTheJourney)
{
    MakeTree("sleep 600 &\necho 'ending: the spa by the sea'\n");
    const TToolResult started = Script({"start", "--owner", std::to_string(getpid())});
    ASSERT_EQ(started.mStatus, 0) << started.mErr;
    const pid_t session = Session();
    EXPECT_EQ(Names(WaitUntilGone(session)), "");
    const TToolResult finished = Script({"finish"});
    EXPECT_EQ(finished.mStatus, 0) << finished.mErr;
    EXPECT_EQ(Log().find("the CI run"), std::string::npos) << Log();

    fs::remove_all(mFolder / "tree");
    MakeTree("touch journey-runs\n");
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const TToolResult refused = Script({"start", "--owner", std::to_string(gone)});
    EXPECT_EQ(refused.mStatus, 1);
    EXPECT_EQ(refused.mErr, "ci-playthrough: there is no process " + std::to_string(gone) +
                                " to end the journey with\n");
    EXPECT_FALSE(fs::exists(mFolder / "tree" / "build" / "playthrough.pid"));
}

// finish reads the status whole and judges it; a journey past the limit finish was given
// is stopped, with its processes, and named as the reason.
TEST_F(CiPlaythroughTest, FinishJudgesTheJourneyWithinItsLimit)
{
    const struct
    {
        const char* journey;
        std::vector<std::string> finish;
        int status;
        const char* out; // a line of the standard output
        const char* err; // the last line of the standard error stream
    } cases[] = {
        {"echo 'playthrough: 3 days played'\necho 'ending: the spa by the sea'\n",
         {"finish"},
         0,
         "ending: the spa by the sea\n",
         ""},
        {"echo 'playthrough: stalled: day 2 never ended'\nexit 3\n",
         {"finish"},
         1,
         "",
         "ci-playthrough: FAILED: playthrough: stalled: day 2 never ended\n"},
        {"echo 'ending: none'\nexit 4\n",
         {"finish", "600"},
         1,
         "",
         "ci-playthrough: FAILED: the journey ended with exit code 4, before its ending\n"},
        {kSleepers[0],
         {"finish", "1"},
         1,
         "",
         "ci-playthrough: FAILED: ci-playthrough: the journey was stopped: it had not ended "
         "within 1 s\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journey);
        fs::remove_all(mFolder / "tree");
        MakeTree(c.journey);
        ASSERT_EQ(Script({"start"}).mStatus, 0);
        const pid_t session = Session();
        const TToolResult finished = Script(c.finish);
        EXPECT_EQ(finished.mStatus, c.status) << finished.mOut << finished.mErr;
        EXPECT_NE(finished.mOut.find(c.out), std::string::npos) << finished.mOut;
        const size_t last = finished.mErr.rfind('\n', finished.mErr.size() - 2);
        EXPECT_EQ(finished.mErr.substr(last == std::string::npos ? 0 : last + 1), c.err);
        EXPECT_EQ(Names(RunningInSession(session)), "");
        EXPECT_FALSE(fs::exists(mFolder / "tree" / "build" / "playthrough.status.part"));
        EXPECT_FALSE(fs::exists(mFolder / "tree" / "build" / "playthrough.pid"));
    }

    fs::remove_all(mFolder / "tree");
    MakeTree("exit 0\n");
    const TToolResult unstarted = Script({"finish"});
    EXPECT_EQ(unstarted.mStatus, 1);
    EXPECT_EQ(unstarted.mErr, "ci-playthrough: no journey was started (ci-playthrough start)\n");
}

} // namespace
