/*
 * Turns the bot's actions into mouse input on the game session. Each action first counts itself,
 * then picks a screen point and lets the optional human pace scatter it before the pointer events
 * go out. Without a pace, Noticed holds at once and Aim returns the point unchanged.
 */
#include "tools/spabot/bot/day/BotHands.h"

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/window/TPoint.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/navigation/Destination.h"
#include "game/spa/stations/Station.h"
#include "game/spa/workers/Worker.h"
#include "tools/spabot/bot/common/HumanPace.h"
#include "tools/support/session/GameSession.h"

namespace YOLT::Velmora {

void BotHands::Count(int32_t& actions)
{
    ++actions;
    // A negative count means no limit and stays negative. A count that reaches zero stays there,
    // so CanAct is false until SetActionsLeft gives more.
    if (mActionsLeft > 0)
        --mActionsLeft;
}

bool BotHands::Noticed(const void* thing)
{
    return mPace == nullptr || mPace->Noticed(thing, mNowMs);
}

TPoint BotHands::Aim(TPoint point)
{
    return mPace != nullptr ? mPace->Aim(point) : point;
}

bool BotHands::Drag(Customer& customer, Station& station)
{
    Count(mDrags);
    // The figure's middle lies this far above (negative) her feet.
    const int middle = static_cast<int>(customer.GetFigure().GetRoot().GetPosition().y);
    const TPoint feet = GameSession::ScreenPoint(customer);
    const TVec3 from = customer.GetPosition();
    const TVec3 to = station.GetCustomerSpot();
    const TPoint aimed{feet.x, feet.y + middle};
    const TPoint press = Aim(aimed);
    // The drop is the press moved by the world offset from her position to the customer spot,
    // added to screen pixels as it is. Each end gets its own aim error.
    const TPoint drop = Aim(TPoint{aimed.x + static_cast<int>(to.x - from.x),
                                   aimed.y + static_cast<int>(to.y - from.y)});
    mSession.MouseMove(press);
    mSession.MouseDown(press);
    mSession.MouseMove(drop);
    // One update between the move and the release lets the game carry the dragged customer to the
    // drop point before it sees the release.
    mSession.Update();
    mSession.MouseUp(drop);
    return customer.GetStation() == &station;
}

void BotHands::Click(const Station& station)
{
    Count(mClicks);
    const TPoint foot = GameSession::ScreenPoint(station);
    // ScreenPoint gives the station's foot; half its texture height above it is taken as the
    // picture's middle.
    mSession.Click(Aim(TPoint{foot.x, foot.y - station.GetTextureHeight() / 2}));
}

void BotHands::Click(const Core::Entity& entity)
{
    Count(mClicks);
    TPoint point = GameSession::ScreenPoint(entity);
    if (const std::shared_ptr<TSprite> sprite = entity.GetSprite();
        sprite != nullptr && sprite->GetTexture() != nullptr) {
        TRect box;
        // The sprite's bounds are taken under the parent's world matrix, and their centre is
        // clicked, so a picture drawn away from the entity's position is still hit.
        sprite->GetBounds(box, entity.GetParentWorldMatrix(), 0);
        point = TPoint{static_cast<int>((box.left + box.right) / 2),
                       static_cast<int>((box.top + box.bottom) / 2)};
    }
    mSession.Click(Aim(point));
}

bool BotHands::IsCalled(Worker& worker, Station& station)
{
    // A station's id is built from its address and matched with SameId, so only a destination for
    // this very station counts.
    const Core::GameValue id = Core::GameValue::Object(&station);
    DestinationQueue& queue = worker.GetDestinationQueue();
    for (const Destination* destination = queue.BeginIteration(); destination != nullptr;
         destination = queue.NextDestination()) {
        if (Destination::SameId(destination->id, id))
            return true;
    }
    return false;
}

} // namespace YOLT::Velmora
