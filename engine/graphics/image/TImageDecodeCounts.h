#pragma once

// How many times each image file was decoded: ReadImageFile counts every time it sets out
// to read a PNG or JPEG file, under the name it was given, whether the file turned out
// readable or not. The tools print the table (spabot --verbose)
// and tests check with it that a picture is decoded once, so the count has to be cheap:
// one map entry a file, a few hundred of them in a day of the game.
//
// One table for the process, kept until Reset. Main thread only, as image loading is.

#include "engine/foundation/core/TString.h"

#include <map>

class TImageDecodeCounts
{
public:
    static TImageDecodeCounts& Get();

    // One more decode of fileName.
    void Count(const TString& fileName);
    // The decodes of fileName since the last Reset; 0 for a file never decoded.
    int GetCount(const TString& fileName) const;
    // The decodes of every file since the last Reset.
    int GetTotal() const { return mTotal; }
    // The decodes by file name, in name order.
    const std::map<TString, int>& GetCounts() const { return mCounts; }
    // The decodes of the file decoded most often (0 when none was).
    int GetMostOfOneFile() const;
    // Forgets every count.
    void Reset();

private:
    TImageDecodeCounts() = default;

    std::map<TString, int> mCounts;
    int mTotal = 0;
};
