#pragma once

// The hints that remind the player of a wrong move repeated, or of something left
// waiting. Game objects raise numbered reminder events (OnEvent); a fixed table says
// which events start a reminder, which event cancels it and how it fires:
//   - counted: fires at the n-th occurrence of its event with no cancel event between
//     (at the first while eager), then counts anew;
//   - timed: each occurrence starts a pending reminder for the object that raised it,
//     due `repeat` seconds later and again every `repeat` seconds until the cancel event
//     arrives from the same object (or the object is gone).
// A counted reminder shows at once, in front of any reminder window still open; Update
// shows at most one due timed reminder per call, and none while a reminder window is
// open (due ones then wait, their time unchanged).
//
// The spa level owns one (and updates it every running frame with its activity clock);
// the Mixer owns another. Objects raise reminder events only while no tutorial runs.
//
// Lua (published by the constructor in the window script, bound to this manager's
// lifeline): DestroyReminderWindow() pops the top modal window.
//
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/script/TLifeline.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/stations/WeakEntity.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class ReminderView;

class ReminderManager
{
public:
    // The time in ms on the clock events are timed by (the current activity's).
    using Clock = std::function<int64_t()>;

    struct Record
    {
        TString text;          // the localized hint
        int32_t threshold = 0; // 0: timed
        ReminderEvent cancelEvent = ReminderEvent::CustomerMisplaced;
        int32_t repeatSeconds = 0;
    };

    // view (not null) shows the hints; clock times the events (null: always 0).
    ReminderManager(std::unique_ptr<ReminderView> view, Clock clock);
    ~ReminderManager();
    ReminderManager(const ReminderManager&) = delete;
    ReminderManager& operator=(const ReminderManager&) = delete;

    // An object (null: none in particular) raised event.
    void OnEvent(ReminderEvent event, Core::Entity* entity);
    // Shows the first due timed reminder unless a reminder window is open; now on the
    // same clock as the constructor's.
    void Update(int64_t now);

    // Once set (the level's tutorial started), counted reminders fire at the first
    // occurrence of their event.
    void SetEager(bool eager) { mEager = eager; }
    bool IsEager() const { return mEager; }

    // The record started by event, or null.
    const Record* FindRecord(ReminderEvent event) const;
    // The timed reminders waiting for their cancel event.
    size_t GetPendingCount() const { return mPending.size(); }

    // The Lua "DestroyReminderWindow".
    void DestroyReminderWindow();

private:
    struct Pending
    {
        WeakEntity entity;
        bool hasEntity = false;
        ReminderEvent triggerEvent = ReminderEvent::CustomerMisplaced;
        ReminderEvent cancelEvent = ReminderEvent::CustomerMisplaced;
        int64_t due = 0;
    };
    struct Counted
    {
        ReminderEvent triggerEvent = ReminderEvent::CustomerMisplaced;
        int32_t count = 0;
    };

    void BuildTable();
    void CancelFor(ReminderEvent event, Core::Entity* entity);
    void Start(ReminderEvent event, const Record& record, Core::Entity* entity);
    void Count(ReminderEvent event, const Record& record);
    // Pending reminders of objects that are gone.
    void DropOrphans();

    bool mEager = false;
    std::map<ReminderEvent, Record> mRecords; // by trigger event
    std::vector<Pending> mPending;
    std::map<ReminderEvent, Counted> mCounts; // by cancel event
    std::unique_ptr<ReminderView> mView;
    Clock mClock;
    TLifeline mLifeline;
};

} // namespace YOLT::Velmora
