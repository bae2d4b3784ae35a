#include "engine/platform/sdl/TSdlAudioDevice.h"

#include "tests/support/TScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ThreadsOfThisProcess.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// SDL's disk driver writes every period its thread plays to a file, the silence of a
// paused device too: the file's length counts the thread's turns, so the test waits for
// turns, not for a while. Close joins SDL's thread: nothing can call after it.
TEST(TSdlAudioDevice, CallsFillOnlyWhileOpenAndUnpaused)
{
    TTempFolder folder;
    const std::string played = folder / "played.raw";
    TScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    TScopedEnvironment file("SDL_DISKAUDIOFILE", played.c_str());
    std::unique_ptr<TAudioDevice> device = TAudioDevice::Create();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetSampleRate(), 0);
    std::atomic<int> calls{0};
    std::atomic<int> lastCount{0};
    const std::set<pid_t> before = ThreadIds();
    ASSERT_TRUE(device->Open(44100, 1024, [&](int16_t* frames, int count) {
        for (int i = 0; i < count * 2; ++i)
            frames[i] = 0;
        lastCount = count;
        ++calls;
    }));
    EXPECT_GT(device->GetSampleRate(), 0);
    // SDL's thread names itself once it runs, which a loaded machine may put off past Open.
    std::vector<pid_t> audioThreads;
    ASSERT_TRUE(WaitUntil([&] {
        audioThreads.clear();
        for (pid_t thread : ThreadIds())
            if (before.count(thread) == 0 && ThreadName(thread).rfind("SDLAudio", 0) == 0)
                audioThreads.push_back(thread);
        return !audioThreads.empty();
    })) << "SDL's audio thread never ran";
    ASSERT_EQ(audioThreads.size(), 1u);
    constexpr std::uintmax_t kPeriodBytes = 1024 * 2 * 2;
    ASSERT_TRUE(WaitUntil([&] {
        std::error_code error;
        return std::filesystem::file_size(played, error) >= 2 * kPeriodBytes && !error;
    })) << "SDL's thread played no two periods";
    EXPECT_EQ(calls.load(), 0); // opened paused
    device->SetPaused(false);
    ASSERT_TRUE(WaitUntil([&] { return calls.load() >= 2; }));
    EXPECT_EQ(lastCount.load(), 1024);
    device->Close();
    const int afterClose = calls.load();
    EXPECT_EQ(ThreadIds().count(audioThreads.front()), 0u) << "SDL's thread outlived Close";
    EXPECT_EQ(calls.load(), afterClose);
    EXPECT_EQ(device->GetSampleRate(), 0);
    device->Close(); // safe twice
}

TEST(TSdlAudioDevice, NoDeviceWhenTheDriverDoesNotExist)
{
    TScopedEnvironment driver("SDL_AUDIODRIVER", "nonexistent");
    EXPECT_EQ(TAudioDevice::Create(), nullptr);
}

} // namespace
