#pragma once

// A number drawn over a small picture (the incense's and the treatments' quantities over
// "common/stations/overlays/quantity"): the sprite (layer 1) shows the picture with the
// number written across it in the marker's colour (CreateNumberedSprite). The marker
// builds that picture on construction, on every SetNumber and again after the display
// restored its surfaces: it keeps a task in the platform's restore list for as long as
// it lives. The sprite itself stays the same object, so whoever shows it keeps showing
// the marker. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "game/core/graphics/RefreshTaskRegistration.h"

#include <memory>

class TSprite;

namespace YOLT::Velmora {

class Marker
{
public:
    static constexpr const char* kQuantityImage = "common/stations/overlays/quantity";

    Marker(int number, const TString& imageName, const TColor& color);
    ~Marker();
    Marker(const Marker&) = delete;
    Marker& operator=(const Marker&) = delete;

    // The sprite is built anew with number.
    void SetNumber(int number);
    int GetNumber() const { return mNumber; }
    // Builds the numbered picture again (also what the restore task does).
    void RebuildSprite();
    // Never null; without a texture when the picture could not be loaded.
    const std::shared_ptr<TSprite>& GetSprite() const { return mSprite; }
    const TString& GetImageName() const { return mImageName; }
    const TColor& GetColor() const { return mColor; }

private:
    int mNumber;
    std::shared_ptr<TSprite> mSprite;
    TString mImageName;
    TColor mColor;
    Core::RefreshTaskRegistration
        mRestore; // last, so destroyed first: the task goes before the sprite
};

} // namespace YOLT::Velmora
