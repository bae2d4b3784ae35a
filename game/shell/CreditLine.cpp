/*
 * Moves one credit line up by its speed times the elapsed time, switches its visibility at the
 * appear and final lines, and draws its text only while it is visible.
 */
#include "game/shell/CreditLine.h"

#include "engine/graphics/sprite/TSprite.h"
#include "engine/graphics/text/TTextLayout.h"

namespace YOLT::Velmora {

CreditLine::CreditLine(const TString& text, const char* font, int fontSize, const TColor& colour,
                       int width, int height, const Place& place)
    : Identified(TSprite::Create()),
      mLayout(CreateTextLayout(text, width, height, TTextLayout::kCenter, font,
                               static_cast<unsigned int>(fontSize), colour)),
      mHeight(height), mPlace(place)
{
    SetPosition(TVec3(0.0f, place.startY, 0.0f));
}

CreditLine::~CreditLine() = default;

float CreditLine::GetY() const
{
    return GetPosition().y;
}

TString CreditLine::GetText() const
{
    return mLayout->GetText();
}

void CreditLine::Update()
{
    MovableEntity::Update();
    // Y falls as the line rises: at speed 60, half a second after the last update, the line moves
    // 30 pixels up.
    const float y = GetY() - mPlace.speed * GetDt();
    if (y <= mPlace.appearY)
        mShown = true;
    // This test comes after the appear test, so a line that is above both lines ends up hidden.
    if (y < mPlace.finalY)
        mShown = false;
    SetPosition(TVec3(0.0f, y, 0.0f));
}

void CreditLine::Reset()
{
    SetPosition(TVec3(0.0f, mPlace.startY, 0.0f));
    mShown = false;
    // Restarting the clock keeps the time spent before the reset out of the next step.
    ResetClock();
}

void CreditLine::DrawLine()
{
    Draw(DrawState());
    if (mShown)
        mLayout->Draw(TVec2(0.0f, GetY()), static_cast<unsigned int>(mHeight), 1.0f, 0, 1.0f);
}

} // namespace YOLT::Velmora
