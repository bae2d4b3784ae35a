#pragma once

// How spans are written straight into the pixels of a locked texture (engine pixels,
// 0xAARRGGBB) when text is rendered into a texture rather than onto the screen.

#include <cstdint>

enum class TTargetWrite
{
    Normal, // colour mixed by the span's alpha; the destination keeps its alpha
    Copy,   // the span's colour and alpha replace the pixel (CopyTargetSpan: a pixel the
            // same drawing has written already takes the span as in Blend)
    Blend,  // colours weighted by both alphas, alphas added (at most 255); alpha 0 leaves
            // the pixel alone, and into a transparent pixel the span comes out as it is
};

// Writes colour over pixels[0, count) in mode.
void WriteTargetSpan(uint32_t* pixels, int count, uint32_t colour, TTargetWrite mode);
// Copy mode within one drawing: written[i] (one per pixel) says whether the drawing has
// written pixels[i] already. A pixel not yet written takes colour as it is and is marked;
// a written one takes colour added as in Blend. The spans of one drawing that meet in a
// pixel cover different parts of it (the scanner gives each part of a pixel to one layer:
// a glyph's fill and its bold or outline stroke share the edge pixels), so their
// coverages add up where replacing would keep only the last one's.
void CopyTargetSpan(uint32_t* pixels, uint8_t* written, int count, uint32_t colour);
