/*
 * Forwards every drawing call to its display handler, while tracking the frame, 2D and
 * render-target states itself so that calls made out of order are logged and dropped first. A
 * file-static pointer names the live renderer for Get. A file-static factory supplies the
 * statistics overlay's text object. A frame runs BeginDraw, then Begin2d, draw calls and End2d as
 * often as needed, then EndDraw. EndDraw stamps the frame's end into a ring of timer readings and,
 * when the overlay is on, draws it before presenting. The clip stack is kept here, while viewports
 * are only forwarded.
 */
#include "engine/graphics/TRenderer.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/Settings.h"
#include "engine/graphics/TDisplaySetup.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/graphics/TGraphicsHost.h"
#include "engine/graphics/TOverlayText.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/TVertexArray.h"
#include "engine/platform/TProcessMemory.h"

#include <optional>

namespace {

TRenderer* sRenderer = nullptr;
TRenderer::TOverlayTextFactory sOverlayTextFactory;

} // namespace

TRenderer* TRenderer::Get()
{
    return sRenderer;
}

TRenderer::TRenderer()
    : mDisplay(TDxDisplayHandler::Create(*this)), mProcessMemory(TProcessMemory::Create())
{
    // The last renderer made wins, so an earlier one that is still alive is no longer returned by
    // Get.
    sRenderer = this;
}

TRenderer::~TRenderer()
{
    // Only clears the pointer while it still names this renderer, so destroying an older renderer
    // leaves a newer one in place; destroying the newer one first leaves Get null even while the
    // older one lives.
    if (sRenderer == this)
        sRenderer = nullptr;
}

TDisplaySeam* TRenderer::GetDisplay()
{
    // The set-up object exists from construction; this only withholds it until CreateDisplay has
    // been called.
    return mDisplayMade ? &mDisplay->GetSetup() : nullptr;
}

TDisplaySeam* TRenderer::CreateDisplay()
{
    mDisplayMade = true;
    return &mDisplay->GetSetup();
}

bool TRenderer::BeginDraw(bool wait)
{
    // mInScene follows the display's answer, so a refused BeginDraw leaves IsDrawing false and
    // lets BeginRenderTarget and Blit proceed.
    mInScene = mDisplay->BeginDraw(wait);
    return mInScene;
}

bool TRenderer::EndDraw(bool present)
{
    mInScene = false;
    // The timestamp is taken and the overlay is drawn before the display presents, so the overlay
    // lands in the frame being presented.
    RecordFrameEnd();
    if (mStatsOn)
        DrawStats();
    return mDisplay->EndDraw(present);
}

TString TRenderer::FormatStats() const
{
    // Kilobytes are truncated: 1536000 resident bytes print as 1500.
    const std::optional<uint64_t> resident = mProcessMemory->GetResidentBytes();
    const TString memory =
        resident ? TString::Printf("%llu", static_cast<unsigned long long>(*resident / 1024))
                 : TString("?");
    const auto textureMemory = static_cast<unsigned long long>(TTexture::GetCachedSurfaceBytes());
    const int sprites = GetConfig("current_sprite_count", "").ToInt();
    return TString::Printf("Tarnwick Version %d.%d.%d.%d<br>%f FPS<tab pos='150'>Sprites: "
                           "%d<br>Mem: %skb<tab pos='150'>TexMem: %llukb<br>",
                           4, 0, 14, 1, static_cast<double>(mFramesPerSecond), sprites,
                           memory.CStr(), textureMemory / 1024);
}

void TRenderer::SetOverlayTextFactory(TOverlayTextFactory factory)
{
    sOverlayTextFactory = std::move(factory);
}

void TRenderer::DrawStats()
{
    // The text object is made on first use and kept; a factory set later is only picked up while
    // none has been made.
    if (!mStatsText && sOverlayTextFactory)
        mStatsText = sOverlayTextFactory();
    const TString text = FormatStats();
    // If 2D drawing is already on, Begin2d logs and refuses; began then stays false, so the
    // caller's 2D state is not ended here.
    const bool began = Begin2d();
    // Relative to the viewport and cut to it, like any FillRect without a target.
    FillRect(TRect(0, 0, 300, 60), TColor(0, 0, 0, 0));
    if (mStatsText)
        mStatsText->Draw(text, TRect(0, 0, 512, 512));
    if (began)
        End2d();
}

void TRenderer::RecordFrameEnd()
{
    const uint32_t now = TGraphicsHost::Get().GetTimer();
    mFrameEnds[mRingIndex] = now;
    // The index wraps to 0 after every 15th end, and only then is the rate recomputed, so it
    // changes once per 15 frames rather than sliding.
    mRingIndex = (mRingIndex + 1) % kFrameRing;
    if (mRingIndex != 0)
        return;
    // The oldest entry is 14 frame ends old: 14 intervals.
    const uint32_t elapsed = now - mFrameEnds[0];
    // Unsigned subtraction keeps elapsed right across a timer wrap, and zero elapsed keeps the
    // previous rate. Example: slot 0 at 1000 and now at 1280 give 14 * 1000 / 280 = 50, if the
    // timer counts milliseconds.
    if (elapsed != 0)
        mFramesPerSecond = static_cast<float>((kFrameRing - 1) * 1000.0 / elapsed);
}

bool TRenderer::Begin2d()
{
    // Nested brackets are refused rather than counted, so a single End2d always closes the 2D
    // state.
    if (mIn2d) {
        TraceLog("%s", kBegin2dTwiceLog);
        return false;
    }
    mIn2d = mDisplay->Begin2d();
    return mIn2d;
}

void TRenderer::End2d()
{
    if (!mIn2d) {
        TraceLog("%s", kEnd2dAloneLog);
        return;
    }
    mDisplay->End2d();
    mIn2d = false;
}

void TRenderer::DrawVertices(TPrimitiveType type, const TVertexArray& vertices)
{
    if (!mIn2d) {
        TraceLog(kOutside2dLog, "DrawVertices");
        return;
    }
    mDisplay->DrawVertices(type, vertices);
}

void TRenderer::DrawSpans(const TDeviceSpan* spans, int count)
{
    if (!mIn2d) {
        TraceLog(kOutside2dLog, "DrawSpans");
        return;
    }
    mDisplay->DrawSpans(spans, count);
}

void TRenderer::DrawIndexedVertices(TPrimitiveType type, const uint16_t* indices,
                                    const TVertexArray& vertices, int indexCount)
{
    if (!mIn2d) {
        TraceLog(kOutside2dLog, "DrawIndexedVertices");
        return;
    }
    mDisplay->DrawIndexedVertices(type, indices, vertices, indexCount);
}

void TRenderer::SetBlendMode(TBlendMode mode)
{
    mDisplay->SetBlendMode(mode);
}

void TRenderer::SetCullMode(TCull mode)
{
    mDisplay->SetCullMode(mode);
}

void TRenderer::SetFilter(TFilter filter)
{
    mDisplay->SetFilter(filter);
}

void TRenderer::SetTexture(std::shared_ptr<TTexture> texture)
{
    // Simple textures are blitted only, so one is dropped here and the display is given no
    // texture.
    if (texture && texture->IsSimple())
        texture.reset();
    // Holding the pointer keeps the bound texture alive while the display uses it.
    mTexture = std::move(texture);
    mDisplay->SetTexture(mTexture);
}

bool TRenderer::IsSquareTexturesOnly() const
{
    return mDisplay->IsSquareTexturesOnly();
}

void TRenderer::SetOption(const TString& key, const TString& value)
{
    mDisplay->SetOption(key, value);
}

TRect TRenderer::GetViewport() const
{
    return mDisplay->GetViewport();
}

void TRenderer::PushViewport(const TRect& viewport)
{
    mDisplay->PushViewport(viewport);
}

void TRenderer::PopViewport()
{
    mDisplay->PopViewport();
}

void TRenderer::PushClipRect(const TRect& clip)
{
    // The stack lets PopClipRect restore the previous rectangle on the display.
    mClipStack.push_back(clip);
    mDisplay->SetClipRect(clip);
}

void TRenderer::SetClipRect(const TRect& clip)
{
    // With an empty stack this becomes the bottom entry, which PopClipRect never removes.
    if (mClipStack.empty())
        mClipStack.push_back(clip);
    else
        mClipStack.back() = clip;
    mDisplay->SetClipRect(clip);
}

void TRenderer::PushClipRect(int left, int top, int right, int bottom)
{
    PushClipRect(TRect(left, top, right, bottom));
}

void TRenderer::PopClipRect()
{
    // The bottom entry stays: after pushing A then B, the first pop puts A back in force and a
    // second pop does nothing.
    if (mClipStack.size() < 2)
        return;
    mClipStack.pop_back();
    mDisplay->SetClipRect(mClipStack.back());
}

TRect TRenderer::GetClipRect() const
{
    return mClipStack.empty() ? TRect() : mClipStack.back();
}

bool TRenderer::BeginRenderTarget(std::shared_ptr<TTexture> texture, TRenderTargetMode mode)
{
    // Refused inside a frame or another render target. On success both flags are set, so IsDrawing
    // answers true and Blit stays off until EndRenderTarget.
    if (!texture || texture->IsSimple() || mInScene || mInRenderTarget)
        return false;
    const bool began = mDisplay->BeginRenderTarget(texture, mode);
    mInRenderTarget = mInScene = began;
    return began;
}

void TRenderer::EndRenderTarget()
{
    // Clears both flags unconditionally, also when no render target was begun.
    mDisplay->EndRenderTarget();
    mInRenderTarget = false;
    mInScene = false;
}

void TRenderer::FillRect(const TRect& rect, const TColor& color,
                         const std::shared_ptr<TTexture>& target)
{
    if (target) {
        mDisplay->FillRect(rect, color, target);
        return;
    }
    // Example: viewport (100, 50, 400, 300) and rect (0, 0, 300, 60) give (100, 50, 400, 110),
    // already inside the viewport; a rect reaching past it is cut.
    const TRect viewport = mDisplay->GetViewport();
    TRect moved(rect.left + viewport.left, rect.top + viewport.top, rect.right + viewport.left,
                rect.bottom + viewport.top);
    moved.Intersect(moved, viewport);
    mDisplay->FillRect(moved, color, nullptr);
}

void TRenderer::FillRect(int left, int top, int right, int bottom, uint32_t color)
{
    TColor components;
    // 0x80FF0000 splits into red 255, green 0, blue 0 and alpha 128; the top byte needs no mask
    // after shifting a 32-bit value by 24.
    components.SetFromBytes((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, color >> 24);
    FillRect(TRect(left, top, right, bottom), components);
}

void TRenderer::ToggleStats()
{
    mStatsOn = !mStatsOn;
    // The overlay comes or goes with the next frame drawn.
    TGraphicsHost::Get().RequestFrame();
}
