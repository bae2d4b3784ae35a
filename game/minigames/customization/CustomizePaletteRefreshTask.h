#pragma once

// A palette's task in the engine's restore list: once the display got its surfaces back,
// the palette chooses its swatch and thumbnail again and puts the recoloured variant on
// the heroine anew. The palette's registration takes the task out of the list before the
// palette goes, so the task never outlives it.

#include "engine/foundation/core/TTask.h"

namespace YOLT::CustomizationMinigame {

class DressItemPalette;

class CustomizePaletteRefreshTask final : public TTask
{
public:
    explicit CustomizePaletteRefreshTask(DressItemPalette* palette) : mPalette(palette) {}

    // True while it has a palette.
    bool Ready(TTaskPass pass) override;
    // Re-applies the palette's choice (true: the task stays listed); false without one.
    bool DoTask() override;

private:
    DressItemPalette* mPalette; // outlives the task (see the top)
};

} // namespace YOLT::CustomizationMinigame
