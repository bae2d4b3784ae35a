/*
 * Draws the queue's position numbers over queued stations. Ten sprites, one per number, are built
 * up front and rebuilt by a restore task. Draw walks the DestinationQueue with its cursor, giving
 * the n-th destination the n-th sprite.
 */
#include "game/spa/navigation/DestinationHighlighter.h"

#include "engine/foundation/core/TTask.h"
#include "engine/foundation/math/TVec2.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/Entity.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "game/spa/navigation/DestinationQueue.h"

namespace YOLT::Velmora {

namespace {

// The restore-list task: after a restore the numbered sprites are built anew.
class NumberRebuild final : public TTask
{
public:
    explicit NumberRebuild(DestinationHighlighter& highlighter) : mHighlighter(highlighter) {}
    bool DoTask() override
    {
        mHighlighter.RebuildSprites();
        return true;
    }

private:
    DestinationHighlighter& mHighlighter;
};

// A third of the width of the station sprite's texture (0 without one).
int OverlayShift(const Core::Entity& station)
{
    const std::shared_ptr<TSprite> sprite = station.GetSprite();
    const std::shared_ptr<TTexture> texture = sprite != nullptr ? sprite->GetTexture() : nullptr;
    // Integer division: a 200-pixel-wide texture shifts the number by 66.
    return texture != nullptr ? texture->GetWidth() / 3 : 0;
}

} // namespace

DestinationHighlighter::DestinationHighlighter(DestinationQueue& queue, const TString& imageName)
    : mQueue(queue), mImageName(imageName), mRestore(std::make_unique<NumberRebuild>(*this))
{
    RebuildSprites();
}

DestinationHighlighter::~DestinationHighlighter() = default;

void DestinationHighlighter::RebuildSprites()
{
    for (int index = 0; index < kNumberCount; ++index) {
        // Slot index holds number index + 1, so slot 0 carries 1; the old sprite is released
        // before its replacement is built.
        mSprites[index].reset();
        mSprites[index] = Core::CreateNumberedSprite(mImageName, index + 1, 0, 0, 0, 1);
    }
}

void DestinationHighlighter::Draw(const DrawState& layerState)
{
    // count advances for every destination, plain places included, so numbers keep their queue
    // positions; it also stops the walk at ten.
    int count = 0;
    // The walk uses the queue's own cursor, so it restarts any other iteration in progress.
    for (const Destination* destination = mQueue.BeginIteration();
         destination != nullptr && count < kNumberCount;
         destination = mQueue.NextDestination(), ++count) {
        const Core::Entity* station = destination->id.GetObject<Core::Entity>();
        const std::shared_ptr<TSprite>& sprite = mSprites[count];
        // A plain place names no Entity, and a sprite is null when its picture did not load;
        // either way that number is skipped.
        if (station == nullptr || sprite == nullptr)
            continue;
        const TVec3 position = station->GetPosition();
        sprite->SetPosition(
            TVec2(position.x + static_cast<float>(OverlayShift(*station)), position.y));
        sprite->Draw(layerState);
    }
}

std::shared_ptr<TSprite> DestinationHighlighter::GetNumberSprite(int number) const
{
    if (number < 1 || number > kNumberCount)
        return nullptr;
    return mSprites[number - 1];
}

} // namespace YOLT::Velmora
