#pragma once

// The numbers 1 to 10 over the stations queued for a walker (the heroine, the janitor):
// the n-th destination of the walker's DestinationQueue, counted from the first, gets
// number n written over a copy of the overlay picture, placed at the station's position
// moved right by a third of the width of the station sprite's texture. Plain places
// (id 0) use up their number but show nothing; destinations past the tenth show nothing.
// A destination's station is the Entity its id names.
//
// The numbered sprites are built on construction and again after the display restored
// its surfaces: the highlighter keeps a task in the platform's restore list for as long
// as it lives. The queue must outlive the highlighter. Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/graphics/RefreshTaskRegistration.h"

#include <array>
#include <memory>

struct DrawState;
class TSprite;

namespace YOLT::Velmora {

class DestinationQueue;

class DestinationHighlighter
{
public:
    static constexpr int kNumberCount = 10;

    DestinationHighlighter(DestinationQueue& queue, const TString& imageName);
    ~DestinationHighlighter();
    DestinationHighlighter(const DestinationHighlighter&) = delete;
    DestinationHighlighter& operator=(const DestinationHighlighter&) = delete;

    // Drops the numbered sprites and builds them anew, numbers in black.
    void RebuildSprites();
    // Draws the numbers over the queued stations under layerState (the state the level's
    // main layer draws its entities with).
    void Draw(const DrawState& layerState);

    // The sprite of number (1 to 10); null for another number or when the overlay
    // picture could not be loaded.
    std::shared_ptr<TSprite> GetNumberSprite(int number) const;
    const TString& GetImageName() const { return mImageName; }

private:
    DestinationQueue& mQueue;
    std::array<std::shared_ptr<TSprite>, kNumberCount> mSprites;
    TString mImageName;
    Core::RefreshTaskRegistration
        mRestore; // last, so destroyed first: the task goes before the sprites
};

} // namespace YOLT::Velmora
