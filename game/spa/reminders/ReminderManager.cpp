#include "game/spa/reminders/ReminderManager.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/spa/reminders/ReminderView.h"

#include <algorithm>

namespace YOLT::Velmora {

namespace {

struct Row
{
    int32_t trigger;
    const char* key;
    int32_t threshold; // 0: timed
    int32_t cancel;
    int32_t repeatSeconds;
};

// The events' raisers: 0, 1 a dropped customer; 2, 3 a station waiting for its supply
// and given it; 4, 5 a waiting customer; 6, 14, 16 a customer's wanted station busy;
// 7 the jacuzzi; 8-11 the mother and the pregnant woman; 12, 13 a disliked and a liked
// treatment; 15 the treatment table; 17 the changing room (out); 18, 19 the cash
// register; 20 a treatment; 21 the incense; 22-29 the Mixer.
constexpr Row kTable[] = {
    {0, "reminder_warning_1", 3, 1, 0},    {2, "reminder_warning_2", 0, 3, 5},
    {4, "reminder_warning_3", 0, 5, 10},   {6, "reminder_warning_4", 3, 7, 0},
    {8, "reminder_warning_5", 0, 9, 10},   {10, "reminder_warning_6", 0, 11, 10},
    {12, "reminder_warning_7", 5, 13, 0},  {14, "reminder_warning_8", 3, 15, 0},
    {16, "reminder_warning_9", 3, 17, 0},  {18, "reminder_warning_11", 0, 19, 10},
    {20, "reminder_warning_10", 1, 20, 0}, {21, "reminder_warning_12", 1, 19, 0},
    {22, "reminder_mixer_5", 3, 23, 0},    {24, "reminder_mixer_6", 3, 25, 0},
    {26, "reminder_mixer_2", 0, 27, 10},   {28, "reminder_mixer_4", 0, 29, 10},
};

TString Localized(const char* key)
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->GetStringTable().GetString(key) : TString(key);
}

} // namespace

ReminderManager::ReminderManager(std::unique_ptr<ReminderView> view, Clock clock)
    : mView(std::move(view)), mClock(std::move(clock))
{
    BuildTable();
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, mLifeline)
        .Add<&ReminderManager::DestroyReminderWindow>("DestroyReminderWindow");
}

ReminderManager::~ReminderManager() = default;

void ReminderManager::BuildTable()
{
    for (const Row& row : kTable)
        mRecords[row.trigger] =
            Record{Localized(row.key), row.threshold, row.cancel, row.repeatSeconds};
}

const ReminderManager::Record* ReminderManager::FindRecord(int32_t event) const
{
    const auto found = mRecords.find(event);
    return found != mRecords.end() ? &found->second : nullptr;
}

void ReminderManager::OnEvent(int32_t event, Core::Entity* entity)
{
    DropOrphans();
    CancelFor(event, entity);
    const Record* record = FindRecord(event);
    if (record == nullptr)
        return;
    if (record->threshold == 0)
        Start(event, *record, entity);
    else
        Count(event, *record);
}

void ReminderManager::CancelFor(int32_t event, Core::Entity* entity)
{
    mCounts.erase(event);
    const auto pending = std::find_if(mPending.begin(), mPending.end(), [&](const Pending& p) {
        return p.cancelEvent == event && p.entity.Get() == entity;
    });
    if (pending != mPending.end())
        mPending.erase(pending);
}

void ReminderManager::Start(int32_t event, const Record& record, Core::Entity* entity)
{
    const int64_t now = mClock ? mClock() : 0;
    mPending.push_back(Pending{WeakEntity(entity), entity != nullptr, event, record.cancelEvent,
                               now + int64_t{record.repeatSeconds} * 1000});
}

void ReminderManager::Count(int32_t event, const Record& record)
{
    mCounts.try_emplace(record.cancelEvent, Counted{event, 1});
    for (auto entry = mCounts.begin(); entry != mCounts.end(); ++entry) {
        if (entry->second.triggerEvent != event)
            continue;
        ++entry->second.count;
        if (entry->second.count > record.threshold || mEager) {
            mCounts.erase(entry);
            mView->ShowReminder(record.text);
        }
        return;
    }
}

void ReminderManager::DropOrphans()
{
    std::erase_if(mPending,
                  [](const Pending& p) { return p.hasEntity && p.entity.Get() == nullptr; });
}

void ReminderManager::Update(int64_t now)
{
    if (mView->IsReminderOpen())
        return;
    DropOrphans();
    for (Pending& pending : mPending) {
        if (pending.due > now)
            continue;
        const Record* record = FindRecord(pending.triggerEvent);
        if (record == nullptr)
            continue;
        pending.due = now + int64_t{record->repeatSeconds} * 1000;
        mView->ShowReminder(record->text);
        return;
    }
}

void ReminderManager::DestroyReminderWindow()
{
    TWindowManager* manager = GetWindowManager();
    TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
    if (top != nullptr)
        manager->DoPopModal(top->GetName());
}

} // namespace YOLT::Velmora
