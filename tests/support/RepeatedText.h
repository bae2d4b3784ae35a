#pragma once

// A piece of text times times over, for inputs made large on purpose.

#include <cstddef>
#include <string>

inline std::string Repeated(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}
