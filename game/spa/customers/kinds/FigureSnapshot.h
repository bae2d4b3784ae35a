#pragma once

// A picture of a customer's figure as it stands: the current frames of her body and, when
// shown, her head, composed on the processor into a new texture with straight alpha
// (each frame's registration point where its sprite stands under the figure's root; the
// head over the body). Mirroring is not applied. Main thread only.

#include "engine/foundation/math/TVec2.h"

#include <memory>

class TTexture;

namespace YOLT::Velmora {

class CustomerFigure;

struct FigureSnapshot
{
    // Null when no frame is shown.
    std::shared_ptr<TTexture> texture;
    // The picture's top left corner under the figure's root.
    TVec2 origin;

    static FigureSnapshot Take(const CustomerFigure& figure);
};

} // namespace YOLT::Velmora
