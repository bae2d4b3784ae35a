// The sand clock on the in-process engine: the sand composed for the elapsed part of
// its duration through the mask, pictures larger or narrower than the glass kept inside
// it, the sand running on the modal window's clock (and standing still under a dialog),
// and its start, restart and stop.

#include "game/core/activity/SandClock.h"

#include "engine/graphics/TTexture.h"
#include "game/core/anim/Animator.h"
#include "tests/game/core/activity/ActivityTestSupport.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace YOLT::Core;
using YOLT::Core::Testing::ActivityScene;

constexpr uint32_t kUp = 0xFFFF0000u;   // opaque red
constexpr uint32_t kDown = 0xFF0000FFu; // opaque blue
constexpr const char* kBase = "common/gui/sand_clock";

class SandClockOnEngine : public ActivityScene
{
protected:
    // The pictures: a glass of 12 x 80, the sands 12 wide (upper upHeight, lower
    // downHeight rows) and a mask opaque over the whole glass.
    void AddPictures(int upHeight = 40, int downHeight = 20, int sandWidth = 12)
    {
        mAssets.AddAsset(kBase, MakePicture(12, 80, 0xFF808080u));
        mAssets.AddAsset(TString(kBase) + "_color_up", MakePicture(sandWidth, upHeight, kUp));
        mAssets.AddAsset(TString(kBase) + "_color_down", MakePicture(sandWidth, downHeight, kDown));
        mAssets.AddAsset(TString(kBase) + "_mask", MakePicture(12, 80, 0xFF000000u));
    }

    // Rows of column x of the sand showing pixel, top to bottom.
    static std::vector<int> Rows(SandClock& clock, uint32_t pixel, int x = 0)
    {
        std::vector<int> rows;
        TTexture& sand = *clock.GetSandTexture();
        uint32_t* pixels = nullptr;
        int pitch = 0;
        if (!sand.Lock(pixels, pitch))
            return rows;
        for (int y = 0; y < sand.GetHeight(); ++y) {
            if (pixels[static_cast<size_t>(y) * pitch + x] == pixel)
                rows.push_back(y);
        }
        sand.Unlock();
        return rows;
    }
    // first .. last inclusive; empty when last < first.
    static std::vector<int> Span(int first, int last)
    {
        std::vector<int> rows;
        for (int y = first; y <= last; ++y)
            rows.push_back(y);
        return rows;
    }
};

TEST_F(SandClockOnEngine, TheSandFollowsTheElapsedPartOfTheDuration)
{
    AddPictures();
    SandClock clock(kBase, 1000, &mAssets);
    ASSERT_NE(clock.GetSandTexture(), nullptr);
    struct TCase
    {
        uint32_t elapsed;
        std::vector<int> upper; // rows standing on row 41
        std::vector<int> lower; // rows standing on row 68
    };
    const TCase cases[] = {
        {0, Span(1, 40), {}},
        {500, Span(21, 40), Span(58, 67)}, // 20 and 10 rows
        {1000, {}, Span(48, 67)},          // all 20 rows below
        {250, Span(11, 40), Span(63, 67)}, // 30 and 5 rows
    };
    for (const TCase& test : cases) {
        clock.SetElapsed(test.elapsed);
        EXPECT_EQ(Rows(clock, kUp), test.upper) << test.elapsed;
        EXPECT_EQ(Rows(clock, kDown), test.lower) << test.elapsed;
    }
}

TEST_F(SandClockOnEngine, TheMaskCutsTheSand)
{
    AddPictures();
    // Half transparent over the left half, transparent over the right half.
    std::shared_ptr<TTexture> mask = MakePicture(12, 80, 0x80000000u);
    uint32_t* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(mask->Lock(pixels, pitch));
    for (int y = 0; y < 80; ++y)
        for (int x = 6; x < 12; ++x)
            pixels[static_cast<size_t>(y) * pitch + x] = 0;
    mask->Unlock();
    mAssets.AddAsset(TString(kBase) + "_mask", mask);
    SandClock clock(kBase, 1000, &mAssets);
    EXPECT_EQ(Rows(clock, 0x80FF0000u, 0), Span(1, 40)) << "alpha 128 of 255";
    EXPECT_TRUE(Rows(clock, kUp, 8).empty());
    EXPECT_EQ(Rows(clock, 0x00FF0000u, 8), Span(1, 40)) << "alpha 0";
}

TEST_F(SandClockOnEngine, PicturesLargerThanTheGlassStayInsideIt)
{
    struct TCase
    {
        int upHeight;
        int downHeight;
        int sandWidth;
    };
    for (const TCase& test : {TCase{100, 120, 12}, TCase{40, 20, 30}, TCase{40, 20, 5}}) {
        AddPictures(test.upHeight, test.downHeight, test.sandWidth);
        SandClock clock(kBase, 1000, &mAssets);
        for (uint32_t elapsed : {0u, 300u, 1000u})
            clock.SetElapsed(elapsed); // no write or read outside a picture (the sanitizer)
        const std::vector<int> lower = Rows(clock, kDown);
        ASSERT_FALSE(lower.empty()) << test.downHeight;
        EXPECT_EQ(lower.front(), std::max(0, 68 - test.downHeight)) << test.downHeight;
        EXPECT_EQ(lower.back(), 67);
        const bool narrow = test.sandWidth < 12;
        EXPECT_EQ(Rows(clock, kDown, 11).empty(), narrow) << "columns past the sand stay clear";
    }
}

TEST_F(SandClockOnEngine, TheSandRunsOnTheModalClockAndStopsAtTheEnd)
{
    AddPictures();
    SandClock clock(kBase, 1000, &mAssets);
    clock.Restart();
    EXPECT_FALSE(clock.IsRunning()) << "a stopped clock does not restart";
    clock.Start();
    ASSERT_TRUE(clock.IsRunning());
    mEngine.Step(500);
    clock.Update();
    EXPECT_EQ(Rows(clock, kUp), Span(21, 40));

    // Under a dialog the sand stands still.
    Windows().PushModal(std::make_unique<TModalWindow>());
    mEngine.Step(300);
    clock.Update();
    EXPECT_EQ(Rows(clock, kUp), Span(21, 40));
    CloseTopDialog();

    mEngine.Step(250);
    clock.Update();
    EXPECT_EQ(Rows(clock, kUp), Span(31, 40)) << "750 ms: a quarter left";
    clock.Restart();
    clock.Update();
    EXPECT_EQ(Rows(clock, kUp), Span(1, 40)) << "the sand starts over";
    mEngine.Step(1200);
    clock.Update();
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_TRUE(Rows(clock, kUp).empty());
    EXPECT_EQ(Rows(clock, kDown), Span(48, 67));
}

TEST_F(SandClockOnEngine, StartingTurnsTheGlassOverOnceInTwentyUpdates)
{
    constexpr int kFlipFrames = 20; // the turn's last key frame
    AddPictures();
    SandClock clock(kBase, 100000, &mAssets);
    clock.SetPosition(TVec3(50.0f, 60.0f, 0.0f));
    clock.Start();
    const TMat3& matrix = clock.GetSprite()->GetMatrix();
    bool turned = false;
    for (int i = 0; i < kFlipFrames; ++i) {
        clock.Update();
        turned = turned || std::fabs(matrix.At(0, 1)) > 0.5f;
        EXPECT_FLOAT_EQ(matrix.At(2, 0), 50.0f) << "it turns in place";
        EXPECT_FLOAT_EQ(matrix.At(2, 1), 60.0f);
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(clock.GetFlipAnimator().GetCurrentFrame(), kFlipFrames);
    EXPECT_NEAR(matrix.At(0, 0), 1.0f, 1e-4f) << "a whole turn";
    EXPECT_NEAR(matrix.At(0, 1), 0.0f, 1e-4f);
    clock.Update();
    EXPECT_EQ(clock.GetFlipAnimator().GetCurrentFrame(), kFlipFrames) << "once";
}

TEST_F(SandClockOnEngine, StopShowsAllTheSandBelowAndMissingPicturesShowNothing)
{
    AddPictures();
    SandClock clock(kBase, 1000, &mAssets);
    clock.Start();
    clock.Stop();
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_EQ(Rows(clock, kDown), Span(48, 67));

    TAssetMap empty;
    SandClock bare(kBase, 1000, &empty);
    SandClock none(kBase, 1000, nullptr);
    for (SandClock* missing : {&bare, &none}) {
        missing->Start();
        mEngine.Step(2000);
        missing->Update();
        EXPECT_EQ(missing->GetSandTexture(), nullptr);
        EXPECT_FALSE(missing->IsRunning());
    }
}

} // namespace
