/*
 * Tests the texture class from creation and locking of pixel memory, through the cache keys and
 * sharing rules of Get, GetSimple and GetWithMask and lifetime under an asset retainer, to
 * drawing, blitting, copying, saving and loading through the installed engine loader. The fixture
 * writes PNG pictures built by PositionPicture into the user: folder, and each case loads them
 * back through the process-wide texture cache. Results therefore depend on which textures are
 * still held. TImageDecodeCounts counts decodes per file name, which tells a cache hit from a new
 * load.
 */
#include "engine/graphics/TTexture.h"

#include "engine/foundation/app/TSystemCursorImage.h"
#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/assets/TAssetRetainer.h"
#include "engine/foundation/files/TMemoryFile.h"
#include "engine/foundation/seams/TEngineSeams.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/image/JpegImage.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/image/TImageDecodeCounts.h"
#include "engine/graphics/install/GraphicsInstall.h"
#include "tests/engine/graphics/PositionPicture.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/ImageFolder.h"
#include "tests/support/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Creation refuses a zero or negative side. Each texture it makes starts cleared, reports its size
// and kind, and on unlock makes its pixels opaque when it has no alpha.
TEST(TTexture, NewTexturesAreClearAndKeepTheirAlphaRule)
{
    EXPECT_EQ(TTexture::Create(0, 4, true), nullptr);
    EXPECT_EQ(TTexture::Create(4, -1, true), nullptr);
    for (bool alpha : {true, false}) {
        const std::shared_ptr<TTexture> texture = TTexture::Create(3, 2, alpha);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), 3);
        EXPECT_EQ(texture->GetData().GetSurfaceHeight(), 2);
        EXPECT_EQ(texture->HasAlpha(), alpha);
        EXPECT_TRUE(texture->IsKindOf(TTexture::ClassId()));
        EXPECT_TRUE(texture->IsKindOf(TAsset::ClassId()));
        // A texture without alpha clears to 0xFF000000, so every read of an untouched or cleared
        // pixel expects that value; with alpha the clear value is 0.
        const uint32_t opaque = alpha ? 0u : 0xFF000000u;
        uint32_t* pixels = nullptr;
        int pitch = 0;
        ASSERT_TRUE(texture->Lock(pixels, pitch));
        // The pitch is counted in pixels, so a 3-wide texture reports 3, and pixels[5] is the last
        // of its 3 x 2 texels.
        EXPECT_EQ(pitch, 3);
        EXPECT_EQ(pixels[5], opaque); // transparent black, or opaque black without alpha
        uint32_t* again = nullptr;
        EXPECT_FALSE(texture->Lock(again, pitch)); // one lock at a time
        // Writing 0x12345678 shows the alpha rule: after Unlock, a texture without alpha holds
        // 0xFF345678, with its top byte replaced.
        pixels[4] = 0x12345678u;
        texture->Unlock();
        ASSERT_TRUE(texture->Lock(pixels, pitch));
        EXPECT_EQ(pixels[4], alpha ? 0x12345678u : 0xFF345678u);
        texture->Unlock();
        // Clear resets the surface to the value a new texture starts with.
        texture->GetData().Clear();
        ASSERT_TRUE(texture->Lock(pixels, pitch));
        EXPECT_EQ(pixels[4], opaque);
        texture->Unlock();
    }
}

} // namespace

namespace {

// Fixture over EngineStateTest. PutPng writes a PositionPicture of the given size and alpha into
// the user: folder and returns the path that the texture calls take.
class TTextureCacheTest : public EngineStateTest
{
protected:
    std::string PutPng(const std::string& name, int width, int height, uint32_t alpha = 0xff)
    {
        const std::vector<uint32_t> pixels = PositionPicture(width, height, alpha);
        const std::string path = "user:" + name;
        // The last argument is the row stride in bytes, four per 32-bit pixel.
        EXPECT_TRUE(WritePngImage(path.c_str(), pixels.data(), width, height, width * 4));
        return path;
    }

    // Gives the tests access to the folder's files and log lines, through Has and CountLogLines.
    TImageFolder mFolder;
};

// MakeKey turns backslashes into slashes and appends :a, :m and :s for its three flags, in that
// order, before :tex. MakeMaskKey keeps the separators and puts the mask name after the base; its
// two flags give :m and :s.
TEST_F(TTextureCacheTest, KeysNameTheFileAndTheFlags)
{
    struct TCase
    {
        TString key, expected;
    } cases[] = {
        {TTexture::MakeKey("ui\\ok", true, false, false), "ui/ok:a:tex"},
        {TTexture::MakeKey("a\\b\\c.png", false, false, false), "a/b/c.png:tex"},
        {TTexture::MakeKey("x", true, true, true), "x:a:m:s:tex"},
        {TTexture::MakeKey("x", false, true, false), "x:m:tex"},
        {TTexture::MakeMaskKey("a\\b", "m", true, false), "a\\b:m:m:tex"},
        {TTexture::MakeMaskKey("a", "m.png", false, true), "a:m.png:s:tex"},
    };
    // Streaming the expected key names the failing case.
    for (const TCase& c : cases)
        EXPECT_EQ(c.key, c.expected) << c.expected.CStr();
}

TEST_F(TTextureCacheTest, TexturesAreSharedByKeyWhateverLaterCallersAsk)
{
    PutPng("a/b.png", 4, 2, 0x80);
    PutPng("a/m.png", 4, 2);
    // Flags 0 loads the plain entry. Whether it has alpha comes from the file, here a PNG written
    // with alpha 0x80.
    const std::shared_ptr<TTexture> plain = TTexture::Get("user:a/b.png", 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->HasAlpha()) << "the PNG's alpha channel decides";
    EXPECT_EQ(TTexture::Get("user:a/b.png", TTexture::kGetOpaque), plain)
        << "flag 4 is not in the key, and a cached texture is handed out unchanged";
    EXPECT_TRUE(plain->HasAlpha());
    // A backslash in the name becomes a slash, so this finds the same entry.
    EXPECT_EQ(TTexture::Get("user:a\\b.png", 0), plain);
    // kGetAlpha is part of the key (:a), so it loads a second texture from the same file.
    const std::shared_ptr<TTexture> alpha = TTexture::Get("user:a/b.png", TTexture::kGetAlpha);
    EXPECT_NE(alpha, plain);
    EXPECT_EQ(TTexture::FindCached("user:a/b.png:a:tex"), alpha);
    // GetSimple gets its own :s entry.
    const std::shared_ptr<TTexture> simple = TTexture::GetSimple("user:a/b.png");
    EXPECT_TRUE(simple->IsSimple());
    EXPECT_EQ(TTexture::FindCached("user:a/b.png:s:tex"), simple);

    // The masked texture is cached under a mask key, so a second identical call returns it. A
    // backslash spelling makes a different key and so a different texture.
    const std::shared_ptr<TTexture> masked = TTexture::GetWithMask("user:a/b.png", "user:a/m.png");
    ASSERT_NE(masked, nullptr);
    EXPECT_TRUE(masked->HasAlpha());
    EXPECT_EQ(TTexture::GetWithMask("user:a/b.png", "user:a/m.png"), masked);
    EXPECT_NE(TTexture::GetWithMask("user:a\\b.png", "user:a/m.png"), masked)
        << "mask keys keep their separators";
    // The source key joins the image and mask names with a dot; with no mask it ends in the dot,
    // as plain shows.
    EXPECT_EQ(masked->GetSourceKey(), TString("user:a/b.png.user:a/m.png"));
    EXPECT_EQ(plain->GetSourceKey(), TString("user:a/b.png."));

    // A missing file gives null and leaves no entry under its key.
    EXPECT_EQ(TTexture::Get("user:a/none.png"), nullptr);
    EXPECT_EQ(TTexture::FindCached("user:a/none.png:tex"), nullptr);
}

// However its name is written, an image file is one texture, entered under the file's
// key and under the name's own, and decoded once.
TEST_F(TTextureCacheTest, ANameWithOrWithoutItsFilesExtensionIsOneTexture)
{
    // One PNG and one JPEG, so the bare names must find files with two different extensions.
    PutPng("a/b.png", 4, 2);
    std::vector<uint32_t> pixels = PositionPicture(4, 2);
    ASSERT_TRUE(WriteJpegImage("user:c.jpg", 0.9f, 4, 2, 16, pixels.data()));
    struct TCase
    {
        const char* bare;
        const char* file;
        bool simple;
    };
    // The second case spells the bare name with a backslash, the third repeats the first through
    // GetSimple, and the last finds a .jpg.
    const TCase cases[] = {
        {"user:a/b", "user:a/b.png", false},
        {"user:a\\b", "user:a/b.png", false},
        {"user:a/b", "user:a/b.png", true},
        {"user:c", "user:c.jpg", false},
    };
    // Holding every texture keeps it alive. With no retainer set, a texture nobody holds leaves
    // the cache, and the decode counts below would grow.
    std::vector<std::shared_ptr<TTexture>> held;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bare);
        const auto get = [&c](const char* name) {
            return c.simple ? TTexture::GetSimple(name) : TTexture::Get(name, 0);
        };
        const std::shared_ptr<TTexture> bare = get(c.bare);
        ASSERT_NE(bare, nullptr);
        held.push_back(bare);
        EXPECT_EQ(get(c.file), bare);
        // Both keys, with and without the extension, point at the one texture, and its source name
        // is the file that was found.
        EXPECT_EQ(TTexture::FindCached(TTexture::MakeKey(c.file, false, false, c.simple)), bare);
        EXPECT_EQ(TTexture::FindCached(TTexture::MakeKey(c.bare, false, false, c.simple)), bare);
        EXPECT_EQ(bare->GetData().GetSourceName(), TString(c.file));
    }
    const std::shared_ptr<TTexture> plain = TTexture::Get("user:a/b.png", 0);
    EXPECT_NE(TTexture::GetSimple("user:a/b"), plain) << "a simple texture is another one";
    // Two decodes of a/b.png, one for plain and one for simple. The backslash spelling and the
    // later Get by file name reuse the first.
    EXPECT_EQ(TImageDecodeCounts::Get().GetCount("user:a/b.png"), 2) << "plain and simple";
    EXPECT_EQ(TImageDecodeCounts::Get().GetCount("user:c.jpg"), 1);
    EXPECT_EQ(TTexture::Get("user:a/none", 0), nullptr);
    // Three in all, so the missing a/none added no decode.
    EXPECT_EQ(TImageDecodeCounts::Get().GetTotal(), 3);
}

// Without a retainer a picture nobody holds is gone and read again at its next use; while
// one lives, it stays and is read once; when the retainer goes, so does the picture.
TEST_F(TTextureCacheTest, APictureLetGoOfIsKeptWhileTheCachesRetainerLives)
{
    const std::string path = PutPng("a/b.png", 4, 2);
    const auto decodes = [&path] { return TImageDecodeCounts::Get().GetCount(path.c_str()); };
    // The texture returned here has no owner once the statement ends. Without a retainer the weak
    // pointer expires at once, and the next Get decodes again, making 2.
    std::weak_ptr<TTexture> watched = TTexture::Get(path.c_str(), 0);
    EXPECT_TRUE(watched.expired());
    watched = TTexture::Get(path.c_str(), 0);
    EXPECT_EQ(decodes(), 2);

    // Once the cache has a retainer, a texture it hands out from a file stays alive through it.
    auto retainer = std::make_shared<TAssetRetainer>(1024 * 1024);
    TTexture::GetCache().SetRetainer(retainer);
    watched = TTexture::Get(path.c_str(), 0);
    EXPECT_FALSE(watched.expired());
    // The bare name finds the retained texture, so the count stays at 3.
    EXPECT_EQ(TTexture::Get("user:a/b", 0), watched.lock());
    EXPECT_EQ(decodes(), 3);
    EXPECT_EQ(retainer->GetCount(), 1u);
    // The retainer's byte total equals the memory size of the one texture it keeps.
    EXPECT_EQ(retainer->GetBytes(), watched.lock()->GetMemoryBytes());
    EXPECT_GT(retainer->GetBytes(), 0u);
    const std::shared_ptr<TTexture> made = TTexture::Create(8, 8, true);
    EXPECT_EQ(retainer->GetCount(), 1u) << "a texture made by code is not kept";

    // A texture loaded before the retainer was set is kept from its next use on.
    const std::string other = PutPng("a/c.png", 2, 2);
    // Loaded with no retainer set and held by before, this texture is not kept. Setting the
    // retainer again and asking for the texture once more adds it.
    TTexture::GetCache().SetRetainer(nullptr);
    const std::shared_ptr<TTexture> before = TTexture::Get(other.c_str(), 0);
    EXPECT_FALSE(retainer->IsKept(before));
    TTexture::GetCache().SetRetainer(retainer);
    EXPECT_EQ(TTexture::Get(other.c_str(), 0), before);
    EXPECT_TRUE(retainer->IsKept(before));

    // Dropping the last owner of the retainer releases what it kept, so the texture expires. The
    // next load decodes a fourth time and is not kept either.
    retainer.reset();
    EXPECT_TRUE(watched.expired());
    watched = TTexture::Get(path.c_str(), 0);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(decodes(), 4);
}

// A texture from Create is entered in the cache under its address, printed in lower-case hex and
// followed by :tex:r. It leaves the cache when its last owner goes.
TEST_F(TTextureCacheTest, TexturesMadeByCodeAreCachedUnderTheirAddressUntilDropped)
{
    std::shared_ptr<TTexture> first = TTexture::Create(4, 4, true);
    std::shared_ptr<TTexture> second = TTexture::Create(4, 4, true);
    const auto keyOf = [](const TTexture* texture) {
        // The cast through uintptr_t lets %lx print the pointer value as an unsigned long.
        return TString::Printf("%lx:tex:r", static_cast<unsigned long>(uintptr_t(texture)));
    };
    const TString firstKey = keyOf(first.get());
    EXPECT_EQ(TTexture::FindCached(firstKey), first);
    EXPECT_EQ(TTexture::FindCached(keyOf(second.get())), second);
    // The count is checked against its own earlier value, not a fixed number, so entries made
    // elsewhere do not matter.
    const size_t entries = TTexture::GetCache().GetEntryCount();
    first.reset();
    EXPECT_EQ(TTexture::GetCache().GetEntryCount(), entries - 1) << "the entry left with it";
}

TEST_F(TTextureCacheTest, DrawsThePictureCentredWithItsSurfaceCoordinates)
{
    // A 100 x 30 picture on a 128 x 32 surface, drawn 1:1 with point filtering at
    // (60, 20): the quad runs from (10, 5) to (110, 35), u to 100/128, v to 30/32.
    PutPng("pic.png", 100, 30);
    const std::shared_ptr<TTexture> texture = TTexture::Get("user:pic.png");
    ASSERT_NE(texture, nullptr);
    int width = 0;
    int height = 0;
    // The surface is larger than the picture, 128 x 32 for 100 x 30, so u and v end short of 1.
    texture->GetSurfaceSize(width, height);
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 32);
    const std::vector<uint32_t> picture = PositionPicture(100, 30);
    // The back buffer is filled first, so any changed pixel outside the quad counts as wrong.
    const uint32_t background = 0xff0000ffu;
    struct TCase
    {
        const char* name;
        int flags;
        bool turned; // by 180 degrees
        float rotation;
    } cases[] = {{"plain", 0, false, 0.0f},
                 {"mirrored both ways", DrawState::kMirrorX | DrawState::kMirrorY, true, 0.0f},
                 {"rotated by pi", 0, true, 3.14159265f}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh 128 x 48 display, taller than the quad's bottom edge at 35, so
        // rows outside the quad are checked too.
        TTestDisplay display(128, 48);
        display.BackBuffer().Fill(display.BackBuffer().GetBounds(), background);
        display.renderer->Begin2d();
        display.renderer->SetFilter(TFilter::Point);
        texture->DrawAt(60.0f, 20.0f, 1.0f, 1.0f, c.rotation, c.flags);
        display.renderer->End2d();
        int wrong = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 128; ++x) {
                const bool inside = x >= 10 && x < 110 && y >= 5 && y < 35;
                // When turned, x = 10 reads texel 99 and x = 109 reads texel 0; likewise y = 5
                // reads row 29.
                const int px = c.turned ? 109 - x : x - 10;
                const int py = c.turned ? 34 - y : y - 5;
                const uint32_t expected = inside ? picture[size_t(py) * 100 + px] : background;
                wrong += display.BackBuffer().At(x, y) != expected;
            }
        // With point filtering at scale 1 every pixel must match exactly, so one count covers the
        // whole frame.
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(TTextureCacheTest, DrawStatesChooseThePartTheAnchorAndTheBlendMode)
{
    PutPng("pic.png", 100, 30);
    const std::shared_ptr<TTexture> texture = TTexture::Get("user:pic.png");
    TTestDisplay display(64, 32);
    display.renderer->Begin2d();
    display.renderer->SetFilter(TFilter::Point);
    // The flags kUseSourceRect and kUseOrigin make Draw read sourceRect and origin from the state.
    DrawState state(TVec2(3, 4), 1.0f, 1.0f, DrawState::kUseSourceRect | DrawState::kUseOrigin);
    // The rectangle is given by its corners: 20..29 by 10..15, or 10 x 6 texels. With the origin
    // subtracted, they land on pixels 2..11 by 2..7.
    state.sourceRect = TRect(20, 10, 30, 16);
    state.origin = TVec2(1, 2);
    state.blendMode = kBlendOpaque;
    texture->Draw(state);
    display.renderer->End2d();
    // Texel (20, 10) lands at (3, 4) - origin.
    EXPECT_EQ(display.BackBuffer().At(2, 2), 0xff140a00u);
    // The last texel, (29, 15), lands at (11, 7). One step to the right, or below the first
    // column, stays 0, the display's untouched value.
    EXPECT_EQ(display.BackBuffer().At(11, 7), 0xff1d0f00u);
    EXPECT_EQ(display.BackBuffer().At(12, 7), 0u);
    EXPECT_EQ(display.BackBuffer().At(2, 8), 0u);
    // The handler is left in the state's blend mode.
    EXPECT_EQ(display.handler->GetBlendMode(), kBlendOpaque);

    // Nothing outside the 2D state, and nothing for a simple texture.
    texture->DrawAt(30, 16, 1, 1, 0, 0);
    const std::shared_ptr<TTexture> simple = TTexture::GetSimple("user:pic.png");
    display.renderer->Begin2d();
    // This call is inside a 2D pass, but a simple texture draws nothing.
    simple->DrawAt(30, 16, 1, 1, 0, 0);
    display.renderer->End2d();
    // One check covers both calls, because (30, 16) lies under both quads.
    EXPECT_EQ(display.BackBuffer().At(30, 16), 0u);
}

TEST_F(TTextureCacheTest, BlitsWaitForTheEndOfTheFrameAndCopiesDoNot)
{
    TTestDisplay display(16, 16);
    const std::shared_ptr<TTexture> texture = TTexture::Create(4, 4, true);
    uint32_t* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(texture->Lock(pixels, pitch));
    for (int i = 0; i < 16; ++i)
        pixels[i] = 0x01000000u * uint32_t(i + 1);
    texture->Unlock();
    // Made without alpha, so its cleared pixels read 0xff000000 and its unlock makes pixels
    // opaque.
    const std::shared_ptr<TTexture> target = TTexture::Create(8, 8, false);

    // BeginDraw opens a frame. The checks below show that the blits inside it, to the back buffer
    // or to the target, have not yet reached either while the frame is open.
    ASSERT_TRUE(display.renderer->BeginDraw(false));
    texture->Blit(0, 0, nullptr, nullptr);
    texture->Blit(0, 0, nullptr, target.get());
    EXPECT_EQ(display.BackBuffer().At(0, 0), 0u) << "no blit in a frame";
    EXPECT_EQ(target->GetData().GetSurface()->At(0, 0), 0xff000000u);
    const TRect part(2, 2, 9, 9); // cut to the picture: (2, 2) - (4, 4)
    // Copies the 2 x 2 corner from (2, 2) of the picture to (1, 1) of the target.
    EXPECT_TRUE(texture->CopyTo(1, 1, &part, *target));
    display.renderer->EndDraw(false);
    // Texel (2, 2) has index 10 and value 11, hence 0x0b000000; the target's lack of alpha adds
    // 0xff.
    EXPECT_EQ(target->GetData().GetSurface()->At(1, 1), 0xff000000u | 0x0b000000u)
        << "texel (2, 2), made opaque in a texture without alpha";
    // (3, 1) lies past the two-texel-wide copy and keeps the cleared opaque black.
    EXPECT_EQ(target->GetData().GetSurface()->At(3, 1), 0xff000000u);

    // Outside a frame, the blit puts texels (2, 2) and (3, 2), values 11 and 12, on the back
    // buffer with their alpha bytes unchanged.
    texture->Blit(14, 15, &part, nullptr);
    EXPECT_EQ(display.BackBuffer().At(14, 15), 0x0b000000u);
    EXPECT_EQ(display.BackBuffer().At(15, 15), 0x0c000000u);

    // Copying a texture into itself would need it locked twice, which a texture refuses.
    EXPECT_FALSE(texture->CopyTo(0, 0, nullptr, *texture)) << "one lock at a time";
    ASSERT_TRUE(target->Lock(pixels, pitch));
    // A locked target refuses the copy too, and the source's lock is released, as the next Lock
    // shows.
    EXPECT_FALSE(texture->CopyTo(0, 0, nullptr, *target));
    target->Unlock();
    ASSERT_TRUE(texture->Lock(pixels, pitch)) << "a refused copy leaves no lock behind";
    texture->Unlock();
}

TEST_F(TTextureCacheTest, SavesPngExactlyAndJpegAndNothingElse)
{
    const std::shared_ptr<TTexture> texture = TTexture::Create(5, 3, true);
    const std::vector<uint32_t> picture = PositionPicture(5, 3, 0x7f);
    // SetPixels fills the 5 x 3 surface from a half-alpha picture, so the PNG round trip checks
    // alpha too.
    texture->GetData().SetPixels(5, 3, picture.data());

    // A .bmp name is refused with one kSaveRefusedLog line, and no file is written.
    EXPECT_FALSE(texture->Save("user:shot.bmp", 1.0f));
    EXPECT_EQ(
        mFolder.CountLogLines(TString::Printf(TTexture::kSaveRefusedLog, "user:shot.bmp").CStr()),
        1);
    EXPECT_FALSE(mFolder.Has("shot.bmp"));

    // Every texel of the PNG reads back as written, alpha 0x7f included.
    ASSERT_TRUE(texture->Save("user:shot.png", 0.0f));
    const std::shared_ptr<TTexture> loaded = TTexture::Get("user:shot.png");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetWidth(), 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(loaded->GetData().GetSurface()->At(x, y), picture[size_t(y) * 5 + x]);

    // The JPEG keeps the size but loads without alpha; only those are checked, not its pixels.
    ASSERT_TRUE(texture->Save("user:shot.jpg", 0.9f));
    const std::shared_ptr<TTexture> photo = TTexture::Get("user:shot.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetHeight(), 3);
    EXPECT_FALSE(photo->HasAlpha());

    uint32_t* pixels = nullptr;
    int pitch = 0;
    // Save is refused while the texture is locked.
    ASSERT_TRUE(texture->Lock(pixels, pitch));
    EXPECT_FALSE(texture->Save("user:locked.png", 0.0f));
    texture->Unlock();
}

TEST_F(TTextureCacheTest, TheEngineLoadsItsCursorThroughTheInstalledLoader)
{
    // The engine's factory table is saved first and restored after the load, so InstallGraphics
    // does not outlast this test.
    TEngineSeams::TFactories saved = TEngineSeams::Factories();
    InstallGraphics();
    const std::vector<uint8_t>& png = TSystemCursorImage::GetPng();
    // The cursor PNG is served from memory under its name, and is registered again with no data
    // before the checks.
    RegisterMemoryFile(TSystemCursorImage::kName, png.data(), png.size());
    const std::shared_ptr<TTexture> cursor = TEngineSeams::LoadTexture(TSystemCursorImage::kName);
    RegisterMemoryFile(TSystemCursorImage::kName, nullptr, 0);
    TEngineSeams::Factories() = saved;
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetWidth(), 32);
    EXPECT_TRUE(cursor->HasAlpha()) << "a palette with transparency";
    const TSurface& surface = *cursor->GetData().GetSurface();
    EXPECT_EQ(surface.At(0, 0), 0xff000000u);   // outline
    EXPECT_EQ(surface.At(1, 2), 0xffffffffu);   // fill
    EXPECT_EQ(surface.At(31, 31), 0x00ff00ffu); // transparent magenta
}

TEST(TTextureAtExit, ATextureHeldInStaticStorageMayOutliveTheInstalledGraphics)
{
    // An unnamed texture leaves the cache of the installed host when it goes. One held in
    // static storage goes while the process ends, after every static made later: also
    // after the host, when the graphics were first installed after the texture was made
    // (a game ending at start-up, where EngineMain calls exit). A fresh process is needed
    // to make them in that order, as the test executable runs every case in one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if held still reports width 4. A crash while statics are
    // destroyed after std::exit gives another exit status and fails the match.
    EXPECT_EXIT(
        {
            static const std::shared_ptr<TTexture> held = TTexture::Create(4, 4, true);
            InstallGraphics();
            std::exit(held->GetWidth() == 4 ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
