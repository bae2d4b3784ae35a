#pragma once

// The catch windows of the meditation minigame: the time from a stressing thought's
// birth to its catch picks the window (instant, quick, average, then slow, the first
// that holds it, bounds included; the slow window has no end), which gives the catch its
// points, the heroine's lift and the popup's label key. A time in none gives nothing.
// Read from the level's "ReadIntervals" table (seconds, stored as whole ms).

#include "game/core/script/LuaReading.h"

#include <array>
#include <cstdint>

namespace YOLT::Core {
class ContentReader;
}

namespace YOLT::SpaMeditation {

class CatchIntervals
{
public:
    enum class Window
    {
        Instant,
        Quick,
        Average,
        Slow,
        None,
    };

    struct Catch
    {
        Window window = Window::None;
        int32_t points = 0;
        float lift = 0.0f;
        const char* label = ""; // string-table key, "" for none
    };

    struct Range
    {
        uint32_t minMs = 0;
        uint32_t maxMs = 0; // unused for the slow window
        int32_t points = 0;
        float lift = 0.0f;
    };

    // Seconds of a window's bounds, points of a catch, the heroine's lift.
    static constexpr Core::NumberRange kSecondsRange{0.0, 3600.0};
    static constexpr Core::NumberRange kPointsRange{0.0, 1000.0};
    static constexpr Core::NumberRange kLiftRange{-1000.0, 1000.0};
    // Where, the window's table: one without its numbers keeps the window as it was.
    static constexpr const char* kEmptyWindowLog =
        "ERROR: content: %s: %s has no numbers; the window is left as it was";

    // "instantCatch", "quickCatch", "averageCatch" = {min s, max s, points, lift},
    // "slowCatch" = {min s, points, lift}; a missing sub-table keeps its window, a
    // missing entry reads 0, one outside its range reads 0 with a log line
    // (ContentReader.h).
    void ReadIntervals(const Core::ContentReader& table);
    // Whether a window was read.
    bool IsRead() const { return mRead; }
    void Set(Window window, const Range& range);
    const Range& Get(Window window) const;
    Catch Classify(uint32_t ageMs) const;

    static const char* LabelKey(Window window);

private:
    std::array<Range, 4> mRanges{};
    bool mRead = false;
};

} // namespace YOLT::SpaMeditation
