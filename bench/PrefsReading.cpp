// Reading the player file when it is made to cost the reader much: every kind of
// CraftedPrefsFile.h (damaged leads with headers every 8 bytes reaching the end or
// chained, claims landing inside whole "USER" chunks or over them, a damaged span every
// 15 bytes, and whole chunks as tiny as they come) at 1, 4, 16 and 64 MiB; beside them,
// a file of 64 MiB of whole chunks (1024 values of 64 KiB), the most the reader takes.
//
// Counters: "work per byte" (the reader's one account, TPrefsChunkReader::Work, over the
// file's size: the bound is 8 and 64 KiB, whatever the bytes), "ms per MiB" and "x whole"
// (the time per byte over the whole file's). Goal: time linear in the size (the ms per
// MiB the same at every size), and no file costing more than four times what the whole
// file costs a byte. Before the account counted every step, 256 KiB of "USER" units took
// 18 s, 1 MiB 244 s.

#include "bench/support/BenchRun.h"
#include "engine/foundation/prefs/EncryptionWrapper.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/foundation/prefs/TPrefsChunkReader.h"
#include "tools/prefs-seeds/CraftedPrefsFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const char* const kKey = "tqzrwvxkMJHP";
constexpr size_t kMiB = size_t(1) << 20;

const char* const kKindNames[] = {"to the end",    "chained",     "user units",  "claims over",
                                  "damaged units", "whole users", "whole pairs", "whole sections"};

std::vector<uint8_t> WholeFile()
{
    TPrefs prefs(false, kKey, "velmora");
    const std::vector<uint8_t> value(64 << 10, 0x5a);
    for (int i = 0; i < 1024; ++i)
        prefs.SetBinary(TString::Printf("value%d", i), value.data(), int(value.size()), i % 8);
    return prefs.BuildFileImage();
}

struct TRead
{
    double seconds = 0;
    size_t work = 0;
};

// One read as the store does it, the values it keeps freed again within the time.
TRead ReadOnce(const std::vector<uint8_t>& file)
{
    const auto start = std::chrono::steady_clock::now();
    EncryptionWrapper cipher;
    cipher.Init(kKey);
    TPrefsChunkReader reader(cipher, "crafted");
    TRead read;
    {
        TPrefsSections sections;
        const TPrefsChunkReader::TResult result =
            reader.Read(file.data(), file.size(), "velmora", sections);
        benchmark::DoNotOptimize(result.read);
        read.work = result.work;
    }
    read.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return read;
}

// The whole 64 MiB file's reading time per byte, measured once (the best of three).
double WholeSecondsPerByte()
{
    static const double seconds = [] {
        const std::vector<uint8_t> file = WholeFile();
        double best = ReadOnce(file).seconds;
        for (int i = 0; i < 2; ++i) {
            const double again = ReadOnce(file).seconds;
            best = again < best ? again : best;
        }
        return best / double(file.size());
    }();
    return seconds;
}

void Report(benchmark::State& state, size_t bytes, const TRead& read)
{
    state.counters["MiB"] = double(bytes) / double(kMiB);
    state.counters["work per byte"] = double(read.work) / double(bytes);
    state.counters["ms per MiB"] = read.seconds * 1e3 / (double(bytes) / double(kMiB));
    state.counters["x whole"] = read.seconds / double(bytes) / WholeSecondsPerByte();
}

void BM_PrefsWhole64MiB(benchmark::State& state)
{
    const std::vector<uint8_t> file = WholeFile();
    TRead read;
    for (auto _ : state)
        read = ReadOnce(file);
    Report(state, file.size(), read);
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
    TRead read;
    for (auto _ : state)
        read = ReadOnce(file);
    Report(state, size, read);
    state.SetLabel(kKindNames[state.range(0)]);
    SetGoal(state, "the same ms per MiB at every size; \"x whole\" at most 4");
}
BENCHMARK(BM_PrefsCrafted)
    ->ArgsProduct({{int(TCraftedPrefs::kToTheEnd), int(TCraftedPrefs::kChained),
                    int(TCraftedPrefs::kUserUnits), int(TCraftedPrefs::kClaimsOverChunks),
                    int(TCraftedPrefs::kDamagedUnits), int(TCraftedPrefs::kWholeUsers),
                    int(TCraftedPrefs::kWholePairs), int(TCraftedPrefs::kWholeSections)},
                   {1, 4, 16, 64}})
    ->ArgNames({"kind", "MiB"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
