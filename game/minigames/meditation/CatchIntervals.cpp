#include "game/minigames/meditation/CatchIntervals.h"

#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"

#include <memory>

namespace YOLT::SpaMeditation {

namespace {

constexpr const char* kTables[] = {"instantCatch", "quickCatch", "averageCatch", "slowCatch"};
constexpr const char* kLabels[] = {"instantcatch", "quickcatch", "averagecatch", "slowcatch"};

uint32_t Milliseconds(double seconds)
{
    const double ms = seconds * 1000.0;
    if (!(ms > 0.0))
        return 0;
    return ms >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(ms);
}

} // namespace

void CatchIntervals::ReadIntervals(TLuaTable* table)
{
    if (table == nullptr)
        return;
    for (size_t i = 0; i < mRanges.size(); ++i) {
        std::unique_ptr<TLuaTable> entry = table->GetTable(kTables[i]);
        if (!entry)
            continue;
        Range& range = mRanges[i];
        range.minMs = Milliseconds(entry->GetNumberByIndex(1));
        const bool slow = static_cast<Window>(i) == Window::Slow;
        if (!slow)
            range.maxMs = Milliseconds(entry->GetNumberByIndex(2));
        range.points = LuaBinding::ToInteger<int32_t>(entry->GetNumberByIndex(slow ? 2 : 3));
        range.lift = static_cast<float>(entry->GetNumberByIndex(slow ? 3 : 4));
    }
}

void CatchIntervals::Set(Window window, const Range& range)
{
    if (window != Window::None)
        mRanges[static_cast<size_t>(window)] = range;
}

const CatchIntervals::Range& CatchIntervals::Get(Window window) const
{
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
