#pragma once

// An entity that shows a value in a range as a bar: its own sprite is the background and
// a bar sprite on top shows as much of the bar picture as the value reaches, growing in
// one of four directions. The bar's length is the opaque extent of the bar picture along
// that direction (every pixel with alpha above 0 counts), so a picture may carry
// transparent margins: the fill starts at its first opaque column or row.
//
// The bar's part is cut in PostDraw, after the bar was drawn with the previous one: a new
// value shows from the next frame on. The loading window, the stations' work bars and the
// score bars use it; the pictures are named <base>_bg and <base>_bar. Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/entity/Entity.h"

#include <memory>

class TSprite;
class TTexture;

namespace YOLT::Core {

class ProgressBar : public Entity
{
public:
    enum class FillDirection
    {
        LeftToRight, // from the left edge rightwards
        RightToLeft, // from the right edge leftwards
        TopDown,     // from the top downwards
        BottomUp,    // from the bottom upwards
    };

    // A bar whose pictures are baseName + "_bg" and baseName + "_bar" (none when baseName
    // is empty).
    ProgressBar(const TString& baseName, FillDirection direction);
    // A bar of the two pictures given (either may be null).
    ProgressBar(std::shared_ptr<TTexture> background, std::shared_ptr<TTexture> bar,
                FillDirection direction);
    ~ProgressBar() override;

    // Loads baseName + "_bg" and baseName + "_bar" into the two sprites and measures the
    // bar.
    void LoadTextures(const TString& baseName);
    // The range; neither changes the fraction shown until the next SetValue.
    void SetMin(float minimum) { mMinimum = minimum; }
    void SetMax(float maximum) { mMaximum = maximum; }
    // The fraction of value (clamped to the range) along the range. An empty range shows
    // the full bar for a value at or above its maximum and nothing below it.
    void SetValue(float value);
    // fraction clamped to 0..1.
    void SetFraction(float fraction);
    float GetFraction() const { return mFraction; }
    // The opaque extent of the bar picture along the fill direction, in pixels.
    int GetBarLength() const { return mBarLength; }
    const std::shared_ptr<TSprite>& GetBarSprite() const { return mBar; }

    // Cuts the bar's part for the fraction (when it changed) while the background shows.
    void PostDraw() override;

protected:
    // Gives the bar sprite the part of the bar picture the fraction reaches, and its
    // place over the background.
    virtual void UpdateBarClip();

private:
    explicit ProgressBar(FillDirection direction);
    void CreateSprites();
    // The bar's length and the corner the fill starts from, from the bar picture.
    void MeasureBar();

    float mFraction = 0.0f;
    float mMaximum = 100.0f;
    float mMinimum = 0.0f;
    FillDirection mDirection;
    int mBarLength = 0;
    bool mDirty = true;
    int mStartX = 0; // the start corner, in bar picture pixels
    int mStartY = 0;
    std::shared_ptr<TSprite> mBar; // a child of the background sprite
};

} // namespace YOLT::Core
