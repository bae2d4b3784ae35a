#pragma once

// How much memory the process holds, as the system counts it: the statistics overlay
// shows it beside the textures' share. The backend lives in posix/ (/proc/self/statm).

#include <cstdint>
#include <memory>
#include <optional>

class TProcessMemory
{
public:
    // The system's reader. Never null: a system without the figure answers empty from
    // GetResidentBytes.
    static std::unique_ptr<TProcessMemory> Create();
    // Hands the allocator's free memory back to the system wherever it lies, not only at
    // the heap's top: blocks freed between live ones otherwise stay resident, and a long
    // run's resident set creeps up by the gaps each screen leaves behind. A walk over the
    // heap (milliseconds): for a moment just after much was freed, such as an activity's
    // end. Nothing where the allocator cannot.
    // Between these trims the allocator keeps its own thresholds: a fixed trim threshold
    // would also fix the size from which blocks are mapped on their own, and every large
    // buffer (a decoded picture, a sound stream's) would be mapped and faulted in afresh,
    // a third of a day's time for a few megabytes less at its peak.
    static void ReturnFreeMemory();
    virtual ~TProcessMemory() = default;

    // The resident set: bytes of the process's memory that are in RAM now, shared pages
    // included. Empty when the system cannot say; the first such answer of a reader is
    // logged with the cause. Cheap enough for every frame (one small read). One thread
    // at a time.
    virtual std::optional<uint64_t> GetResidentBytes() = 0;
};
