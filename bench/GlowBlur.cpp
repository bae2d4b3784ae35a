// The glow cache and the box blur behind it, on a 256 x 256 picture loaded from a PNG
// file (a soft-edged round shape, clear around it, as station and button pictures are):
//   GlowCold: the glow built for a source the cache does not hold yet (radius 8, two
//     passes, strength 2: a 288 x 288 glow), what a highlight costs the first time it is
//     shown (goal: under 2 ms);
//   GlowCached: the same request once the cache holds it, what every later highlight
//     costs (goal: next to nothing, well under 1 µs);
//   Blur512: one pass of radius 8 over all four channels of a 512 x 512 texture.
// bench_GlowBlur --png FOLDER writes the picture and its glow to look at.

#include "bench/support/BenchRun.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/graphics/TTexture.h"
#include "game/core/graphics/GlowManager.h"
#include "game/core/graphics/TextureManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

using YOLT::Core::Texture::GlowManager;
using YOLT::Core::Texture::TextureManager;

constexpr int kSide = 256;
const TColor kGlowColour(1.0f, 0.85f, 0.3f, 1.0f);

// A side x side picture: a disc with a soft edge over a clear background, shaded.
std::shared_ptr<TTexture> DiscPicture(int side)
{
    std::shared_ptr<TTexture> texture = TTexture::Create(side, side, true);
    uint32_t* texels = nullptr;
    int pitch = 0;
    texture->Lock(texels, pitch);
    const float centre = side / 2.0f;
    const float radius = side * 0.4f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            const float cover = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            const auto shade = static_cast<uint32_t>(120 + 100 * (1.0f - distance / radius));
            texels[y * pitch + x] = static_cast<uint32_t>(cover * 255.0f) << 24 |
                                    std::min(shade, 255u) << 8 | 0x30u << 16 | 0x90u;
        }
    texture->Unlock();
    return texture;
}

// The picture as the game has it: saved as a PNG file and loaded through the cache. The
// folder's name is lower case, as the engine folds file names.
class TPictureFile
{
public:
    TPictureFile()
        : mFolder(std::filesystem::temp_directory_path() /
                  ("velmora-glow-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(mFolder);
        const TString root = (mFolder.string() + "/").c_str();
        TPathMap::Get().SetDataFolders(root, root, root);
        DiscPicture(kSide)->Save("user:disc.png", 1.0f);
        mTexture = TTexture::Get("user:disc.png");
        if (!mTexture)
            std::fprintf(stderr, "bench_GlowBlur: %s: the picture did not load\n", root.CStr());
    }
    ~TPictureFile()
    {
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
    }
    TPictureFile(const TPictureFile&) = delete;
    TPictureFile& operator=(const TPictureFile&) = delete;

    const std::shared_ptr<TTexture>& Texture() const { return mTexture; }

private:
    std::filesystem::path mFolder;
    std::shared_ptr<TTexture> mTexture;
};

void BM_GlowCold(benchmark::State& state)
{
    const TPictureFile picture;
    GlowManager glows;
    for (auto _ : state) {
        glows.Clear();
        benchmark::DoNotOptimize(glows.GetGlow(picture.Texture(), 8, kGlowColour, 2.0f, 2));
    }
    SetGoal(state, "under 2 ms");
}
BENCHMARK(BM_GlowCold)->Unit(benchmark::kMillisecond);

void BM_GlowCached(benchmark::State& state)
{
    const TPictureFile picture;
    GlowManager glows;
    glows.GetGlow(picture.Texture(), 8, kGlowColour, 2.0f, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(glows.GetGlow(picture.Texture(), 8, kGlowColour, 2.0f, 2));
    SetGoal(state, "well under 1 us");
}
BENCHMARK(BM_GlowCached)->Unit(benchmark::kMicrosecond);

void BM_Blur512(benchmark::State& state)
{
    const std::shared_ptr<TTexture> texture = DiscPicture(512);
    for (auto _ : state)
        TextureManager::Instance().Blur(texture, TRect(0, 0, 512, 512), 8, 1,
                                        YOLT::Core::Texture::kAllChannels);
    SetGoal(state, "under 8 ms, the blur alone (four channels) of a picture made once as it is "
                   "loaded, half a frame at 60 frames a second");
}
BENCHMARK(BM_Blur512)->Unit(benchmark::kMillisecond);

// --png FOLDER: the picture and its glow as PNG files.
bool WritePictures(const std::string& folder)
{
    const TString root = folder.c_str();
    TPathMap::Get().SetDataFolders(root, root, root);
    const std::shared_ptr<TTexture> picture = DiscPicture(kSide);
    GlowManager glows;
    const std::shared_ptr<TTexture> glow = glows.GetGlow(picture, 8, kGlowColour, 2.0f, 2);
    return picture->Save("user:glow-source.png", 1.0f) && glow->Save("user:glow.png", 1.0f);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--png") == 0)
        return WritePictures(argv[2]) ? 0 : 1;
    return RunBenchmarks(argc, argv);
}
