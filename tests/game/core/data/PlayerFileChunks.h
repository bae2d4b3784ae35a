#pragma once

// The chunks of a player file as the game writes it ("user:prefs.dat", laid out in
// TPrefs.h), for the tests that damage one: where each chunk begins, its tag and its
// length (without the bits that mark a checksummed chunk and one that carries its owner). The walk
// ends at the first header the file has no room for.

#include "engine/foundation/prefs/TPrefsFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace YOLT::Core::Testing {

struct TPlayerFileChunk
{
    static constexpr size_t kHeaderSize = 8;

    size_t at = 0;
    std::string tag;
    uint32_t length = 0;

    // Where its payload begins, and where the next chunk does.
    size_t Payload() const { return at + kHeaderSize; }
    size_t End() const { return Payload() + length; }
};

inline std::vector<TPlayerFileChunk> PlayerFileChunks(const std::string& file)
{
    std::vector<TPlayerFileChunk> chunks;
    for (size_t at = 0; at + TPlayerFileChunk::kHeaderSize <= file.size();) {
        TPlayerFileChunk chunk;
        chunk.at = at;
        chunk.tag = file.substr(at, 4);
        for (int i = 0; i < 4; ++i)
            chunk.length |= uint32_t(uint8_t(file[at + 4 + size_t(i)])) << (8 * i);
        chunk.length &= ~TPrefsFormat::kFlags;
        chunks.push_back(chunk);
        at = chunk.End();
    }
    return chunks;
}

// The chunks of entry n (0: the shared values, n + 1: player n) of the file's section-th
// section (0: the first after the leading install key): its "USER" chunk and the value
// chunks after it; empty when the file has no such entry.
inline std::vector<TPlayerFileChunk> EntryChunks(const std::string& file, int n, int section = 0)
{
    std::vector<TPlayerFileChunk> entry;
    int sections = -2; // the leading install key is none
    int users = -1;
    for (const TPlayerFileChunk& chunk : PlayerFileChunks(file)) {
        if (chunk.tag == "IKEY") {
            if (!entry.empty())
                break;
            ++sections;
            users = -1;
        } else if (chunk.tag == "USER") {
            if (!entry.empty())
                break;
            if (++users == n && sections == section)
                entry.push_back(chunk);
        } else if (!entry.empty()) {
            if (chunk.tag != "KVPR")
                break;
            entry.push_back(chunk);
        }
    }
    return entry;
}

// The largest chunk: a progress record, in a file that holds one.
inline TPlayerFileChunk LargestChunk(const std::string& file)
{
    TPlayerFileChunk largest;
    for (const TPlayerFileChunk& chunk : PlayerFileChunks(file))
        if (chunk.length > largest.length)
            largest = chunk;
    return largest;
}

} // namespace YOLT::Core::Testing
