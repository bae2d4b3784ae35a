// colorkey as the build runs it on the pointer's pictures: the fully transparent pixels
// take the key colour and keep alpha 0; every other pixel, translucent ones included,
// stays exactly as it was.

#include "engine/foundation/files/TPathMap.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/image/TDecodedImage.h"
#include "tests/support/EngineStateTest.h"
#include "tests/tools/ToolTest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Engine pixels 0xAARRGGBB.
const std::vector<uint32_t> kPicture = {0x00000000u, 0x00123456u, 0x80204060u,
                                        0xff1d5a57u, 0x01ffffffu, 0xfffdf7eeu};

// Before each case, SetUp points the three data folders at the test's folder and writes kPicture
// there as in.png, 3 pixels wide and 2 high. Every case reads it back through "user:" names.
class ColorKeyTest : public ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // A skipped case returns before the data folders change, so no picture is written.
        if (IsSkipped())
            return;
        const std::string folder = mFolder.string();
        TPathMap::Get().SetDataFolders(folder.c_str(), folder.c_str(), folder.c_str());
        // The stride is 3 * 4 bytes: a row of three four-byte pixels.
        ASSERT_TRUE(WritePngImage("user:in.png", kPicture.data(), 3, 2, 3 * 4));
    }
    void TearDown() override
    {
        // Engine state is reset before ToolTest's own teardown, the reverse of the order SetUp
        // used.
        ResetEngineState();
        ToolTest::TearDown();
    }

    // The pixels of a picture of the test's folder, row by row.
    static std::vector<uint32_t> Pixels(const std::string& name)
    {
        TDecodedImage image;
        EXPECT_TRUE(ReadPngImage(("user:" + name).c_str(), image));
        std::vector<uint32_t> pixels;
        // Rows are appended top to bottom, so the vector lines up with kPicture: indices 0 to 2
        // are the first row and 3 to 5 the second.
        for (int y = 0; y < image.GetHeight(); ++y)
            pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.GetWidth());
        return pixels;
    }
};

TEST_F(ColorKeyTest, TransparentPixelsTakeTheKeyAndTheOthersStay)
{
    struct TCase
    {
        std::vector<std::string> mArguments;
        const char* mOutput;
        uint32_t mKey;
    };
    // The mixed-case key "00fF00" shows that either case of a hexadecimal digit is read. The last
    // case writes over its own input.
    const TCase cases[] = {
        {{"in.png", "out.png"}, "out.png", 0xff00ffu},
        {{"in.png", "green.png", "--key", "00fF00"}, "green.png", 0x00ff00u},
        {{"in.png", "in.png"}, "in.png", 0xff00ffu}, // in place, as the build runs it
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.mOutput);
        const TToolResult result = Run("colorkey", test.mArguments);
        ASSERT_EQ(result.mStatus, 0) << result.mErr;
        // Only pixels 0 and 1 have alpha 0 (0x00000000 and 0x00123456). They take the key, which
        // as a 0x00RRGGBB value keeps alpha 0. 0x80204060 and 0x01ffffff are translucent and must
        // come back unchanged.
        std::vector<uint32_t> expected = kPicture;
        expected[0] = expected[1] = test.mKey;
        EXPECT_EQ(Pixels(test.mOutput), expected);
    }
}

TEST_F(ColorKeyTest, ABadInputOrKeyIsReported)
{
    Write("text.png", "no picture");
    const TToolResult missing = Run("colorkey", {"none.png", "out.png"});
    EXPECT_EQ(missing.mStatus, 1);
    EXPECT_NE(missing.mErr.find("colorkey: cannot read none.png"), std::string::npos)
        << missing.mErr;
    const TToolResult text = Run("colorkey", {"text.png", "out.png"});
    EXPECT_EQ(text.mStatus, 1);
    EXPECT_NE(text.mErr.find("colorkey: cannot read text.png as a PNG picture"), std::string::npos)
        << text.mErr;
    // Each of these keys is refused with status 2, apart from the status 1 of an unreadable
    // picture: one digit short, one too long, a digit outside hexadecimal, a leading sign.
    for (const char* key : {"ff00f", "ff00fff", "gg0000", "-f00ff"}) {
        const TToolResult result = Run("colorkey", {"in.png", "out.png", "--key", key});
        EXPECT_EQ(result.mStatus, 2) << key;
        EXPECT_NE(result.mErr.find("colorkey: --key must be six hexadecimal digits"),
                  std::string::npos)
            << result.mErr;
    }
    // Every run above failed, and none of them left an out.png behind.
    EXPECT_FALSE(std::filesystem::exists(mFolder / "out.png"));
}

} // namespace
