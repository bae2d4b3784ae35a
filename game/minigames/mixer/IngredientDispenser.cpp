/*
 * Hands out spoons. It draws a random primary colour that mixes into some colour still needed on
 * the wheel board, places the new spoon at its own position plus the spoon offset, and tints its
 * glowing paint picture to match. It keeps a pointer to the current spoon while the activity owns
 * it; RemoveIngredient takes that spoon out of the activity. SpawnIngredient gives nothing when
 * nothing more is needed or no primary leads anywhere useful.
 */
#include "game/minigames/mixer/IngredientDispenser.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/mixer/Ingredient.h"
#include "game/minigames/mixer/MixerColorTable.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/WheelBoard.h"

namespace YOLT::MixerMinigame {

namespace {

// True when any colour that this primary leads to in the colour table is still needed on the
// board.
bool LeadsToNeeded(const MixerColorTable& colours, const WheelBoard& board, const TString& primary)
{
    for (const TString& secondary : colours.GetLeadsTo(primary))
        if (board.IsNeeded(secondary))
            return true;
    return false;
}

} // namespace

IngredientDispenser::IngredientDispenser(MixerWorld& world, const TVec3& spoonOffset)
    : Entity(TSprite::Create(0, world.GetActivity().GetTexture(kTexture))), mWorld(world),
      mSpoonOffset(spoonOffset)
{
    // The paint picture is a child, so it moves with the dispenser.
    mPaint = AddChild(std::make_unique<Entity>(TSprite::Create(0, MakePaintTexture())));
}

IngredientDispenser::~IngredientDispenser() = default;

std::shared_ptr<TTexture> IngredientDispenser::MakePaintTexture()
{
    Core::EntityHost& activity = mWorld.GetActivity();
    // A glowing version of the paint texture, built from the fixed radius and strength.
    return activity.GetGlowTexture(activity.GetTexture(kPaintTexture), kGlowRadius,
                                   TColor(1.0f, 1.0f, 1.0f, 1.0f), kGlowStrength, 1);
}

void IngredientDispenser::RefreshPaint()
{
    // Rebuilds the glow texture and swaps it in, keeping the paint's tint.
    mPaint->GetSprite()->SetTexture(MakePaintTexture());
}

TVec3 IngredientDispenser::GetSpoonHome() const
{
    const TVec3 position = GetPosition();
    // z is set to 1 like every other entity here, not taken from the dispenser.
    return TVec3(position.x + mSpoonOffset.x, position.y + mSpoonOffset.y, 1.0f);
}

TString IngredientDispenser::DrawPrimary()
{
    MixerColorTable& colours = mWorld.GetColorTable();
    const WheelBoard& board = mWorld.GetWheelBoard();
    bool any = false;
    // Checked first because the random loop below only ends on a useful primary; with none, it
    // returns an empty name.
    for (const TString& primary : colours.GetPrimaries())
        any = any || LeadsToNeeded(colours, board, primary);
    if (!any)
        return TString();
    for (;;) {
        // Draws at random until a primary leads to a needed colour.
        const TString primary = colours.RandomPrimary();
        if (LeadsToNeeded(colours, board, primary))
            return primary;
    }
}

Ingredient* IngredientDispenser::SpawnIngredient()
{
    // A spoon that is used up is no longer the current one, also when none follows it.
    mCurrent = nullptr;
    // With nothing needed on the board, no spoon is handed out.
    if (mWorld.GetWheelBoard().NeededCount() == 0)
        return nullptr;
    const TString primary = DrawPrimary();
    if (primary.Length() == 0)
        return nullptr;
    auto spoon = std::make_unique<Ingredient>(mWorld);
    spoon->SetPosition(GetSpoonHome());
    spoon->SetColour(primary);
    TColor colour;
    if (mWorld.GetColorTable().GetPrimaryRgba(primary, colour))
        mPaint->GetSprite()->SetTint(colour);
    // The pointer is taken before ownership moves to the activity, which keeps the spoon alive
    // after that.
    mCurrent = spoon.get();
    mWorld.GetActivity().AddEntity(std::move(spoon));
    mWorld.SendReminderEvent(MixerReminder::SpoonHandedOut);
    mWorld.SendTutorialEvent(MixerTutorial::SpoonReady, mCurrent);
    return mCurrent;
}

void IngredientDispenser::RemoveIngredient()
{
    // With no current spoon there is nothing to remove; the pointer is cleared so it is not
    // removed twice.
    if (mCurrent == nullptr)
        return;
    mWorld.GetActivity().RemoveEntity(mCurrent);
    mCurrent = nullptr;
}

} // namespace YOLT::MixerMinigame
