#pragma once

// What an entity needs of the activity it lives in: the telegram dispatcher, removal at
// the next update, the activity's textures, animated textures and sounds (played and
// stopped by name), the clock that times it and its time, the game's generator, the
// localised text of a key, the player's record, the glow cache, its script base and its
// main layer. Every activity serves it (BaseActivity);
// an entity reaches it through the layer at the root of its tree (Entity::GetHost), so an
// entity that is not in an activity's tree has no host. Area-specific questions (the
// spa's floor, stations and customers) go through the area's own narrow interfaces.
// Main thread only.

#include "engine/foundation/core/TString.h"

#include <cstdint>
#include <memory>

class TAnimatedTexture;
class TClock;
class TColor;
class TMersenneTwister;
class TSound;
class TTexture;

namespace YOLT::Core {

class Entity;
class GameUserData;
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
    // Plays the activity's sound once; nothing for an empty name or a missing sound.
    virtual void PlaySound(const TString& name) = 0;
    // Stops every playing instance of the activity's sound; nothing without one.
    virtual void StopSound(const TString& name) = 0;
    // The clock that times the activity (it stands still under a dialog), or null once
    // its window is gone. Every piece of the activity reads this clock, never the clock
    // of whichever window is on top.
    virtual TClock* GetClock() const = 0;
    // That clock's time in ms (0 without it).
    virtual uint32_t GetTimeMs() const = 0;
    // The game's generator, advanced by every draw; without a game, the activity's own
    // (default-seeded) one. Every piece draws from this one.
    virtual TMersenneTwister& GetRandom() = 0;
    // The localised text of key (the key itself without a string table).
    virtual TString GetText(const TString& key) const = 0;
    // The current player's progress record; without a game, the activity's own empty one.
    virtual GameUserData& GetRecord() = 0;
    // The game's shared glow of source (GlowCache); empty for an empty source or without
    // a game.
    virtual std::shared_ptr<TTexture> GetGlowTexture(const std::shared_ptr<TTexture>& source,
                                                     uint8_t radius, const TColor& colour,
                                                     float strength, uint8_t passes) = 0;
    // The base name of the activity's scripts (for log lines and script-relative files).
    virtual const TString& GetScriptBase() const = 0;
    // The layer of the activity's moving pieces, kept in depth order.
    virtual Entity& GetMainLayer() = 0;
};

} // namespace YOLT::Core
