#pragma once

// The products the generator creates next. A probability table of twelve cells (kind x 2
// + variant, kinds 0 to 5) favours the mentor's command: each commanded product's cell
// holds the command probability, the other cells share the rest equally (all twelve
// alike when the probability is 0 or below). A product named twice counts twice in
// the commanded share, so the table may then end below 1. Twelve draws
// on the cumulative table fill the bag; a draw past the last cell (a uniform number
// rounded up to 1.0) adds nothing. Cells of kinds 3 to 5 are products of no kind: their
// entries pass a creation interval without a product. Main thread only.

#include "game/minigames/sandalwood/ProductId.h"

#include <array>
#include <vector>

class TMersenneTwister;

namespace YOLT::SandalwoodMinigame {

class ProductBag
{
public:
    static constexpr int kCellCount = ProductId::kKindCount * ProductId::kVariantCount;
    static constexpr int kDrawCount = 12;

    // The table for command (an item named twice fills its cell once but counts twice
    // in the commanded total) and a new bag of kDrawCount draws from random.
    void Build(const std::vector<ProductId>& command, float commandProbability,
               TMersenneTwister& random);
    // Takes the entry at the integer part of real x the bag's size (real in [0, 1));
    // false when the bag is empty.
    bool Take(double real, ProductId& taken);
    void Clear() { mEntries.clear(); }
    bool IsEmpty() const { return mEntries.empty(); }
    const std::vector<ProductId>& GetEntries() const { return mEntries; }
    // The cumulative table of the last Build.
    const std::array<float, kCellCount>& GetCells() const { return mCells; }

private:
    std::array<float, kCellCount> mCells{};
    std::vector<ProductId> mEntries;
};

} // namespace YOLT::SandalwoodMinigame
