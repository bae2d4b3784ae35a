/*
 * Builds the reminder records once from the fixed table. It then turns each raised event into a
 * cancel step, followed by starting a timed reminder or counting a counted one. Update later shows
 * due timed reminders through the view.
 */
#include "game/spa/reminders/ReminderManager.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/spa/reminders/ReminderView.h"
#include "game/spa/rules/ReminderEvent.h"

#include <algorithm>

namespace YOLT::Velmora {

namespace {

// One table line: the trigger, a text key localized at construction, a threshold (counted when
// above 0), the cancel event, and the repeat seconds used by timed rows.
struct Row
{
    ReminderEvent trigger;
    const char* key;
    int32_t threshold; // 0: timed
    ReminderEvent cancel;
    int32_t repeatSeconds;
};

// The events' raisers: a dropped customer; a station waiting for its supply and given
// it; a customer waiting to pay; a customer's wanted station not ready (jacuzzi,
// treatment table, changing room); the mother and the pregnant woman; a disliked and a
// liked treatment; the treatment table; the changing room (out); the cash register; a
// treatment; the incense; the Mixer.
constexpr Row kTable[] = {
    {ReminderEvent::CustomerMisplaced, "reminder_warning_1", 3, ReminderEvent::CustomerPlaced, 0},
    {ReminderEvent::StationNeedsSupply, "reminder_warning_2", 0, ReminderEvent::SupplyWaitEnds, 5},
    {ReminderEvent::NoPlaceToPay, "reminder_warning_3", 0, ReminderEvent::WalkingToPay, 10},
    {ReminderEvent::JacuzziNeedsSetUp, "reminder_warning_4", 3, ReminderEvent::JacuzziSetUp, 0},
    {ReminderEvent::SnoringStarts, "reminder_warning_5", 0, ReminderEvent::SnoringEnds, 10},
    {ReminderEvent::CryingStarts, "reminder_warning_6", 0, ReminderEvent::CryingEnds, 10},
    {ReminderEvent::DislikedTreatment, "reminder_warning_7", 5, ReminderEvent::LikedTreatment, 0},
    {ReminderEvent::TreatmentTableNeedsSetUp, "reminder_warning_8", 3,
     ReminderEvent::CustomerOnTreatmentTable, 0},
    {ReminderEvent::OutOfRobes, "reminder_warning_9", 3, ReminderEvent::CustomerChangingBack, 0},
    {ReminderEvent::RegisterQueueStuck, "reminder_warning_11", 0, ReminderEvent::BillDone, 10},
    {ReminderEvent::TreatmentUsedUp, "reminder_warning_10", 1, ReminderEvent::TreatmentUsedUp, 0},
    {ReminderEvent::SupplyEmpty, "reminder_warning_12", 1, ReminderEvent::BillDone, 0},
    {ReminderEvent::MixerColourBlack, "reminder_mixer_5", 3, ReminderEvent::MixerColourMixed, 0},
    {ReminderEvent::MixerWrongSlot, "reminder_mixer_6", 3, ReminderEvent::MixerSlotMatched, 0},
    {ReminderEvent::MixerSpoonCarried, "reminder_mixer_2", 0, ReminderEvent::MixerSpoonInJar, 10},
    {ReminderEvent::MixerNewColour, "reminder_mixer_4", 0, ReminderEvent::MixerColourOnWheel, 10},
};

} // namespace

ReminderManager::ReminderManager(std::unique_ptr<ReminderView> view, Clock clock)
    : mView(std::move(view)), mClock(std::move(clock))
{
    BuildTable();
    // DestroyReminderWindow is published under that name in the window script's state and tied to
    // mLifeline.
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, mLifeline)
        .Add<&ReminderManager::DestroyReminderWindow>("DestroyReminderWindow");
}

ReminderManager::~ReminderManager() = default;

void ReminderManager::BuildTable()
{
    // Each trigger appears once in kTable, so each row gives one record. Texts are localized here
    // once, not each time they are shown.
    for (const Row& row : kTable)
        mRecords[row.trigger] =
            Record{TPlatform::LocalText(row.key), row.threshold, row.cancel, row.repeatSeconds};
}

const ReminderManager::Record* ReminderManager::FindRecord(ReminderEvent event) const
{
    const auto found = mRecords.find(event);
    return found != mRecords.end() ? &found->second : nullptr;
}

void ReminderManager::OnEvent(ReminderEvent event, Core::Entity* entity)
{
    // Orphans go first, so a cancel raised with no object cannot match a vanished object's
    // reminder, whose entity now reads null, instead of its own.
    DropOrphans();
    // Cancelling comes before starting, so TreatmentUsedUp, which cancels itself, clears its old
    // count before it is counted again.
    CancelFor(event, entity);
    const Record* record = FindRecord(event);
    if (record == nullptr)
        return;
    // A threshold of 0 marks a timed row; any other value is counted.
    if (record->threshold == 0)
        Start(event, *record, entity);
    else
        Count(event, *record);
}

void ReminderManager::CancelFor(ReminderEvent event, Core::Entity* entity)
{
    // Counts are not kept per object: this event resets the count stored under it, whoever raised
    // it.
    mCounts.erase(event);
    // Only the first pending reminder with this cancel event and the same object (null matches
    // null) is removed; any others wait for further cancels.
    const auto pending = std::find_if(mPending.begin(), mPending.end(), [&](const Pending& p) {
        return p.cancelEvent == event && p.entity.Get() == entity;
    });
    if (pending != mPending.end())
        mPending.erase(pending);
}

void ReminderManager::Start(ReminderEvent event, const Record& record, Core::Entity* entity)
{
    // Without a clock every reminder is timed from 0, so a 5-second repeat is due at 5000.
    const int64_t now = mClock ? mClock() : 0;
    // hasEntity separates a reminder raised with no object, which DropOrphans keeps, from one
    // whose object has gone. For example, StationNeedsSupply raised at 12000 is due at 12000 + 5 *
    // 1000 = 17000.
    mPending.push_back(Pending{WeakEntity(entity), entity != nullptr, event, record.cancelEvent,
                               now + int64_t{record.repeatSeconds} * 1000});
}

void ReminderManager::Count(ReminderEvent event, const Record& record)
{
    // The count is kept under the cancel event and starts at 1, then is raised to 2 below. With
    // threshold 3, occurrences reach 2, 3 and then 4, so the third one fires; with threshold 1,
    // the first one fires.
    mCounts.try_emplace(record.cancelEvent, Counted{event, 1});
    for (auto entry = mCounts.begin(); entry != mCounts.end(); ++entry) {
        if (entry->second.triggerEvent != event)
            continue;
        ++entry->second.count;
        // While eager, the first occurrence fires whatever the threshold.
        if (entry->second.count <= record.threshold && !mEager)
            return;
        // Due now: it opens in front of any note still open.
        mCounts.erase(entry);
        // The count was erased just above, so the next occurrence starts counting from scratch.
        mView->ShowReminder(record.text);
        return;
    }
}

void ReminderManager::DropOrphans()
{
    // Only reminders raised with an object can become orphans; those raised with none stay until
    // cancelled.
    std::erase_if(mPending,
                  [](const Pending& p) { return p.hasEntity && p.entity.Get() == nullptr; });
}

void ReminderManager::Update(int64_t now)
{
    // The early return also skips DropOrphans, so orphans wait for a later call.
    if (mView->IsReminderOpen())
        return;
    DropOrphans();
    // Reminders are checked in the order they started, and only the first due one is shown per
    // call.
    for (Pending& pending : mPending) {
        if (pending.due > now)
            continue;
        const Record* record = FindRecord(pending.triggerEvent);
        if (record == nullptr)
            continue;
        // The next showing is counted from now, not from the old due time. Due at 17000 but shown
        // at 20000 with a repeat of 5, it is next due at 25000.
        pending.due = now + int64_t{record->repeatSeconds} * 1000;
        mView->ShowReminder(record->text);
        return;
    }
}

void ReminderManager::DestroyReminderWindow()
{
    // The top modal is popped by its name; without a manager or any modal, nothing happens.
    TWindowManager* manager = GetWindowManager();
    TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
    if (top != nullptr)
        manager->DoPopModal(top->GetName());
}

} // namespace YOLT::Velmora
