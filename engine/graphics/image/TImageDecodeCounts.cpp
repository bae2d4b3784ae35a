/*
 * Keeps one process-wide table of decode counts by file name, reached through Get, with a total
 * that Count and Reset keep in step.
 */
#include "engine/graphics/image/TImageDecodeCounts.h"

#include <algorithm>

TImageDecodeCounts& TImageDecodeCounts::Get()
{
    static TImageDecodeCounts counts;
    return counts;
}

void TImageDecodeCounts::Count(const TString& fileName)
{
    // operator[] adds a new name at 0, so its first decode reads 1.
    ++mCounts[fileName];
    ++mTotal;
}

int TImageDecodeCounts::GetCount(const TString& fileName) const
{
    const auto found = mCounts.find(fileName);
    return found != mCounts.end() ? found->second : 0;
}

int TImageDecodeCounts::GetMostOfOneFile() const
{
    int most = 0;
    for (const auto& [name, count] : mCounts)
        most = std::max(most, count);
    return most;
}

void TImageDecodeCounts::Reset()
{
    mCounts.clear();
    mTotal = 0;
}
