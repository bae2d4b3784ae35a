/*
 * Loads four catch windows from level content and sorts a stressing thought's age at catch into
 * the first window that holds it. A window's table name, label key and slot in mRanges all share
 * one index, the Window value, so the arrays must stay in the enum's order.
 */
#include "game/minigames/meditation/CatchIntervals.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/core/script/ContentReader.h"

#include <memory>

namespace YOLT::SpaMeditation {

namespace {

constexpr const char* kTables[] = {"instantCatch", "quickCatch", "averageCatch", "slowCatch"};
constexpr const char* kLabels[] = {"instantcatch", "quickcatch", "averagecatch", "slowcatch"};

// Truncates: 1.5 s gives 1500 ms.
uint32_t Milliseconds(double seconds)
{
    // Seconds within kSecondsRange: whole milliseconds fit.
    return static_cast<uint32_t>(seconds * 1000.0);
}

} // namespace

void CatchIntervals::ReadIntervals(const Core::ContentReader& table)
{
    for (size_t i = 0; i < mRanges.size(); ++i) {
        const Core::ContentReader entry = table.Sub(kTables[i]);
        if (!entry.HasTable())
            continue;
        // Set as soon as a table is present, even when its numbers then fail to read.
        mRead = true;
        if (!entry.GetTable()->PushFieldByIndex(1)) {
            TraceLog(kEmptyWindowLog, entry.GetWhere().CStr(), entry.GetName().CStr());
            continue;
        }
        TLuaTable first(entry.GetTable()->GetState()); // takes the pushed value off the stack
        Range& range = mRanges[i];
        // For example, quickCatch = {1.5, 3, 10, 20} gives 1500 to 3000 ms, 10 points and lift 20.
        // slowCatch = {8, 2, 5} has no max, so its points and lift sit one slot earlier.
        range.minMs = Milliseconds(entry.NumberAt(1, 0, kSecondsRange));
        const bool slow = static_cast<Window>(i) == Window::Slow;
        if (!slow)
            range.maxMs = Milliseconds(entry.NumberAt(2, 0, kSecondsRange));
        range.points =
            LuaBinding::ToInteger<int32_t>(entry.NumberAt(slow ? 2 : 3, 0, kPointsRange));
        range.lift = static_cast<float>(entry.NumberAt(slow ? 3 : 4, 0, kLiftRange));
    }
}

void CatchIntervals::Set(Window window, const Range& range)
{
    if (window != Window::None)
        mRanges[static_cast<size_t>(window)] = range;
}

const CatchIntervals::Range& CatchIntervals::Get(Window window) const
{
    // A zero range for None, so callers get a reference without any bounds check.
    static const Range kNone;
    return window == Window::None ? kNone : mRanges[static_cast<size_t>(window)];
}

const char* CatchIntervals::LabelKey(Window window)
{
    return window == Window::None ? "" : kLabels[static_cast<size_t>(window)];
}

CatchIntervals::Catch CatchIntervals::Classify(uint32_t ageMs) const
{
    Catch result;
    // The order settles overlaps: with instant 0..1000 and quick 1000..3000, an age of 1000 ms is
    // instant. A window never read stays 0..0 and holds only age 0, except slow, which then holds
    // every age that reaches it.
    for (Window window : {Window::Instant, Window::Quick, Window::Average, Window::Slow}) {
        const Range& range = Get(window);
        const bool inside = window == Window::Slow ? ageMs >= range.minMs
                                                   : range.minMs <= ageMs && ageMs <= range.maxMs;
        if (!inside)
            continue;
        result.window = window;
        result.points = range.points;
        result.lift = range.lift;
        result.label = LabelKey(window);
        return result;
    }
    return result;
}

} // namespace YOLT::SpaMeditation
