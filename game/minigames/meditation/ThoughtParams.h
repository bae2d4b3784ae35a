#pragma once

// The parameters of a relaxing thought, read from the level's "CreateRelaxingThoughts"
// table and copied by value into every thought. Times are ms, distances pixels, speeds
// pixels (or radians) per second. "scale" is the uniform scale applied on each hit (1:
// none).

#include "engine/foundation/core/TString.h"

#include <cstdint>

namespace YOLT::SpaMeditation {

struct ThoughtParams
{
    TString texture;       // animated texture (Idle, Die)
    TString chosenTexture; // static picture drawn over it (chosen by the spawner)
    TString clickedSound;  // a hit that does not destroy (the dead sound when empty)
    TString deadSound;     // the destroying hit
    float speed = 0.0f;
    float rotSpeed = 0.0f; // spin, radians per second
    int32_t toughness = 0; // hits needed (0 counts as 1)
    float wanderRadius = 0.0f;
    float collisionRadius = 0.0f; // 0: half the animated picture's width
    int32_t extraCount = 0;       // most extra members of a cluster
    float extraOffset = 0.0f;
    float age = 0.0f; // lifetime before dying of old age, ms
    float dyingOldAgeTime = 0.0f;
    float scale = 1.0f;
    float penalty = 0.0f;      // relaxation lost per hit
    float fallDistance = 0.0f; // how far the heroine drops per hit
    TString clickedParticleSystem;
};

} // namespace YOLT::SpaMeditation
