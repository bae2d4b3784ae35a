#pragma once

// What every Google Benchmark program of bench/ shares: the goal beside a benchmark's
// figure, and the run with the reporter `make bench` shows (TBenchReporter). A program
// without a main of its own gets BenchMain.cpp's, which only calls RunBenchmarks.

#include <benchmark/benchmark.h>

// The goal the benchmark's figure is read against, shown beside it ("goal: " + goal).
void SetGoal(benchmark::State& state, const char* goal);
// For a benchmark without a goal of its own, why it is there ("no goal: " + why).
void SetNoGoal(benchmark::State& state, const char* why);

// Google Benchmark's command line and run: reported by TBenchReporter, unless
// --benchmark_format asks for the library's own forms. The program's exit code.
int RunBenchmarks(int argc, char** argv);

// Keeps this program, and the threads and programs it starts from now on, on the core it
// runs on now, and says so on standard output. For a benchmark that compares itself with
// a peer in one run: both sides then run on the same core, where the cores of a virtual
// machine can differ in speed by a third. False when the system refused.
bool KeepToOneCore();
