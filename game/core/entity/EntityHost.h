#pragma once

// What an entity needs of the activity it lives in: the telegram dispatcher, removal at
// the next update, the activity's textures, animated textures and sounds, the clock that
// times it, its script base and its main layer. Every activity serves it (BaseActivity);
// an entity reaches it through the layer at the root of its tree (Entity::GetHost), so an
// entity that is not in an activity's tree has no host. Area-specific questions (the
// spa's floor, stations and customers) go through the area's own narrow interfaces.
// Main thread only.

#include "engine/foundation/core/TString.h"

#include <memory>

class TAnimatedTexture;
class TClock;
class TSound;
class TTexture;

namespace YOLT::Core {

class Entity;
class MessageDispatcher;

class EntityHost
{
public:
    virtual ~EntityHost() = default;

    // The dispatcher of the activity's telegrams; its delayed telegrams are delivered by
    // the activity's update.
    virtual MessageDispatcher& GetDispatcher() = 0;
    // Takes entity into the main layer by its depth (after the children of equal depth).
    virtual void AddEntity(std::unique_ptr<Entity> entity) = 0;
    // Queues entity for removal at the next update; its telegrams, to it and from it, are
    // dropped now. A queued entity or null is ignored.
    virtual void RemoveEntity(Entity* entity) = 0;
    // The activity's assets: empty for a missing name or without an asset map.
    virtual std::shared_ptr<TTexture> GetTexture(const TString& name) const = 0;
    virtual std::shared_ptr<TAnimatedTexture> GetAnimatedTexture(const TString& name) const = 0;
    virtual std::shared_ptr<TSound> GetSound(const TString& name) const = 0;
    // The clock that times the activity (it stands still under a dialog), or null once
    // its window is gone.
    virtual TClock* GetClock() const = 0;
    // The base name of the activity's scripts (for log lines and script-relative files).
    virtual const TString& GetScriptBase() const = 0;
    // The layer of the activity's moving pieces, kept in depth order.
    virtual Entity& GetMainLayer() = 0;
};

} // namespace YOLT::Core
