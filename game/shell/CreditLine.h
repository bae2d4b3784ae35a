#pragma once

// One line of the rolling credits (WndCredits): a moving entity whose y rises at its
// speed (pixels per second, on the top modal window's clock) from where it starts, and a
// text layout across the credits' box drawn with its top at that y. The line shows from
// the moment it reaches the appear line (the credits' start) until it passes the final
// line above; Reset puts it back where it started, hidden. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "game/core/entity/MovableEntity.h"

#include <memory>

class TTextLayout;

namespace YOLT::Velmora {

class CreditLine : public Core::Identified<Core::MovableEntity, "CreditLine">
{
public:
    struct Place
    {
        float startY = 0.0f;  // where the line begins
        float appearY = 0.0f; // the credits' start line: shown from here up
        float finalY = 0.0f;  // hidden once above it
        float speed = 0.0f;   // pixels per second upwards
    };

    // The line's text laid out centred in a box of width x height in the font.
    CreditLine(const TString& text, const char* font, int fontSize, const TColor& colour, int width,
               int height, const Place& place);
    ~CreditLine() override;

    // Rises by speed x the time since the last update; shows or hides at the two lines.
    void Update() override;
    // Back at the start, hidden, its clock from now.
    void Reset() override;
    // The entity's own drawing, then the text while the line shows.
    void DrawLine();

    float GetY() const;
    bool IsShown() const { return mShown; }
    void SetShown(bool shown) { mShown = shown; }
    TString GetText() const;

private:
    std::unique_ptr<TTextLayout> mLayout;
    int mHeight;
    Place mPlace;
    bool mShown = false;
};

} // namespace YOLT::Velmora
