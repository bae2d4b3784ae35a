#pragma once

// The bot in the purchase mode between days, as a player uses it: it buys the offers its
// money reaches, the recommended one (lowest priority above 0) first and then the
// cheapest; for each, the pointer rests on the offer until its pop-up opens, a click
// asks the question and "btnYes" answers it. Offers that need another upgrade first are
// passed over. Then "btnFinish" ends the mode and the day's level takes the room back.
// A purchase story over the mode is answered by the dialog answers.

#include <cstdint>
#include <set>
#include <string>

struct TPoint;

namespace YOLT::Core {
class Entity;
struct UpgradeRecord;
} // namespace YOLT::Core

namespace YOLT::Velmora {

class DialogAnswers;
class SpaSession;
class UpgradeActivity;

class ShopVisit
{
public:
    // The purchase mode ends within this much game time.
    static constexpr int64_t kMostMs = 120000;

    ShopVisit(SpaSession& session, DialogAnswers& dialogs) : mSession(session), mDialogs(dialogs) {}

    // Plays the purchase mode, when it is the game's current activity, until it has
    // ended (at once without one); false, with the reason in error, when it did not end
    // in time.
    bool Play(std::string& error);
    int32_t GetBought() const { return mBought; }

private:
    // The offer to buy next, or null: none that the money reaches and that was not tried.
    Core::Entity* ChooseOffer(UpgradeActivity& shop) const;
    // Buys entity's offer through its pop-up and the question; whether it was bought.
    bool Buy(UpgradeActivity& shop, Core::Entity& entity);
    // Moves the pointer over entity until the shop selects it; where it rests then.
    bool PointAt(UpgradeActivity& shop, Core::Entity& entity, TPoint& point);
    // Game updates for ms.
    void Wait(int64_t ms);

    SpaSession& mSession;
    DialogAnswers& mDialogs;
    std::set<const Core::UpgradeRecord*> mTried;
    int32_t mBought = 0;
};

} // namespace YOLT::Velmora
