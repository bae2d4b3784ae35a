/*
 * Build fills the bag from a cumulative table, and Take hands out one entry at a time, removing
 * each entry it takes.
 */
#include "game/minigames/sandalwood/ProductBag.h"

#include "game/minigames/sandalwood/UniformDraw.h"

#include <algorithm>

namespace YOLT::SandalwoodMinigame {

void ProductBag::Build(const std::vector<ProductId>& command, float commandProbability,
                       TMersenneTwister& random)
{
    mCells.fill(0.0f);
    float commanded = 0.0f;
    int free = kCellCount;
    // Without a probability nothing is favoured: every cell shares alike.
    for (const ProductId& item : commandProbability > 0.0f ? command : std::vector<ProductId>()) {
        // The cell is kind x 2 + variant, so flower b is cell 5; cells outside 0 to 11 are
        // skipped.
        const int cell = item.kind * ProductId::kVariantCount + item.variant;
        if (cell < 0 || cell >= kCellCount)
            continue;
        if (mCells[static_cast<size_t>(cell)] == 0.0f)
            --free;
        mCells[static_cast<size_t>(cell)] = commandProbability;
        commanded += commandProbability;
    }
    // Example: two distinct commanded items at 0.3 make 0.6, and the ten free cells get 0.04 each.
    for (float& cell : mCells)
        if (cell == 0.0f && free > 0)
            cell = (1.0f - commanded) / static_cast<float>(free);
    for (size_t i = 1; i < mCells.size(); ++i)
        mCells[i] += mCells[i - 1];

    mEntries.clear();
    for (int draw = 0; draw < kDrawCount; ++draw) {
        const float r = NextUniform(random);
        for (int cell = 0; cell < kCellCount; ++cell) {
            // The first cell whose running total exceeds r is drawn: with totals 0.3, 0.6, ... an
            // r of 0.45 picks cell 1.
            if (mCells[static_cast<size_t>(cell)] > r) {
                mEntries.push_back(
                    {cell / ProductId::kVariantCount, cell % ProductId::kVariantCount});
                break;
            }
        }
    }
}

bool ProductBag::Take(double real, ProductId& taken)
{
    if (mEntries.empty())
        return false;
    // A real of 0.5 in a bag of 7 gives index 3; the min keeps a real of 1 on the last entry.
    size_t index = static_cast<size_t>(real * static_cast<double>(mEntries.size()));
    index = std::min(index, mEntries.size() - 1);
    taken = mEntries[index];
    // The first entry equal to the one taken is removed; equal entries are interchangeable.
    mEntries.erase(std::find(mEntries.begin(), mEntries.end(), taken));
    return true;
}

} // namespace YOLT::SandalwoodMinigame
