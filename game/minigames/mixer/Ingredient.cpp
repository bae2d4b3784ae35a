/*
 * A spoon entity the player drags, with a tinted paint child and a state machine that fades it in
 * and, once used up, out. A drop finds its judged point with GetDropPoint, then tries the wheels'
 * free slots and then the jars, each of which raises the world's tutorial and reminder events,
 * plays sounds and effects, and may call Die. Die asks the dispenser for the next spoon before
 * switching this one to dying. Colours are names looked up in the world's colour table; the spoon
 * keeps both the name and the last mixed RGBA.
 */
#include "game/minigames/mixer/Ingredient.h"

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/mixer/IngredientCreatingState.h"
#include "game/minigames/mixer/IngredientDispenser.h"
#include "game/minigames/mixer/IngredientDyingState.h"
#include "game/minigames/mixer/Jar.h"
#include "game/minigames/mixer/MixerColorTable.h"
#include "game/minigames/mixer/MixerWorld.h"
#include "game/minigames/mixer/MixingTool.h"
#include "game/minigames/mixer/MixingWheel.h"
#include "game/minigames/mixer/Slot.h"
#include "game/minigames/mixer/WheelBoard.h"
#include "game/minigames/mixer/WheelContainer.h"

namespace YOLT::MixerMinigame {

namespace {

// Effect colours: a right slot flashes white and fades out, a wrong one starts black and fades
// through grey.
const TColor kRightInitial(1.0f, 1.0f, 1.0f, 1.0f);
const TColor kRightFinal(1.0f, 1.0f, 1.0f, 0.0f);
const TColor kWrongInitial(0.0f, 0.0f, 0.0f, 1.0f);
const TColor kWrongFinal(0.3f, 0.3f, 0.3f, 0.0f);

// Same colour with alpha 0, the end colour of a fading effect.
TColor Transparent(TColor colour)
{
    colour.a = 0.0f;
    return colour;
}

// Half the sprite texture's height, 0 when it has none; used to place the spoon on a jar's top.
float HalfHeight(const Core::Entity& entity)
{
    const std::shared_ptr<TTexture> texture = entity.GetSprite()->GetTexture();
    return texture ? static_cast<float>(texture->GetHeight()) / 2.0f : 0.0f;
}

} // namespace

Ingredient::Ingredient(MixerWorld& world)
    : DraggableEntity(TSprite::Create(0, world.GetActivity().GetTexture(kTexture))), mWorld(world),
      mStateMachine(*this)
{
    mContent = AddChild(std::make_unique<Entity>(
        TSprite::Create(0, world.GetActivity().GetTexture(kContentTexture))));
    mContent->SetPosition(TVec3(kContentX, kContentY, 1.0f));
    // Starting in the creating state makes every new spoon fade in from transparent.
    mStateMachine.ChangeState(&IngredientCreatingState::Instance());
}

Ingredient::~Ingredient() = default;

void Ingredient::MarkStateStart()
{
    mStateStartMs = mWorld.GetActivity().GetTimeMs();
}

uint32_t Ingredient::GetStateElapsedMs() const
{
    // Both times are unsigned 32-bit, so the difference stays right across a wrap of the clock.
    return mWorld.GetActivity().GetTimeMs() - mStateStartMs;
}

bool Ingredient::IsDying() const
{
    // States are singletons, so comparing pointers is enough to tell the state.
    return mStateMachine.GetCurrentState() == &IngredientDyingState::Instance();
}

void Ingredient::Update()
{
    DraggableEntity::Update();
    // Base update first, so the state sees this frame's position and drag.
    mStateMachine.Update();
}

void Ingredient::SetColour(const TString& name)
{
    TColor colour;
    // An unknown or non-primary name changes neither the tint nor the stored colour.
    if (!mWorld.GetColorTable().GetPrimaryRgba(name, colour))
        return;
    mContent->GetSprite()->SetTint(colour);
    mColour = name;
}

bool Ingredient::OnDragStart(const TVec2& /*point*/)
{
    mWorld.GetActivity().PlaySound(kTakeSound);
    mWorld.SendTutorialEvent(MixerTutorial::SpoonTaken, this);
    mWorld.SendTutorialEvent(MixerTutorial::SpoonTakenArrows, this);
    // Any spoon may be taken, so the drag is always accepted.
    return true;
}

TVec2 Ingredient::GetDropPoint(const TVec2& point) const
{
    const DrawState parent = mContent->GetParentWorldMatrix();
    // The pointer counts when it lies on the paint itself, tested in the paint's parent space.
    if (mContent->GetSprite()->HitTest(point, parent, -1, 0))
        return point;
    TRect bounds;
    mContent->GetBounds(bounds, parent);
    // Otherwise the paint's bounds centre; example: left 10, right 50, top 20, bottom 40 gives
    // (30, 30).
    return TVec2((bounds.left + bounds.right) / 2.0f, (bounds.top + bounds.bottom) / 2.0f);
}

bool Ingredient::OnDrop(const TVec2& point)
{
    const TVec2 dropPoint = GetDropPoint(point);
    // Wheels come first, so a point over both a slot and a jar fills the slot.
    if (DropOnWheels(dropPoint) || DropOnJars(dropPoint))
        return true;
    ReturnHome();
    // The drop is always reported handled, also when the spoon only goes back.
    return true;
}

void Ingredient::Die()
{
    // The next spoon is asked for first; the dispenser then no longer counts this one as current.
    if (IngredientDispenser* dispenser = mWorld.GetDispenser())
        dispenser->SpawnIngredient();
    mStateMachine.ChangeState(&IngredientDyingState::Instance());
}

bool Ingredient::DropOnWheels(const TVec2& point)
{
    WheelBoard& board = mWorld.GetWheelBoard();
    for (MixingWheel* wheel : board.GetWheels()) {
        for (Slot* slot : wheel->GetSlots()) {
            // Filled slots are skipped, so a spoon can never land on one.
            if (slot->IsFilled() || !slot->IsHitAt(point))
                continue;
            mWorld.SendReminderEvent(MixerReminder::SpoonDropped);
            mWorld.SendReminderEvent(MixerReminder::SpoonUsed);
            const bool right = mColour == slot->GetColour();
            if (right) {
                mWorld.SendTutorialEvent(MixerTutorial::SpoonUsed, this);
                mWorld.SendTutorialEvent(MixerTutorial::RightSlot, this);
                mWorld.StartTutorialEndClock();
                mWorld.SendReminderEvent(MixerReminder::RightSlot);
                // The need is removed before the slot is set full, so the dispenser stops offering
                // colours only this slot needed.
                board.RemoveNeeded(slot->GetColour());
                slot->SetFull();
                slot->GetContainer().SpeedUp();
                mWorld.GetActivity().PlaySound(kSuccessSound);
                // Only the drop that fills the last slot fills a bottle; the wheel is then
                // rerolled with new colours.
                if (wheel->IsComplete()) {
                    mWorld.PlayEffect(kWheelEffect, wheel->GetContainer().GetPosition(),
                                      kRightInitial, kRightFinal);
                    mWorld.OnBottleFilled();
                    wheel->Reroll();
                    mWorld.GetActivity().PlaySound(kResetSound);
                }
            } else {
                mWorld.SendTutorialEvent(MixerTutorial::SpoonLeft, this);
                mWorld.SendTutorialEvent(MixerTutorial::SpoonUsed, this);
                mWorld.SendReminderEvent(MixerReminder::WrongSlot);
                mWorld.GetActivity().PlaySound(kFailSound);
                // A wrong colour rerolls the whole wheel, losing its filled slots too.
                wheel->Reroll();
                mWorld.GetActivity().PlaySound(kResetSound);
            }
            mWorld.PlayEffect(kSlotEffect, TVec3(slot->GetWorldX(), slot->GetWorldY(), 1.0f),
                              right ? kRightInitial : kWrongInitial,
                              right ? kRightFinal : kWrongFinal);
            // Hidden at once, so the spoon leaves the slot before its dying state runs.
            GetSprite()->SetVisible(false);
            Die();
            return true;
        }
    }
    return false;
}

bool Ingredient::DropOnJars(const TVec2& point)
{
    MixingTool* tool = mWorld.GetMixingTool();
    // No mixing tool means the drop cannot land on a jar.
    if (tool == nullptr)
        return false;
    for (Jar* jar : tool->GetJars()) {
        if (!jar->IsHitAt(point))
            continue;
        mWorld.SendReminderEvent(MixerReminder::SpoonDropped);
        mWorld.SendTutorialEvent(MixerTutorial::SpoonLeft, this);
        const TVec3 jarPosition = jar->GetPosition();
        const float lip = HalfHeight(*jar);
        const TVec3 offset =
            mWorld.GetDispenser() != nullptr ? mWorld.GetDispenser()->GetSpoonOffset() : TVec3();
        // The spoon sits on the jar's top: example: jar y 300, spoon offset y 10, half height 40
        // gives y 350.
        SetPosition(TVec3(jarPosition.x + offset.x, jarPosition.y + offset.y + lip, 1.0f));
        mWorld.GetActivity().PlaySound(kJarSound);
        TString result;
        TColor mixed;
        // The tint and colour change only when both the mix and its RGBA are known; otherwise the
        // spoon keeps its colour.
        if (mWorld.GetColorTable().Mix(mColour, jar->GetColour(), result) &&
            mWorld.GetColorTable().GetRgba(result, mixed)) {
            mContent->GetSprite()->SetTint(mixed);
            mColour = result;
            mMixColour = mixed;
            // A black mix is useless, so the spoon dies where it sits on the jar.
            if (result == TString(MixerColorTable::kBlack)) {
                mWorld.SendTutorialEvent(MixerTutorial::SpoonUsed, this);
                mWorld.SendReminderEvent(MixerReminder::MixTurnedBlack);
                mWorld.SendReminderEvent(MixerReminder::SpoonUsed);
                Die();
            } else {
                mWorld.SendReminderEvent(MixerReminder::MixUsable);
                mWorld.SendReminderEvent(MixerReminder::MixUsableAfter);
                mWorld.SendTutorialEvent(MixerTutorial::MixUsable, this);
            }
        }
        // Plays even when the mix failed, then with the previous mix's colour (white at first).
        mWorld.PlayEffect(kMixEffect, TVec3(jarPosition.x, jarPosition.y + lip, 1.0f), mMixColour,
                          Transparent(mMixColour));
        // Once the spoon is on a jar it stays there, so no other jar or the way home is tried.
        return true;
    }
    return false;
}

// Back where the drag began; a spoon back at the dispenser is waiting there again.
void Ingredient::ReturnHome()
{
    ReturnToStart();
    const IngredientDispenser* dispenser = mWorld.GetDispenser();
    if (dispenser == nullptr)
        return;
    const TVec3 here = GetPosition();
    const TVec3 home = dispenser->GetSpoonHome();
    // Exact match: only a drag that began at the dispenser's spoon place counts as the spoon
    // waiting again.
    if (here.x != home.x || here.y != home.y)
        return;
    mWorld.SendTutorialEvent(MixerTutorial::SpoonLeft, this);
    mWorld.SendTutorialEvent(MixerTutorial::SpoonReady, this);
}

} // namespace YOLT::MixerMinigame
