#pragma once

#include <cstdint>
#include <type_traits>

// A horizontal run of pixels of one colour, in target pixels: [x0, x1) of row.
// Deliberately without member initialisers: a trivial type, lists of spans (the draw
// recorder's copy of a frame's text, a batch of glyph spans) are copied as blocks of
// memory rather than span by span. Make one with braces ({row, x0, x1, colour}, or {}
// for zeros).
struct TDeviceSpan
{
    int32_t row;
    int32_t x0;
    int32_t x1;
    uint32_t colour; // 0xAARRGGBB
};

static_assert(std::is_trivial_v<TDeviceSpan>);
