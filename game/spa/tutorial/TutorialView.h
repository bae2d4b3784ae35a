#pragma once

// What the tutorial manager shows through: the step's pop-up and the arrows that point
// at what the step is about. The game's is TutorialWindowView; tests record. Main
// thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec3.h"

struct DrawState;

namespace YOLT::Velmora {

class TutorialView
{
public:
    virtual ~TutorialView() = default;
    // The pop-up shows text at its place.
    virtual void ShowStep(const TString& text) = 0;
    // The pop-up hides (it stays for the next step).
    virtual void HideStep() = 0;
    // The pop-up goes for good.
    virtual void ClosePopUp() = 0;
    // An animated arrow at position (world coordinates).
    virtual void AddArrow(const TVec3& position) = 0;
    virtual void ClearArrows() = 0;
    // One animation frame of every arrow.
    virtual void UpdateArrows() {}
    // Draws the arrows under layerState (the main layer's).
    virtual void Draw(const DrawState& layerState) { (void)layerState; }
};

} // namespace YOLT::Velmora
