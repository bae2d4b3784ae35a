// The reminder table as the player meets it: counted reminders firing at the n-th
// occurrence (at once, also over an open note), timed ones repeating until their object
// cancels them and waiting while a note is open, and the eager mode after a tutorial; a
// fake clock and a view that records.

#include "game/spa/reminders/ReminderManager.h"

#include "game/core/entity/Entity.h"
#include "game/spa/reminders/ReminderView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace YOLT::Velmora;
using YOLT::Core::Entity;

// Every text the manager shows is appended to shown. open, flipped by the Open and Close steps, is
// what IsReminderOpen reports; the cases show it holds timed reminders back but not counted ones.
class RecordingView final : public ReminderView
{
public:
    bool IsReminderOpen() const override { return open; }
    void ShowReminder(const TString& text) override { shown.emplace_back(text.CStr()); }

    bool open = false;
    std::vector<std::string> shown;
};

// Each case is a script of these actions, applied in order by RunCase to one manager, so a step
// sees the counts and due times left by the steps before it.
enum class Op
{
    Event,   // value: the event, from the object numbered object
    Update,  // at time value
    Clock,   // the clock reads value from now on
    Open,    // a reminder window opens (a hint, or the time-up notice)
    Close,   // it closes
    Eager,   // the tutorial made the manager eager
    Destroy, // the object numbered object is gone
};

// value is read by op: the event number for Event, a time in milliseconds for Update and Clock,
// and unused otherwise; object indexes the three entities RunCase makes, so it must be 0, 1 or 2.
struct Step
{
    Op op;
    int64_t value = 0;
    int object = 0;
};

// shown is the whole expected sequence of texts, compared once after the last step, so order and
// repeats both count.
struct Case
{
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> shown;
};

// The event is widened into Step::value and cast back to ReminderEvent in RunCase; object 0 is the
// default for cases with a single object.
Step Event(int32_t event, int object = 0)
{
    return {Op::Event, event, object};
}
Step UpdateAt(int64_t now)
{
    return {Op::Update, now, 0};
}
// Changes only what the clock lambda returns, so it affects the start time of the next event:
// after ClockAt(7000), Event(4) is due at 17000, and UpdateAt(16999) shows nothing.
Step ClockAt(int64_t now)
{
    return {Op::Clock, now, 0};
}

const char* const kW1 = "reminder_warning_1";
const char* const kW2 = "reminder_warning_2";
const char* const kW3 = "reminder_warning_3";

// Every case gets a fresh manager, clock and set of three entities, so no count or due time
// carries over between cases.
void RunCase(const Case& test)
{
    auto view = std::make_unique<RecordingView>();
    RecordingView& recorder = *view;
    int64_t clock = 0;
    // clock is captured by reference and declared before manager, so it outlives the manager and
    // Clock steps are seen by later calls.
    ReminderManager manager(std::move(view), [&clock] { return clock; });
    std::vector<std::unique_ptr<Entity>> objects;
    for (int i = 0; i < 3; ++i)
        objects.push_back(std::make_unique<Entity>());
    for (const Step& step : test.steps) {
        switch (step.op) {
        case Op::Event:
            // After a Destroy of the same object, get() yields null, and that is what the event
            // carries.
            manager.OnEvent(static_cast<ReminderEvent>(step.value), objects[step.object].get());
            break;
        case Op::Update:
            // Due times are compared with the time given here: with the clock still at 0, Event(2)
            // then UpdateAt(5000) shows kW2 and UpdateAt(9999) shows nothing, the next being due
            // at 10000.
            manager.Update(step.value);
            break;
        case Op::Clock:
            clock = step.value;
            break;
        case Op::Open:
            recorder.open = true;
            break;
        case Op::Close:
            recorder.open = false;
            break;
        case Op::Eager:
            manager.SetEager(true);
            break;
        case Op::Destroy:
            // The entity is destroyed without telling the manager; the last case checks that no
            // reminder is shown for it afterwards.
            objects[step.object].reset();
            break;
        }
    }
    EXPECT_EQ(recorder.shown, test.shown) << test.name;
}

TEST(ReminderManager, FiresAsTheTableSays)
{
    // In the open window case the reminder due at 5000 is held until the Close, shows at the
    // Update at 9000, and is next due 5000 later at 14000; two stations due at 5000 show one
    // reminder per Update, so the third Update shows nothing.
    const Case cases[] = {
        {"a customer dropped wrongly three times", {Event(0), Event(0), Event(0)}, {kW1}},
        {"a good drop between starts the count again",
         {Event(0), Event(1), Event(0), Event(0)},
         {}},
        {"the count starts anew after it fired", {Event(0), Event(0), Event(0), Event(0)}, {kW1}},
        {"six wrong drops remind twice",
         {Event(0), Event(0), Event(0), Event(0), Event(0), Event(0)},
         {kW1, kW1}},
        {"a disliked treatment reminds on the fifth",
         {Event(12), Event(12), Event(12), Event(12), Event(12)},
         {"reminder_warning_7"}},
        {"a treatment and the incense remind at once",
         {Event(20), Event(21), Event(20)},
         {"reminder_warning_10", "reminder_warning_12", "reminder_warning_10"}},
        {"an event without a reminder", {Event(99), Event(1), UpdateAt(100000)}, {}},
        {"a station waiting for its supply: after five seconds, then every five",
         {Event(2), UpdateAt(4999), UpdateAt(5000), UpdateAt(9999), UpdateAt(10000)},
         {kW2, kW2}},
        {"the supply given ends it",
         {Event(2), UpdateAt(5000), Event(3), UpdateAt(10000), UpdateAt(20000)},
         {kW2}},
        {"due times count from the event's time",
         {ClockAt(7000), Event(4), UpdateAt(16999), UpdateAt(17000)},
         {kW3}},
        {"two stations waiting: each its own reminder, at most one per update",
         {Event(2, 0), Event(2, 1), UpdateAt(5000), UpdateAt(5000), UpdateAt(5000)},
         {kW2, kW2}},
        {"the supply given to one station cancels only its reminder",
         {Event(2, 0), Event(2, 1), Event(3, 0), UpdateAt(5000), UpdateAt(5000)},
         {kW2}},
        {"a cancel from another object cancels nothing",
         {Event(4, 0), Event(5, 1), UpdateAt(10000)},
         {kW3}},
        {"an open window holds due reminders back without moving their time",
         {Event(2), Step{Op::Open}, UpdateAt(5000), UpdateAt(9000), Step{Op::Close}, UpdateAt(9000),
          UpdateAt(13999), UpdateAt(14000)},
         {kW2, kW2}},
        {"a counted reminder shows over an open note",
         {Step{Op::Open}, Event(20), Event(0), Event(0), Event(0), Step{Op::Close}, Event(20)},
         {"reminder_warning_10", kW1, "reminder_warning_10"}},
        {"a count reached under an open note shows at once and counts anew",
         {Step{Op::Open}, Event(0), Event(0), Event(0), Step{Op::Close}, Event(0)},
         {kW1}},
        {"while the time-up notice stands a counted hint shows at once, a timed one waits",
         {Event(2), Step{Op::Open}, UpdateAt(5000), Event(20), Event(0), Event(0), Event(0),
          UpdateAt(6000), Step{Op::Close}, UpdateAt(6000)},
         {"reminder_warning_10", kW1, kW2}},
        {"eager after a tutorial: counted ones fire at the first occurrence",
         {Step{Op::Eager}, Event(0), Event(12), Event(6)},
         {kW1, "reminder_warning_7", "reminder_warning_4"}},
        {"eager leaves timed ones timed", {Step{Op::Eager}, Event(2), UpdateAt(4999)}, {}},
        {"an object that is gone is reminded of no more",
         {Event(2, 0), Event(2, 1), Step{Op::Destroy, 0, 0}, UpdateAt(5000), UpdateAt(5000)},
         {kW2}},
    };
    for (const Case& test : cases)
        RunCase(test);
}

TEST(ReminderManager, TheTableHoldsSixteenReminders)
{
    ReminderManager manager(std::make_unique<RecordingView>(), nullptr);
    int counted = 0;
    int timed = 0;
    // Scans event values -1 to 39: a record with threshold 0 is timed and must repeat, any other
    // is counted and must not, and 9 counted plus 7 timed make the sixteen.
    for (int32_t event = -1; event < 40; ++event) {
        const ReminderManager::Record* record =
            manager.FindRecord(static_cast<ReminderEvent>(event));
        if (record == nullptr)
            continue;
        (record->threshold == 0 ? timed : counted) += 1;
        EXPECT_EQ(record->threshold == 0, record->repeatSeconds > 0) << event;
    }
    EXPECT_EQ(counted, 9);
    EXPECT_EQ(timed, 7);
}

} // namespace
