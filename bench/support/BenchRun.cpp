/*
 * Labels each benchmark with its goal, runs Google Benchmark's command line through TBenchReporter
 * unless a format is asked for, and can pin the process to the core it is on.
 */
#include "bench/support/BenchRun.h"

#include "bench/support/TBenchReporter.h"

#include <cstdio>
#include <cstring>
#include <sched.h>
#include <string>

void SetGoal(benchmark::State& state, const char* goal)
{
    state.SetLabel(std::string("goal: ") + goal);
}

void SetNoGoal(benchmark::State& state, const char* why)
{
    state.SetLabel(std::string("no goal: ") + why);
}

int RunBenchmarks(int argc, char** argv)
{
    bool ownFormat = true;
    for (int i = 1; i < argc; ++i) {
        // Scanned before Initialize, which removes the flags it parses from argv. The 18-character
        // prefix also matches forms such as --benchmark_format=json.
        if (std::strncmp(argv[i], "--benchmark_format", 18) == 0)
            ownFormat = false;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (ownFormat) {
        TBenchReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}

bool KeepToOneCore()
{
    const int core = sched_getcpu();
    if (core < 0)
        return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    // Pid 0 sets the calling thread's mask, and threads and child processes started afterwards
    // inherit it.
    if (sched_setaffinity(0, sizeof(set), &set) != 0)
        return false;
    std::printf("(kept to core %d: both sides of the comparison run on it)\n", core);
    return true;
}
