// The results windows' shared part: the mentor's picture, shown at its own size where
// the finished activity places it.

#include "game/core/windows/WndEndOfGameStats.h"

#include "engine/graphics/TTexture.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/window/TModalWindow.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/PngEncoder.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using YOLT::Core::WndEndOfGameStats;

// A results window of its own class, as each activity's is.
class TestStats final : public WndEndOfGameStats
{
public:
    // Registered under "TestStats", so window script can build this class by name.
    static std::unique_ptr<TWindow> Create() { return std::make_unique<TestStats>(); }
};

// Builds a width by height PNG of a single colour, four channel values per pixel, and returns the
// encoded bytes.
std::string Picture(int width, int height)
{
    TPngSpec spec;
    spec.width = width;
    spec.height = height;
    for (int i = 0; i < width * height; ++i)
        spec.rows.insert(spec.rows.end(), {200, 120, 80, 255});
    return EncodePng(spec);
}

class WndEndOfGameStatsTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        // Written before Start, so the 30 by 46 picture is in the content the engine starts with.
        // Every placed case expects that size.
        mEngine.WriteContent("pics/mentor.png", Picture(30, 46));
        ASSERT_TRUE(mEngine.Start());
        mEngine.Windows().RegisterWindowType("TestStats", &TestStats::Create);
    }

    TestStats* Open(const char* children)
    {
        // Wraps the stats window in its own dialog covering 800 by 600, with the caller's children
        // spliced in before the closing braces.
        const std::string script =
            std::string("MakeDialog { TestStats { name = 'WndEndOfGameStats', x = 0, y = 0, "
                        "w = 800, h = 600, ") +
            children + " } }";
        mEngine.Windows().RunScriptString(mEngine.Windows().GetTopModal(), script.c_str());
        // Looks in the dialog the script just pushed, which is now the top modal.
        return mEngine.Windows().GetTopModal()->FindChild<TestStats>("WndEndOfGameStats");
    }

    TEngineFixture mEngine;
};

TEST_F(WndEndOfGameStatsTest, TheMentorShowsAtHerOwnSizeWhereSheIsPlaced)
{
    struct TCase
    {
        const char* mPicture;
        float mX;
        float mY;
        const char* mPlace; // the picture window's rectangle, or "none" without a picture
    };
    // The script's rectangle of 1,2 with size 0x0 is replaced by the given position and the
    // picture's own size. 20.7, 9.2 gives 20,9. An empty path loads no texture, so the place stays
    // "none".
    const TCase cases[] = {
        {"pics/mentor.png", 512.0f, 150.0f, "512,150 30x46"},
        {"pics/mentor.png", 20.7f, 9.2f, "20,9 30x46"}, // whole pixels, cut
        {"", 512.0f, 150.0f, "none"},                   // no mentor: the window stays empty
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.mPicture) + " at " + std::to_string(test.mX));
        // Each case opens a fresh dialog over the last one. The lookups go through the top modal,
        // so they find this case's window.
        TestStats* stats = Open("Bitmap { name = 'bmpMentor', x = 1, y = 2, w = 0, h = 0 }");
        ASSERT_NE(stats, nullptr);
        stats->SetMentorPicture(test.mPicture, test.mX, test.mY);
        auto* mentor = stats->FindChild<TImage>("bmpMentor");
        ASSERT_NE(mentor, nullptr);
        std::string place = "none";
        if (mentor->GetTexture()) {
            const TRect& rect = mentor->GetRect();
            place = std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
                    std::to_string(rect.right - rect.left) + "x" +
                    std::to_string(rect.bottom - rect.top);
            // Must be the texture TTexture::Get returns for the same path.
            EXPECT_EQ(mentor->GetTexture(), TTexture::Get(test.mPicture, 0));
        }
        EXPECT_EQ(place, test.mPlace);
    }
}

TEST_F(WndEndOfGameStatsTest, WithoutAMentorWindowNothingChanges)
{
    TestStats* stats = Open("Text { name = 'txtTitle', x = 0, y = 0, w = 60, h = 32, "
                            "label = '' }");
    ASSERT_NE(stats, nullptr);
    stats->SetMentorPicture("pics/mentor.png", 512.0f, 150.0f);
    // With no bmpMentor child, SetMentorPicture adds no image.
    EXPECT_EQ(stats->FindChild<TImage>("bmpMentor"), nullptr);
}

} // namespace
