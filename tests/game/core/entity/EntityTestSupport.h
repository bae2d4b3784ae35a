#pragma once

// Entities for the entity tests: sprites whose textures record their draws by name, and
// an entity that records the mouse events its own handlers get.

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/Entity.h"

#include <memory>
#include <string>
#include <vector>

namespace EntityTesting {

using TNames = std::vector<std::string>;

// A texture of a given size that records its draws by name instead of drawing.
class TRecordingTexture : public TTexture
{
public:
    TRecordingTexture(TNames& log, std::string name, int width, int height)
        : mLog(log), mName(std::move(name))
    {
        GetData().CreateSurface(width, height, true);
    }
    void Draw(const DrawState& /*state*/) override { mLog.push_back(mName); }

private:
    TNames& mLog;
    std::string mName;
};

inline std::shared_ptr<TSprite> RecordedSprite(TNames& log, const std::string& name, int width = 10,
                                               int height = 10)
{
    return TSprite::Create(0, std::make_shared<TRecordingTexture>(log, name, width, height));
}

// An entity whose own handlers log "<name>:<event>" and answer as set.
class TRecordingEntity : public YOLT::Core::Entity
{
public:
    TRecordingEntity(TNames& log, std::string name, std::shared_ptr<TSprite> sprite = nullptr)
        : Entity(std::move(sprite)), mLog(log), mLabel(std::move(name))
    {
    }

    bool OnMouseDown(const TVec2&) override { return Record("down"); }
    bool OnRightMouseDown(const TVec2&) override { return Record("right"); }
    bool OnMouseUp(const TVec2&) override { return Record("up"); }
    bool OnMouseMove(const TVec2&) override { return Record("move"); }
    void PostDraw() override { mLog.push_back(mLabel + ":post"); }

    bool mAnswer = false;

private:
    bool Record(const char* event)
    {
        mLog.push_back(mLabel + ":" + event);
        return mAnswer;
    }

    TNames& mLog;
    std::string mLabel;
};

} // namespace EntityTesting
