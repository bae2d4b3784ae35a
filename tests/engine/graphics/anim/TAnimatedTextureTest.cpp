/*
 * Tests how TAnimatedTexture::Get finds an animation file and its sheet, caches textures by key,
 * and reads XML frames that inherit registration and transform from the frame before. It also
 * checks that XML and each ANM version give the same frames, builds the default script, limits the
 * current frame, draws the frame around its registration point, and loads through an asset map.
 * The fixture writes a 64 x 16 sheet before each test. Each test then writes its animation files
 * into the same folder and loads them through "user:" paths.
 */
#include "engine/graphics/anim/TAnimatedTexture.h"

#include "engine/foundation/assets/TAssetMap.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/anim/AnimationLogLines.h"
#include "engine/graphics/install/GraphicsInstall.h"
#include "tests/support/AnimationTestSupport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/LogLine.h"
#include "tests/support/RendererTestSupport.h"
#include "tools/anmconvert/writer/AnmWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TAnimatedTextureTest : public EngineStateTest
{
protected:
    // Most animations here name "sheet.png", which is resolved against their own folder fx/ and so
    // finds this sheet.
    void SetUp() override { mSheet = PutSheet(mFolder, "fx/sheet.png", 64, 16); }

    // Writes an animation file; its engine path.
    std::string Put(const std::string& name, const std::string& bytes)
    {
        return mFolder.Put(name, bytes);
    }

    TImageFolder mFolder;
    std::string mSheet;
};

TEST_F(TAnimatedTextureTest, FindsTheFilePreferringXmlAndTheSheetBesideIt)
{
    // The anm file is told apart from the xml one by its sequence name.
    TAnimationData fromAnm;
    fromAnm.sequenceName = "from anm";
    fromAnm.imageName = "sheet.png";
    fromAnm.frames.resize(1);
    fromAnm.frames[0].w = 8;
    fromAnm.script = "function DoAnim() end";
    const std::string anm = MakeAnmBytes(fromAnm);
    Put("fx/both.xml", StripXml("sheet.png", 2, 16, 16));
    Put("fx/both.anm", anm);
    Put("fx/binary.anm", anm);

    const std::shared_ptr<TAnimatedTexture> both = TAnimatedTexture::Get("user:fx/both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->GetAnimation().sequenceName, TString("strip"));
    // The folder is the file's directory with its trailing slash, and the image name "sheet.png"
    // is joined to it, giving user:fx/sheet.png.
    EXPECT_EQ(both->GetAnimation().folder, TString("user:fx/"));
    EXPECT_EQ(both->GetData().GetSourceName(), TString("user:fx/sheet.png"));
    const std::shared_ptr<TAnimatedTexture> binary = TAnimatedTexture::Get("user:fx/binary");
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(binary->GetAnimation().sequenceName, TString("from anm"));
    // With the extension given, the named file is loaded even though an xml with the same base
    // name exists.
    const std::shared_ptr<TAnimatedTexture> exact = TAnimatedTexture::Get("user:fx/both.anm");
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->GetAnimation().sequenceName, TString("from anm"));

    // An image override that is not in the folder is taken as named.
    PutSheet(mFolder, "elsewhere.png", 32, 16);
    // This override already carries the "user:" prefix, so it is used unchanged; "other.png" in
    // the next test has no prefix and is resolved against fx/.
    const std::shared_ptr<TAnimatedTexture> moved =
        TAnimatedTexture::Get("user:fx/both", "user:elsewhere.png");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetData().GetSourceName(), TString("user:elsewhere.png"));
    EXPECT_TRUE(moved->HasAlpha());

    // A base name with no file under it gives null and logs the path once, as it was asked for.
    EXPECT_EQ(TAnimatedTexture::Get("user:fx/none"), nullptr);
    EXPECT_EQ(mFolder.CountLogLines(LogLine(kAnimationNotFoundLog, "user:fx/none")), 1);
    Put("fx/nosheet.xml", StripXml("missing.png", 1, 8, 8));
    // The animation itself reads, but its sheet is absent, so Get gives null.
    EXPECT_EQ(TAnimatedTexture::Get("user:fx/nosheet"), nullptr);
}

TEST_F(TAnimatedTextureTest, OverridesMakeTexturesOfTheirOwnAndTheSameKeyShares)
{
    Put("fx/walk.xml", StripXml("sheet.png", 4, 16, 16));
    PutSheet(mFolder, "fx/other.png", 64, 16);
    const std::shared_ptr<TAnimatedTexture> plain = TAnimatedTexture::Get("user:fx/walk");
    const std::shared_ptr<TAnimatedTexture> other =
        TAnimatedTexture::Get("user:fx/walk", "other.png");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(plain, other);
    EXPECT_EQ(other->GetData().GetSourceName(), TString("user:fx/other.png"));
    EXPECT_EQ(TAnimatedTexture::Get("user:fx/walk"), plain);
    // MakeKey joins its three parts with colons.
    EXPECT_EQ(TAnimatedTexture::MakeKey("a", "b", "c"), TString("a:b:c"));
    EXPECT_TRUE(plain->IsKindOf(TTexture::ClassId()));
    EXPECT_TRUE(plain->IsKindOf(TAsset::ClassId()));
    EXPECT_STREQ(plain->GetClassName(), "TAnimatedTexture");
}

TEST_F(TAnimatedTextureTest, XmlFramesInheritRegistrationAndTransform)
{
    // The second frame sets regx, regy, xform and alpha. The third frame inherits the registration
    // and transform, but an empty alpha reads as 1, not as 0.5. The transform "2 x" stops at the
    // first non-number, and the duplicate "hand" anchor tests which one a lookup finds.
    Put("fx/inherit.xml", R"(<?xml version="1.0"?>
<sequence name="inherit" source="hand">
  <img regx="3" regy="4" w="64" h="16" name="sheet.png"/>
  <framelist>
    <frame x="0" y="0" w="8" h="8" name="first"/>
    <frame x="8" y="0" w="8" h="8" regx="5" regy="6" xform="1 0 0 1 10" alpha="0.5">
      <anchor name="hand" x="2" y="3"/>
      <anchor name="hand" x="9" y="9"/>
      <anchor name="foot" x="4" y="7"/>
    </frame>
    <frame x="16" y="0" w="12" h="9" alpha=""/>
    <frame x="28" y="0" w="4" h="4" xform="2 x"/>
  </framelist>
  <script luascript="function DoAnim() end"/>
</sequence>)");
    const std::shared_ptr<TAnimatedTexture> texture = TAnimatedTexture::Get("user:fx/inherit");
    ASSERT_NE(texture, nullptr);
    const TAnimationData& data = texture->GetAnimation();
    ASSERT_EQ(data.GetFrameCount(), 4);
    EXPECT_EQ(data.imageRegX, 3);
    EXPECT_EQ(data.imageRegY, 4);
    EXPECT_EQ(data.sequenceSource, TString("hand"));
    EXPECT_EQ(data.script, TString("function DoAnim() end"));
    // The largest width and height come from the third frame (12 x 9), not from the first.
    EXPECT_EQ(data.maxFrameWidth, 12);
    EXPECT_EQ(data.maxFrameHeight, 9);

    const TAnimationFrame& first = data.frames[0];
    EXPECT_FALSE(first.HasTransform());
    EXPECT_EQ(first.regX, 0);
    EXPECT_EQ(first.alpha, 1.0f);
    const TAnimationFrame& second = data.frames[1];
    EXPECT_EQ(second.regX, 5);
    EXPECT_EQ(second.regY, 6);
    EXPECT_EQ(second.alpha, 0.5f);
    // The xform of frame 1 gives five numbers, so the sixth entry stays 0.
    const float expected[6] = {1, 0, 0, 1, 10, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(second.transform[i], expected[i]) << i;
    const TAnimationFrame& third = data.frames[2];
    EXPECT_EQ(third.regX, 5) << "inherited";
    EXPECT_EQ(third.regY, 6);
    EXPECT_EQ(third.alpha, 1.0f);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(third.transform[i], expected[i]) << "inherited " << i;
    const TAnimationFrame& fourth = data.frames[3];
    EXPECT_EQ(fourth.transform[0], 2.0f);
    EXPECT_EQ(fourth.transform[1], 0.0f) << "reading stops at the first non-number";

    // The rect is (x, y) to (x + w, y + h): frame 1 at (8, 0), 8 x 8, gives (8, 0) - (16, 8).
    const TRect rect = texture->GetFrameRect(1);
    EXPECT_EQ(rect.left, 8);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 16);
    EXPECT_EQ(rect.bottom, 8);
    // Frame 4 does not exist, so its rect is empty.
    EXPECT_EQ(texture->GetFrameRect(4).right, 0);
    // A frame's anchor is its registration point, (5, 6) for frame 1; index -1 gives 0.
    EXPECT_EQ(texture->GetFrameAnchor(1).x, 5.0f);
    EXPECT_EQ(texture->GetFrameAnchor(-1).x, 0.0f);
    int x = 0;
    int y = 0;
    EXPECT_TRUE(texture->FindFramePoint(1, "hand", x, y));
    EXPECT_EQ(x, 2) << "the first of that name";
    EXPECT_EQ(y, 3);
    EXPECT_TRUE(texture->FindFramePoint(1, "foot", x, y));
    EXPECT_EQ(y, 7);
    // Names are matched case by case. Frame 0 has no anchors, and frame 9 does not exist.
    EXPECT_FALSE(texture->FindFramePoint(1, "Foot", x, y));
    EXPECT_FALSE(texture->FindFramePoint(0, "hand", x, y));
    EXPECT_FALSE(texture->FindFramePoint(9, "hand", x, y));
}

// Compares two animations field by field. When alphas is false, the second animation must hold 1
// in every frame's alpha, whatever the first holds; the caller passes false for ANM version 1.
void ExpectSameFrames(const TAnimationData& a, const TAnimationData& b, bool alphas)
{
    EXPECT_EQ(a.sequenceName, b.sequenceName);
    EXPECT_EQ(a.sequenceSource, b.sequenceSource);
    EXPECT_EQ(a.imageName, b.imageName);
    EXPECT_EQ(a.maskName, b.maskName);
    EXPECT_EQ(a.script, b.script);
    EXPECT_EQ(a.imageWidth, b.imageWidth);
    EXPECT_EQ(a.maxFrameWidth, b.maxFrameWidth);
    ASSERT_EQ(a.GetFrameCount(), b.GetFrameCount());
    for (int i = 0; i < a.GetFrameCount(); ++i) {
        SCOPED_TRACE(i);
        const TAnimationFrame& p = a.frames[size_t(i)];
        const TAnimationFrame& q = b.frames[size_t(i)];
        EXPECT_EQ(p.name, q.name);
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
        EXPECT_EQ(p.w, q.w);
        EXPECT_EQ(p.h, q.h);
        EXPECT_EQ(p.regX, q.regX);
        EXPECT_EQ(p.regY, q.regY);
        EXPECT_EQ(q.alpha, alphas ? p.alpha : 1.0f);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(p.transform[k], q.transform[k]);
        ASSERT_EQ(p.anchors.size(), q.anchors.size());
        for (size_t k = 0; k < p.anchors.size(); ++k) {
            EXPECT_EQ(p.anchors[k].name, q.anchors[k].name);
            EXPECT_EQ(p.anchors[k].x, q.anchors[k].x);
            EXPECT_EQ(p.anchors[k].y, q.anchors[k].y);
        }
    }
}

TEST_F(TAnimatedTextureTest, XmlAndAnmOfOneAnimationGiveTheSameFrames)
{
    const std::string xml = R"(<sequence name="pour" source="hand">
  <img regx="1" regy="2" w="64" h="16" name="sheet.png" mask=""/>
  <framelist>
    <frame x="0" y="0" w="16" h="16" regx="8" regy="15" name="a" alpha="0.25">
      <anchor name="spout" x="12" y="3"/>
    </frame>
    <frame x="16" y="0" w="16" h="16" name="b" xform="0 1 -1 0 4 5"/>
    <frame x="32" y="0" w="32" h="8"/>
  </framelist>
</sequence>)";
    Put("fx/pour.xml", xml);
    const std::shared_ptr<TAnimatedTexture> fromXml = TAnimatedTexture::Get("user:fx/pour.xml");
    ASSERT_NE(fromXml, nullptr);
    // Each ANM version is written from the animation parsed from the XML, then loaded back under
    // its own name.
    for (uint32_t version : {1u, 2u, 3u}) {
        SCOPED_TRACE(version);
        const std::string name = "fx/pour" + std::to_string(version) + ".anm";
        Put(name, MakeAnmBytes(fromXml->GetAnimation(), version));
        const std::shared_ptr<TAnimatedTexture> fromAnm =
            TAnimatedTexture::Get(("user:" + name).c_str());
        ASSERT_NE(fromAnm, nullptr);
        ExpectSameFrames(fromXml->GetAnimation(), fromAnm->GetAnimation(), version > 1);
    }
}

TEST_F(TAnimatedTextureTest, WithoutAScriptTheDefaultShowsEveryFrame)
{
    // The default script waits 60 and then shows frames 1 to n, numbered from one. With no frames,
    // the frames line is left out.
    EXPECT_EQ(TAnimationData::MakeDefaultScript(3),
              TString("function DoAnim()\n    delay(60);\n    frames{1,2,3};\nend\n"));
    EXPECT_EQ(TAnimationData::MakeDefaultScript(0),
              TString("function DoAnim()\n    delay(60);\nend\n"));
    Put("fx/plain.xml", StripXml("sheet.png", 2, 8, 8));
    const std::shared_ptr<TAnimatedTexture> texture = TAnimatedTexture::Get("user:fx/plain");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetScript(), TAnimationData::MakeDefaultScript(2));
    Put("fx/text.xml",
        StripXml("sheet.png", 1, 8, 8, 0, 0, "<script>function DoAnim()\n frames{1} end</script>"));
    const std::shared_ptr<TAnimatedTexture> text = TAnimatedTexture::Get("user:fx/text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScript(), TString("function DoAnim() frames{1} end"));
}

TEST_F(TAnimatedTextureTest, TheCurrentFrameTakesOnlyFramesThatExist)
{
    Put("fx/three.xml", StripXml("sheet.png", 3, 8, 8));
    const std::shared_ptr<TAnimatedTexture> texture = TAnimatedTexture::Get("user:fx/three");
    ASSERT_NE(texture, nullptr);
    // Frames 0 to 2 exist. Indexes 3 and -2 are ignored and keep frame 2. Index -1 is accepted and
    // means no frame, so the width is 0.
    EXPECT_EQ(texture->GetCurrentFrame(), 0);
    texture->SetCurrentFrame(2);
    EXPECT_EQ(texture->GetCurrentFrame(), 2);
    texture->SetCurrentFrame(3);
    EXPECT_EQ(texture->GetCurrentFrame(), 2);
    texture->SetCurrentFrame(-2);
    EXPECT_EQ(texture->GetCurrentFrame(), 2);
    texture->SetCurrentFrame(-1);
    EXPECT_EQ(texture->GetCurrentFrame(), -1);
    EXPECT_EQ(texture->GetWidth(), 0);
    texture->SetCurrentFrame(1);
    EXPECT_EQ(texture->GetWidth(), 8);
}

// The frames of fx/sheet.png used by the drawing tests: a 40 x 8 frame at (8, 4) with
// registration (10, 2), a frame with a transform and half alpha, and an empty one.
const char kDrawXml[] = R"(<sequence name="draw" source="">
  <img w="64" h="16" name="sheet.png"/>
  <framelist>
    <frame x="8" y="4" w="40" h="8" regx="10" regy="2"/>
    <frame x="0" y="0" w="4" h="4" regx="0" regy="0" xform="2 0 0 2 1 1" alpha="0.5"/>
    <frame x="0" y="0" w="0" h="4"/>
  </framelist>
</sequence>)";

// Frame 0 is 40 x 8 with registration (10, 2). Drawn at (50, 10), its top-left lands at (50 - 10,
// 10 - 2) = (40, 8). Mirrored, the registration x is counted from the right edge, so the left edge
// lands at 50 - (40 - 10) = 20.
TEST_F(TAnimatedTextureTest, DrawsTheCurrentFrameAroundItsRegistrationPoint)
{
    Put("fx/draw.xml", kDrawXml);
    const std::shared_ptr<TAnimatedTexture> texture = TAnimatedTexture::Get("user:fx/draw");
    ASSERT_NE(texture, nullptr);
    struct TCase
    {
        const char* name;
        int flags;
        int left; // where the frame's left edge lands for position x = 50
    } cases[] = {{"plain", 0, 40}, {"mirrored", DrawState::kMirrorX, 20}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTestDisplay display(100, 20);
        display.renderer->Begin2d();
        display.renderer->SetFilter(TFilter::Point);
        texture->SetCurrentFrame(0);
        texture->DrawAt(50, 10, 1, 1, 0, c.flags);
        display.renderer->End2d();
        const TSurface& out = display.BackBuffer();
        int wrong = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool inside = x >= c.left && x < c.left + 40 && y >= 8 && y < 16;
                // fx is the texel column within the frame; when mirrored, the columns are read
                // from right to left.
                const int fx = c.flags != 0 ? c.left + 39 - x : x - c.left;
                // The test expects every pixel outside the frame to stay 0.
                const uint32_t expected = inside ? SheetPixel(8 + fx, 4 + (y - 8)) : 0u;
                wrong += out.At(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }

    // A source rectangle is taken inside the frame; the frame's transform applies first
    // and its alpha multiplies.
    TTestDisplay display(100, 20);
    display.renderer->Begin2d();
    display.renderer->SetFilter(TFilter::Point);
    DrawState part(TVec2(5, 5), 1.0f, 1.0f, DrawState::kUseSourceRect);
    // The frame spans columns 0 to 40, so right 100 is cut to 40. Frame offsets (2, 1) - (40, 3)
    // become sheet (8 + 2, 4 + 1) - (8 + 40, 4 + 3).
    part.sourceRect = TRect(2, 1, 100, 3); // cut to the frame: sheet (10, 5) - (48, 7)
    texture->SetCurrentFrame(0);
    texture->Draw(part);
    texture->SetCurrentFrame(1);
    texture->Draw(DrawState(TVec2(70, 10)));
    texture->SetCurrentFrame(2);
    texture->DrawAt(90, 5, 1, 1, 0, 0); // a frame of width 0 draws nothing
    texture->SetCurrentFrame(-1);
    texture->DrawAt(90, 15, 1, 1, 0, 0);
    display.renderer->End2d();
    const TSurface& out = display.BackBuffer();
    // Texel (10, 5) lands at (5, 5) - the registration point (10, 2): (-5, 3).
    EXPECT_EQ(out.At(0, 3), SheetPixel(15, 5));
    // Sheet texel (47, 6) is the last in the rect and lands at (-5 + 37, 3 + 1). Column 33 and row
    // 5 fall past the rect and stay 0.
    EXPECT_EQ(out.At(32, 4), SheetPixel(47, 6));
    EXPECT_EQ(out.At(33, 4), 0u);
    EXPECT_EQ(out.At(0, 5), 0u);
    // Frame 1: 4 x 4 texels scaled by 2 and moved by (1, 1) around (70, 10), alpha 0.5.
    // Over black, half of each colour byte.
    const uint32_t half00 = (SheetPixel(0, 0) >> 1) & 0x7f7f7fu;
    const uint32_t half33 = (SheetPixel(3, 3) >> 1) & 0x7f7f7fu;
    EXPECT_NEAR(double(out.At(71, 11) & 0xff), double(half00 & 0xff), 1.0);
    EXPECT_NEAR(double(out.At(78, 18) >> 8 & 0xff), double(half33 >> 8 & 0xff), 1.0);
    EXPECT_NEAR(double(out.At(78, 18) >> 16 & 0xff), double(half33 >> 16 & 0xff), 1.0);
    // Scaled by 2 and moved by (1, 1), the 4 x 4 frame covers (71, 11) to (78, 18), so (79, 19)
    // and (70, 10) lie outside.
    EXPECT_EQ(out.At(79, 19), 0u);
    EXPECT_EQ(out.At(70, 10), 0u);
    EXPECT_EQ(out.At(90, 5), 0u);
    EXPECT_EQ(out.At(90, 15), 0u);
}

TEST_F(TAnimatedTextureTest, AssetMapsLoadAnimationsAndModelsByExtension)
{
    // The map is expected to find user:fx/mapped.xml for the base name and to hand back the same
    // texture that Get caches under the full name.
    InstallGraphics();
    Put("fx/mapped.xml", StripXml("sheet.png", 2, 8, 8));
    TAssetMap map;
    map.AddAsset("user:fx/mapped");
    const std::shared_ptr<TAnimatedTexture> texture = map.Get<TAnimatedTexture>("user:fx/mapped");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, TAnimatedTexture::Get("user:fx/mapped.xml"));
    EXPECT_NE(map.Get<TTexture>("user:fx/mapped"), nullptr) << "an animated texture is a texture";
    map.AddAsset("user:fx/sheet");
    EXPECT_NE(map.Get<TTexture>("user:fx/sheet"), nullptr);
    // The sheet loads as a plain texture, not as an animated one.
    EXPECT_EQ(map.Get<TAnimatedTexture>("user:fx/sheet"), nullptr);
}

} // namespace
