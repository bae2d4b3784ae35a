#pragma once

// A message between game objects, delivered at once or after a delay by a
// MessageDispatcher. Message numbers are a flat numbering that each receiver interprets
// (the receivers name theirs in one enum). Receivers get the telegram by reference and
// keep nothing of it beyond the call.

#include "game/core/ai/GameValue.h"

#include <cstdint>

namespace YOLT::Core {

class ClassIdentity;
class Entity;

class Telegram
{
public:
    Telegram(uint32_t dispatchTime, ClassIdentity* sender, Entity* receiver, int32_t msg,
             GameValue extraInfo = GameValue())
        : msg(msg), dispatchTime(dispatchTime), extraInfo(extraInfo), sender(sender),
          receiver(receiver)
    {
    }

    int32_t msg;
    // When it is due, in ms on the dispatcher's clock; 0 for immediate delivery.
    uint32_t dispatchTime;
    GameValue extraInfo;
    // The sending object: null or any game object (a receiver checks its kind).
    ClassIdentity* sender;
    Entity* receiver;
};

} // namespace YOLT::Core
