/*
 * Builds a time-stamped text log of a running scene by merging two sources into mLines: new
 * harness trace lines and one line for each change seen in a watched customer. Look does all the
 * gathering, and every public method calls it, either before acting or after each single update.
 * mTraced counts the trace lines already copied, so each trace line lands once and in order.
 */
#include "tests/game/spa/customers/CustomerSceneLog.h"

#include "game/core/entity/MovableEntity.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"

#include <algorithm>
#include <utility>

namespace YOLT::Velmora {

CustomerSceneLog::CustomerSceneLog(CustomerScene& scene)
    : mScene(scene), mTraced(scene.Harness().GetTrace().size())
{
}

void CustomerSceneLog::Watch(Customer& customer, const std::string& name, Extra extra)
{
    // shown starts empty, so the Look right after writes her first description; Describe's text is
    // never empty.
    mWatched.push_back(Watched{&customer, name, std::move(extra), std::string(), false});
    Look();
}

void CustomerSceneLog::Note(const std::string& what)
{
    // Looking first puts every change seen so far ahead of the note.
    Look();
    mLines.push_back(Stamp() + " # " + what);
}

bool CustomerSceneLog::RunUntil(const std::function<bool()>& done, int maxUpdates)
{
    return mScene.RunUntil(
        [&] {
            // The wrapped predicate looks before each check of done, so the state that made done
            // true is logged as well.
            Look();
            return done();
        },
        maxUpdates);
}

void CustomerSceneLog::RunUpdates(int count)
{
    for (int i = 0; i < count; ++i) {
        // Updates run one at a time because a change that lasts a single update would be lost if
        // the updates ran as one batch.
        mScene.Harness().RunUpdates(1);
        Look();
    }
}

const std::vector<std::string>& CustomerSceneLog::Lines()
{
    Look();
    return mLines;
}

std::string CustomerSceneLog::Stamp() const
{
    return std::to_string(Core::MovableEntity::ReadClock());
}

std::string CustomerSceneLog::Describe(const Watched& watched) const
{
    Customer& customer = *watched.customer;
    const Station* station = customer.GetStation();
    std::string text = std::string(customer.GetStateName()) + " at " +
                       (station != nullptr ? station->GetClassName() : "-") + " wants " +
                       std::to_string(customer.GetWantedStation()) + " hearts " +
                       std::to_string(customer.GetHearts()) + " head " +
                       customer.GetFigure().GetHeadAnimation().CStr() + " disturbed " +
                       std::to_string(customer.GetDisturberCount());
    if (watched.extra) {
        const std::string extra = watched.extra(customer);
        if (!extra.empty())
            text += " " + extra;
    }
    return text;
}

void CustomerSceneLog::Look()
{
    // TraceSince returns only lines past mTraced; adding their count keeps the next call from
    // copying them again.
    const std::vector<std::string> telegrams = mScene.TraceSince(mTraced);
    mLines.insert(mLines.end(), telegrams.begin(), telegrams.end());
    mTraced += telegrams.size();
    const std::vector<Customer*>& present = mScene.Level().GetCustomers();
    for (Watched& watched : mWatched) {
        if (watched.gone)
            continue;
        // Once she is missing from the level's list she is marked gone, and the skip above means
        // Describe never reads her again.
        if (std::find(present.begin(), present.end(), watched.customer) == present.end()) {
            watched.gone = true;
            mLines.push_back(Stamp() + " " + watched.name + ": gone");
            continue;
        }
        const std::string shown = Describe(watched);
        // An unchanged description writes nothing, so lines appear only on change.
        if (shown == watched.shown)
            continue;
        watched.shown = shown;
        mLines.push_back(Stamp() + " " + watched.name + ": " + shown);
    }
}

} // namespace YOLT::Velmora
