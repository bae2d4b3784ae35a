/*
 * Drives a software device that draws into an in-memory back buffer, on behalf of a renderer it
 * calls back for the current texture, clip rectangle and 2D state. OpenBackBuffer must come first:
 * BeginDraw refuses until a back buffer exists and the set-up reports the display open. Viewport
 * and clip rectangle are intersected into the device viewport, and in 2D the orthographic
 * projection is rebuilt lazily on the next draw after anything marks it dirty. Ordinary frames are
 * recorded and their changed area gathered until a presented EndDraw hands it to the set-up.
 * Render targets push a viewport of the texture's size, draw straight into the back buffer's
 * corner, and EndRenderTarget copies that corner into the texture.
 */
#include "engine/graphics/TDxDisplayHandler.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/math/TColor32.h"
#include "engine/graphics/BlendStates.h"
#include "engine/graphics/BuildQuad.h"
#include "engine/graphics/TDisplaySetup.h"
#include "engine/graphics/TGraphicsHost.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/TVertexArray.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Points at the handler most recently made by Create; only that handler's destructor clears it.
TDxDisplayHandler* sInstance = nullptr;

// The left-handed off-centre orthographic projection, with z passed through unchanged.
TMat4 OrthoOffCenter(float left, float right, float bottom, float top)
{
    TMat4 m;
    // x maps left..right onto -1..+1: with left 0.5 and right 640.5 the scale is 2/640 and the
    // (3,0) offset is 641/-640, so x 0.5 gives -1 and 640.5 gives +1.
    m.At(0, 0) = 2.0f / (right - left);
    // Callers pass top smaller than bottom, so this scale is negative: with top 0.5 and bottom
    // 480.5, y 0.5 maps to +1 and y 480.5 to -1.
    m.At(1, 1) = 2.0f / (top - bottom);
    m.At(3, 0) = (left + right) / (left - right);
    m.At(3, 1) = (top + bottom) / (bottom - top);
    m.At(2, 2) = 1.0f;
    m.At(2, 3) = 0.0f;
    m.At(3, 2) = 0.0f;
    m.At(3, 3) = 1.0f;
    return m;
}

TRect Intersection(const TRect& a, const TRect& b)
{
    TRect r;
    r.Intersect(a, b);
    return r;
}

// The engine pixel of a colour: each channel clamped to 0..1, * 255, truncated.
uint32_t FillValue(const TColor& color)
{
    // A NaN channel fails v > 0 and becomes 0; 1.2 becomes 1 and gives 255.
    const auto clamp = [](float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; };
    return TColor32(TColor(clamp(color.r), clamp(color.g), clamp(color.b), clamp(color.a)))
        .GetValue();
}

} // namespace

// ---- the handler and its back buffer ----

std::unique_ptr<TDxDisplayHandler> TDxDisplayHandler::Create(TRenderer& renderer)
{
    // Plain new because the constructor is private; a later Create moves Get to the new handler.
    std::unique_ptr<TDxDisplayHandler> handler(new TDxDisplayHandler(renderer));
    sInstance = handler.get();
    return handler;
}

TDxDisplayHandler* TDxDisplayHandler::Get()
{
    return sInstance;
}

// mSetup is the last member declared, so every other member is initialised before the set-up is
// handed this handler.
TDxDisplayHandler::TDxDisplayHandler(TRenderer& renderer)
    : mRenderer(renderer), mSetup(std::make_unique<TDisplaySetup>(*this))
{
}

TDxDisplayHandler::~TDxDisplayHandler()
{
    if (sInstance == this)
        sInstance = nullptr;
}

bool TDxDisplayHandler::OpenBackBuffer(int width, int height)
{
    // The device's target is cleared before the old surface is freed, so it never points at a
    // released buffer.
    mDevice.SetRenderTarget(nullptr);
    mBackBuffer.reset();
    // A non-positive side leaves no back buffer, no render target and the rectangles unchanged.
    if (width <= 0 || height <= 0)
        return false;
    mBackBuffer = std::make_unique<TSurface>(width, height);
    mDevice.SetRenderTarget(mBackBuffer.get());
    mDisplayRect = TRect(0, 0, width, height);
    mViewport = mClipRect = mTargetArea = mDisplayRect;
    mViewportStack.clear();
    mProjectionDirty = true;
    // Done before the start-up states, so the set-up counts the display open as soon as the buffer
    // exists.
    mSetup->OnBackBufferOpened();
    mInScene = false;
    SetStartUpState();
    // Viewport, clip and display are all the same here, so the intersection ApplyViewport would
    // take is the viewport itself.
    SetDeviceViewport(mViewport);
    return true;
}

void TDxDisplayHandler::CloseBackBuffer(int nextWidth, int nextHeight)
{
    // Same detach order as in OpenBackBuffer; the viewport stack is left for the next open to
    // empty.
    mDevice.SetRenderTarget(nullptr);
    mBackBuffer.reset();
    mInScene = false;
    mDisplayRect = TRect(0, 0, nextWidth, nextHeight);
    mViewport = mClipRect = mTargetArea = mDisplayRect;
}

void TDxDisplayHandler::SetStartUpState()
{
    // The state a freshly opened display starts from; blend mode and stage states follow
    // from it until set.
    mDevice.State() = TDeviceState();
    mDevice.SetTexture(nullptr, false);
    mBoundTexture.reset();
    mZEnable = mZWriteEnable = true;
    SetMaterial(TMaterial{{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, 1.0f});
}

bool TDxDisplayHandler::IsValid() const
{
    return mBackBuffer != nullptr && mSetup->GetState() == TDisplayState::Open;
}

// ---- frames ----

bool TDxDisplayHandler::BeginDraw(bool)
{
    if (!IsValid())
        return false;
    mSetup->CountFrame();
    // The viewport in force, with the clip rectangle: a clip set before the frame holds.
    ApplyViewport();
    mInScene = true;
    // Only frames outside a render target are recorded; a render-target frame draws straight into
    // the back buffer, ready for EndRenderTarget to copy.
    mRecording = mTargetTexture == nullptr;
    if (mRecording)
        mDevice.BeginFrame();
    return true;
}

bool TDxDisplayHandler::EndDraw(bool present)
{
    // Ending with no buffer or no frame under way counts as success.
    if (!mBackBuffer || !mInScene)
        return true;
    mInScene = false;
    if (mRecording) {
        mRecording = false;
        // EndFrame draws the recorded frame and answers the area it changed, which joins the area
        // still waiting to be shown.
        mUnshown.Add(mDevice.EndFrame());
    } else {
        // A frame drawn straight may have touched anything, so the whole buffer counts as unshown.
        mUnshown = mBackBuffer->GetBounds();
    }
    // Unpresented frames keep adding to mUnshown until a frame is ended with present set.
    if (!present)
        return true;
    const TRect changed = mUnshown;
    // Cleared before presenting, so a failed present does not carry these areas into the next one.
    mUnshown = TRect();
    return mSetup->PresentFrame(*mBackBuffer, changed);
}

TSurface* TDxDisplayHandler::GetBackBuffer()
{
    if (mInScene && mRecording)
        mDevice.FlushFrame();
    return mBackBuffer.get();
}

// ---- the 2D state ----

bool TDxDisplayHandler::Begin2d()
{
    TDeviceState& state = mDevice.State();
    state.specularEnable = false;
    state.clipping = false;
    state.addressU = TAddress::Clamp;
    state.addressV = TAddress::Clamp;
    SetBlendMode(kBlendNormal);
    SetFilter(TFilter::Linear);
    SetZEnable(false);
    SetZWriteEnable(false);
    SetCullMode(TCull::None);
    state.world = TMat4();
    state.view = TMat4();
    // Marked dirty so the next 2D draw replaces any 3D projection with the 2D one.
    mProjectionDirty = true;
    return true;
}

void TDxDisplayHandler::End2d()
{
    // Goes through the renderer, whose current texture ApplyStageStates and FillRect read back
    // with GetTexture.
    mRenderer.SetTexture(nullptr);
    mDevice.State().world = TMat4();
    mDevice.State().view = TMat4();
}

void TDxDisplayHandler::SetCullMode(TCull mode)
{
    mDevice.State().cullMode = mode;
}

void TDxDisplayHandler::SetFilter(TFilter filter)
{
    TDeviceState& state = mDevice.State();
    state.minFilter = state.magFilter = state.mipFilter = filter;
}

void TDxDisplayHandler::SetShadeMode(TShade mode)
{
    mDevice.State().shadeMode = mode;
}

void TDxDisplayHandler::SetZEnable(bool enable)
{
    // The handler's copy and the device state are written together so they agree.
    mZEnable = enable;
    mDevice.State().zEnable = enable;
}

void TDxDisplayHandler::SetZWriteEnable(bool enable)
{
    mZWriteEnable = enable;
    mDevice.State().zWriteEnable = enable;
}

void TDxDisplayHandler::SetAmbient(const TColor& color)
{
    mDevice.State().ambient = FillValue(color);
}

void TDxDisplayHandler::SetMaterial(const TMaterial& material)
{
    mDevice.State().material = material;
}

void TDxDisplayHandler::SetWorldTransform(const TMat4& matrix)
{
    mDevice.State().world = matrix;
}

void TDxDisplayHandler::SetViewTransform(const TMat4& matrix)
{
    mDevice.State().view = matrix;
}

void TDxDisplayHandler::SetProjection(const TMat4& matrix)
{
    mDevice.State().projection = matrix;
    mProjection = matrix;
    // Every projection change, including the derived 2D one, sets the dirty flag.
    mProjectionDirty = true;
}

void TDxDisplayHandler::SetTexelOffset(float offset)
{
    mTexelOffset = offset;
    // A new offset shifts the 2D projection, so it is rebuilt on the next 2D draw.
    mProjectionDirty = true;
}

// Ten copies of a white texture with black corner texels, drawn with point sampling at
// texel offsets -0.5, -0.4, ... -0.5 + 0.9 into a render target: the first offset whose
// copy shows both corners in place is kept (-0.5 when none does).
void TDxDisplayHandler::CalibrateTexelOffset()
{
    if (mTexelCalibrated)
        return;
    // Set before any work, so a failed texture creation is not retried and the offset stays as it
    // was.
    mTexelCalibrated = true;
    constexpr int kCopies = 10;
    const std::shared_ptr<TTexture> small = TTexture::Create(16, 16, false);
    const std::shared_ptr<TTexture> large = TTexture::Create(1024, 512, false);
    if (!small || !large)
        return;
    // With a target texture, FillRect writes raw pixels outside any frame.
    mRenderer.FillRect(TRect(0, 0, 16, 16), TColor(1, 1, 1, 1), small);
    uint32_t* texels = nullptr;
    int pitch = 0;
    if (small->Lock(texels, pitch)) {
        // Keeps the alpha byte and zeroes colour at texels (0,0) and (15,15); the index shows
        // pitch is counted in pixels.
        texels[0] &= 0xFF000000u;
        texels[15 * pitch + 15] &= 0xFF000000u;
        small->Unlock();
    }
    // A red background under the copies, which occupy x 0..160 and y 0..16, so uncovered pixels
    // never read as black.
    mRenderer.FillRect(TRect(0, 0, 512, 512), TColor(1, 0, 0, 1), large);
    // i = 0 gives -0.5 and i = 9 gives 0.4.
    const auto offsetOf = [](int i) { return -0.5f + 0.1f * static_cast<float>(i); };
    if (mRenderer.BeginRenderTarget(large, TRenderTargetMode::Opaque)) {
        mRenderer.Begin2d();
        mRenderer.SetFilter(TFilter::Point);
        for (int i = 0; i < kCopies; ++i) {
            SetTexelOffset(offsetOf(i));
            // Copy i sits at x 16i; copy 3 covers 48..64.
            const float left = 16.0f * static_cast<float>(i);
            TVec2 corners[4] = {TVec2(left, 0), TVec2(left + 16, 0), TVec2(left + 16, 16),
                                TVec2(left, 16)};
            TLitVertex quad[4];
            BuildQuad(TVec2(), quad, corners, TTexCoordRect(), TMat3(), 1.0f, TColor(1, 1, 1, 1));
            mRenderer.SetTexture(small);
            mRenderer.DrawVertices(TPrimitiveType::TriangleFan, TVertexArray(quad, 4));
        }
        mRenderer.SetFilter(TFilter::Linear);
        mRenderer.End2d();
        mRenderer.EndRenderTarget();
    }
    float chosen = -0.5f;
    if (large->Lock(texels, pitch)) {
        for (int i = 0; i < kCopies; ++i) {
            // The corners of copy i are at row 0, column 16i and row 15, column 16i + 15; alpha is
            // masked off. If copy 5 is the first with both black, the offset becomes 0.0.
            const uint32_t first = texels[16 * i] & 0xFFFFFFu;
            const uint32_t last = texels[15 * pitch + 16 * i + 15] & 0xFFFFFFu;
            if (first == 0 && last == 0) {
                chosen = offsetOf(i);
                break;
            }
        }
        large->Unlock();
    }
    SetTexelOffset(chosen);
    // Outside a frame FillRect cuts to the renderer's clip rectangle, so the clip is widened to
    // the display to blacken all of it.
    mRenderer.PushClipRect(mDisplayRect);
    mRenderer.FillRect(mDisplayRect, TColor(0, 0, 0, 1));
    mRenderer.PopClipRect();
}

// ---- viewports and the clip rectangle ----

void TDxDisplayHandler::SetViewport(const TRect& viewport)
{
    // Without a back buffer the viewport is left unchanged.
    if (!mBackBuffer)
        return;
    mProjectionDirty = true;
    mViewport = viewport;
    ApplyViewport();
}

void TDxDisplayHandler::PushViewport(const TRect& viewport)
{
    // The old viewport is pushed even when SetViewport ignores the new one, so each push still
    // pairs with a pop.
    mViewportStack.push_back(mViewport);
    SetViewport(viewport);
}

void TDxDisplayHandler::PopViewport()
{
    if (mViewportStack.empty()) {
        TraceLog("%s", kViewportPopWithoutPushLog);
        return;
    }
    mViewport = mViewportStack.back();
    mViewportStack.pop_back();
    ApplyViewport();
    mProjectionDirty = true;
}

void TDxDisplayHandler::SetClipRect(const TRect& clip)
{
    mClipRect = clip;
    mProjectionDirty = true;
    ApplyViewport();
}

bool TDxDisplayHandler::ApplyViewport()
{
    // Viewport (100,50,400,300) with clip (0,0,200,200) gives (100,50,200,200).
    return SetDeviceViewport(Intersection(mViewport, mClipRect));
}

bool TDxDisplayHandler::SetDeviceViewport(const TRect& rect)
{
    // Kept on the display; a rectangle with nothing on it stays empty (zero width or
    // height), so nothing is drawn rather than the nearest edge column.
    const int width = mDisplayRect.right;
    const int height = mDisplayRect.bottom;
    // On a 640x480 display, (-10,470,700,500) becomes left 0, top 470, right 640, bottom 480: a
    // 640x10 viewport. A rectangle wholly past the right edge clamps to width 0, as does one whose
    // right lies left of its left.
    const int left = std::clamp(rect.left, 0, width);
    const int top = std::clamp(rect.top, 0, height);
    const int right = std::clamp(rect.right, left, width);
    const int bottom = std::clamp(rect.bottom, top, height);
    mDevice.State().viewport = {left, top, right - left, bottom - top, 0.0f, 1.0f};
    return true;
}

void TDxDisplayHandler::PrepareVertexFormat(bool screenVertices)
{
    // Lighting goes off for every draw; pre-transformed vertices and draws outside 2D keep the
    // projection as set.
    mDevice.State().lighting = false;
    if (screenVertices || !mProjectionDirty || !mRenderer.IsIn2d())
        return;
    mProjectionDirty = false;
    // Positions are relative to the viewport's top-left; when the clip rectangle starts
    // inside the viewport, the device viewport starts there and the projection shifts.
    const int ox = mClipRect.left > mViewport.left ? mClipRect.left - mViewport.left : 0;
    const int oy = mClipRect.top > mViewport.top ? mClipRect.top - mViewport.top : 0;
    const TRect r = Intersection(Intersection(mViewport, mDisplayRect), mClipRect);
    const float w = static_cast<float>(r.right - r.left);
    const float h = static_cast<float>(r.bottom - r.top);
    // The dirty flag is already cleared here, so the previous projection stays until something
    // marks it dirty again.
    if (w <= 0.0f || h <= 0.0f)
        return; // nothing can be drawn there
    const float t = mTexelOffset;
    // For 640x480 at ox = oy = 0 with offset -0.5: left 0.5, right 640.5, bottom 480.5, top 0.5.
    SetProjection(OrthoOffCenter(ox - t, ox + w - t, oy + h - t, oy - t));
}

// ---- drawing ----

void TDxDisplayHandler::DrawVertices(TPrimitiveType type, const TVertexArray& vertices)
{
    // The vertex kind picks both the array accessor and whether the 2D projection is prepared.
    const bool screen = vertices.GetKind() == TVertexKind::Screen;
    PrepareVertexFormat(screen);
    if (screen)
        mDevice.DrawPrimitive(type, vertices.GetScreenVertices(), vertices.GetCount());
    else
        mDevice.DrawPrimitive(type, vertices.GetLitVertices(), vertices.GetCount());
}

void TDxDisplayHandler::DrawSpans(const TDeviceSpan* spans, int count)
{
    // Spans are in target pixels like pre-transformed vertices, so no projection is prepared.
    PrepareVertexFormat(true);
    mDevice.DrawSpans(spans, count);
}

void TDxDisplayHandler::DrawIndexedVertices(TPrimitiveType type, const uint16_t* indices,
                                            const TVertexArray& vertices, int indexCount)
{
    const bool screen = vertices.GetKind() == TVertexKind::Screen;
    PrepareVertexFormat(screen);
    if (screen)
        mDevice.DrawIndexedPrimitive(type, vertices.GetScreenVertices(), vertices.GetCount(),
                                     indices, indexCount);
    else
        mDevice.DrawIndexedPrimitive(type, vertices.GetLitVertices(), vertices.GetCount(), indices,
                                     indexCount);
}

void TDxDisplayHandler::SetTexture(const std::shared_ptr<TTexture>& texture)
{
    // On a display that is not valid the binding stays as it was.
    if (!IsValid())
        return;
    const TSurface* surface = texture ? texture->GetData().GetSurface() : nullptr;
    // A texture without a surface binds nothing; holding the shared pointer keeps the surface
    // alive while the device reads it.
    mBoundTexture = surface != nullptr ? texture : nullptr;
    mDevice.SetTexture(surface, surface != nullptr && texture->HasAlpha());
    // Re-derived because the alpha-target stages depend on whether the renderer has a texture.
    ApplyStageStates(mBlendMode);
}

void TDxDisplayHandler::FillRect(const TRect& rect, const TColor& color,
                                 const std::shared_ptr<TTexture>& target)
{
    // Raw pixels when filling a texture, or the back buffer while the renderer is not drawing.
    if (target || !mRenderer.IsDrawing()) {
        TSurface* surface = target ? target->GetData().GetSurface() : mBackBuffer.get();
        if (surface == nullptr)
            return;
        const TRect bounds = target ? TRect(0, 0, target->GetWidth(), target->GetHeight())
                                    : Intersection(mRenderer.GetClipRect(), mDisplayRect);
        const TRect cut = Intersection(rect, bounds);
        if (cut.IsEmpty())
            return;
        surface->Fill(cut, FillValue(color));
        if (target)
            target->GetData().KeepOpaque(cut);
        return;
    }

    // Begin2d is called only outside 2D, and End2d below only when this call entered it.
    const bool entered = !mRenderer.IsIn2d() && mRenderer.Begin2d();
    TVec2 corners[4] = {TVec2(rect.left, rect.top), TVec2(rect.right, rect.top),
                        TVec2(rect.right, rect.bottom), TVec2(rect.left, rect.bottom)};
    TLitVertex quad[4];
    // Outside an alpha target the quad is drawn fully opaque whatever the colour's alpha.
    const float alpha = IsInAlphaTarget() ? color.a : 1.0f;
    // Positions are viewport-relative: with the viewport at (100,50), a rect left of 120 becomes
    // vertex x 20.
    BuildQuad(TVec2(-mViewport.left, -mViewport.top), quad, corners, TTexCoordRect(), TMat3(),
              alpha, color);
    // The quad is drawn untextured, then the renderer's texture is put back.
    const std::shared_ptr<TTexture> remembered = mRenderer.GetTexture();
    mRenderer.SetTexture(nullptr);
    SetBlendMode(kBlendNormal);
    DrawVertices(TPrimitiveType::TriangleFan, TVertexArray(quad, 4));
    mRenderer.SetTexture(remembered);
    if (entered)
        mRenderer.End2d();
}

// ---- blend modes ----

void TDxDisplayHandler::SetBlendMode(TBlendMode mode)
{
    // Stored so a texture bound later gets this mode's stage states.
    mBlendMode = mode;
    SetBlendFactors(mDevice.State(), mode, IsInAlphaTarget(), GetBlendOptions());
    ApplyStageStates(mode);
}

void TDxDisplayHandler::ApplyStageStates(TBlendMode mode)
{
    TDeviceState& state = mDevice.State();
    // The white texture factor is the alpha source where alpha selects TFactor, giving full alpha.
    state.textureFactor = 0xFFFFFFFFu;
    if (IsInAlphaTarget()) {
        SetAlphaTargetStages(state, mode, mRenderer.GetTexture() != nullptr, GetBlendOptions());
        return;
    }
    state.colorArg1 = {TArgSource::Texture, false};
    // Without new_render_blend the second colour argument keeps whatever the state already held.
    if (mNewRenderBlend)
        state.colorArg2 = {TArgSource::Current, false};
    state.colorOp = TTextureOp::Modulate;
    // Opaque, and subtractive under new_subtractive, take alpha from the white factor; every other
    // mode multiplies texture alpha in.
    if (mode == kBlendOpaque || (mode == kBlendSubtractive && mNewSubtractive)) {
        state.alphaArg1 = {TArgSource::TFactor, false};
        state.alphaOp = TTextureOp::SelectArg1;
    } else {
        state.alphaArg1 = {TArgSource::Texture, false};
        state.alphaOp = TTextureOp::Modulate;
    }
}

void TDxDisplayHandler::SetOption(const TString& key, const TString& value)
{
    // "1" turns an option on; "0", "-3" or text that is not a number turn it off. Other keys are
    // ignored.
    const bool on = std::atoi(value.CStr()) > 0;
    if (key == TString("new_subtractive"))
        mNewSubtractive = on;
    else if (key == TString("new_render_blend"))
        mNewRenderBlend = on;
}

// ---- render targets ----

bool TDxDisplayHandler::IsInAlphaTarget() const
{
    return mTargetTexture != nullptr && mTargetMode == TRenderTargetMode::Alpha;
}

bool TDxDisplayHandler::BeginRenderTarget(const std::shared_ptr<TTexture>& texture,
                                          TRenderTargetMode mode)
{
    if (!IsValid() || !texture)
        return false;
    // Set before the viewport push, so the clear below already sees an alpha target.
    mTargetMode = mode;
    mTargetTexture = texture;
    // A 1024x512 texture gives viewport (0,0,1024,512); on a 640x480 display the device viewport
    // clamps to 640x480.
    PushViewport(TRect(0, 0, texture->GetWidth(), texture->GetHeight()));
    mTargetArea = mViewport;
    TGraphicsHost::Get().RequestFrame();
    if (mode == TRenderTargetMode::Alpha)
        FillRect(mTargetArea, TColor(0, 0, 0, 0), nullptr);
    if (BeginDraw(false))
        return true;
    // On failure the target and the pushed viewport are undone.
    mTargetTexture.reset();
    PopViewport();
    return false;
}

void TDxDisplayHandler::EndRenderTarget()
{
    if (!mTargetTexture)
        return;
    // Not presented; the area stays unshown until a presented frame.
    EndDraw(false);
    PopViewport();
    // The 1024x512 target on a 640x480 display copies (0,0,640,480).
    const TRect region(0, 0, std::min(mTargetArea.right, mDisplayRect.right),
                       std::min(mTargetArea.bottom, mDisplayRect.bottom));
    mTargetArea = mDisplayRect;
    TTexture& texture = *mTargetTexture;
    if (mTargetMode == TRenderTargetMode::Alpha) {
        CopyBackBufferToAlpha(texture, region);
    } else {
        CopyBackBufferToTexture(texture, region);
        if (mTargetMode == TRenderTargetMode::Opaque)
            if (TSurface* surface = texture.GetData().GetSurface())
                surface->MakeOpaque(region);
    }
    // Cleared last, after the copy has read the target.
    mTargetTexture.reset();
}

void TDxDisplayHandler::CopyBackBufferToTexture(TTexture& texture, const TRect& region)
{
    TSurface* surface = texture.GetData().GetSurface();
    if (surface == nullptr || !mBackBuffer)
        return;
    // The region lands at the texture's top-left, where the target frame drew it.
    surface->Copy(*mBackBuffer, region, 0, 0);
    texture.GetData().KeepOpaque(region);
}

void TDxDisplayHandler::CopyBackBufferToAlpha(TTexture& texture, const TRect& region)
{
    TSurface* surface = texture.GetData().GetSurface();
    if (surface == nullptr || !mBackBuffer)
        return;
    // The coverage was drawn as grey: any colour byte gives it; the lowest is taken.
    const TRect cut = Intersection(region, surface->GetBounds());
    for (int y = cut.top; y < cut.bottom; ++y) {
        const uint32_t* from = mBackBuffer->Row(y);
        uint32_t* to = surface->Row(y);
        for (int x = cut.left; x < cut.right; ++x)
            to[x] = (to[x] & 0x00FFFFFFu) | ((from[x] & 0xFFu) << 24);
    }
    texture.GetData().KeepOpaque(cut);
}
