#pragma once

// Player files made to cost the reader much, for the reader's test, its benchmark and the
// fuzz target's seeds: the leading chunk's length damaged, so the reader looks for the
// next whole chunk, then a "KVPR" header every 8 bytes.
// - kToTheEnd: each length reaches the file's end.
// - kChained: each length leads to an "ENDS" tag at the end of its stretch of bytes (at
//   most TPrefs::kMaxChunkLength), where a chunk as written would be followed by another,
//   so every such place has to be deciphered to be refused.

#include "engine/foundation/prefs/TPrefs.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum class TCraftedPrefs
{
    kToTheEnd,
    kChained,
};

inline std::string CraftedPrefsFile(size_t size, TCraftedPrefs kind,
                                    size_t stretch = TPrefs::kMaxChunkLength)
{
    auto header = [](std::string& file, const char* tag, size_t length) {
        file += tag;
        const uint32_t field = uint32_t(length) | TPrefs::kCheckedFlag;
        for (int i = 0; i < 4; ++i)
            file.push_back(char(field >> (8 * i)));
    };
    std::string file;
    file.reserve(size);
    header(file, "IKEY", TPrefs::kMaxChunkLength); // longer than anything that follows
    while (file.size() + 8 <= size) {
        const size_t at = file.size();
        const size_t stretchEnd = (at / stretch + 1) * stretch;
        if (kind == TCraftedPrefs::kChained && stretchEnd <= size && at + 8 == stretchEnd) {
            header(file, "ENDS", 8);
        } else if (kind == TCraftedPrefs::kChained && stretchEnd <= size) {
            header(file, "KVPR", stretchEnd - 8 - at - 8);
        } else {
            header(file, "KVPR", size - at - 8);
        }
    }
    file.resize(size, 'j');
    return file;
}
