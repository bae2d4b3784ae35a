// Reading the player file when it is made to cost the reader much (CraftedPrefsFile.h):
// its leading chunk damaged, then a "KVPR" header every 8 bytes, each length reaching the
// file's end ("to the end"), or leading to a place where a chunk as written would be
// followed by another ("chained", in stretches of a quarter of the file, 4 MiB at most),
// at 1, 4, 16 and 64 MiB; beside it, a file of 64 MiB of
// whole chunks (1024 values of 64 KiB), the most the reader takes.
//
// Goal: time linear in the size (the ms per MiB the same at every size), and the 64 MiB
// crafted files in about the time the 64 MiB of whole chunks takes ("x whole" near 1,
// at most kSearchBudgetFactor + 1). Before the search had its budget, 256 KiB of the
// first kind took 98 s.

#include "bench/support/BenchRun.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "tools/prefs-seeds/CraftedPrefsFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const char* const kKey = "tqzrwvxkMJHP";
constexpr size_t kMiB = size_t(1) << 20;

std::vector<uint8_t> WholeFile()
{
    TPrefs prefs(false, kKey, "velmora");
    const std::vector<uint8_t> value(64 << 10, 0x5a);
    for (int i = 0; i < 1024; ++i)
        prefs.SetBinary(TString::Printf("value%d", i), value.data(), int(value.size()), i % 8);
    return prefs.BuildFileImage();
}

double ReadSeconds(const std::vector<uint8_t>& file)
{
    const auto start = std::chrono::steady_clock::now();
    TPrefs prefs(false, kKey, "velmora");
    benchmark::DoNotOptimize(prefs.LoadFromBytes(file.data(), file.size()));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The whole 64 MiB file's reading time, measured once (the best of three).
double WholeSeconds()
{
    static const double seconds = [] {
        const std::vector<uint8_t> file = WholeFile();
        double best = ReadSeconds(file);
        for (int i = 0; i < 2; ++i) {
            const double again = ReadSeconds(file);
            best = again < best ? again : best;
        }
        return best;
    }();
    return seconds;
}

void Report(benchmark::State& state, size_t bytes, double seconds)
{
    state.counters["MiB"] = double(bytes) / double(kMiB);
    state.counters["ms per MiB"] = seconds * 1e3 / (double(bytes) / double(kMiB));
    state.counters["x whole"] = seconds / WholeSeconds() * (double(64 * kMiB) / double(bytes));
}

void BM_PrefsWhole64MiB(benchmark::State& state)
{
    const std::vector<uint8_t> file = WholeFile();
    double seconds = 0;
    for (auto _ : state)
        seconds = ReadSeconds(file);
    Report(state, file.size(), seconds);
    SetNoGoal(state, "the yardstick: 64 MiB of whole chunks");
}
BENCHMARK(BM_PrefsWhole64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrefsCrafted(benchmark::State& state)
{
    const auto kind = TCraftedPrefs(state.range(0));
    const size_t size = size_t(state.range(1)) * kMiB;
    // Chains of a quarter of the file at most, so even 1 MiB holds four.
    const size_t stretch = size / 4 < TPrefs::kMaxChunkLength ? size / 4 : TPrefs::kMaxChunkLength;
    const std::string text = CraftedPrefsFile(size, kind, stretch);
    const std::vector<uint8_t> file(text.begin(), text.end());
    double seconds = 0;
    for (auto _ : state)
        seconds = ReadSeconds(file);
    Report(state, size, seconds);
    SetGoal(state, kind == TCraftedPrefs::kChained
                       ? "chained: the same ms per MiB at every size; \"x whole\" at most 3"
                       : "to the end: the same ms per MiB at every size; \"x whole\" at most 3");
}
BENCHMARK(BM_PrefsCrafted)
    ->ArgsProduct({{int(TCraftedPrefs::kToTheEnd), int(TCraftedPrefs::kChained)}, {1, 4, 16, 64}})
    ->ArgNames({"chained", "MiB"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
