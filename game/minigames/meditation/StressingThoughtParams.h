#pragma once

// The parameters of a stressing thought, read from the level's "CreateStressingThoughts"
// table and copied by value into every thought (a bred thought gets its parent's).
// Times are ms, distances pixels, speeds pixels per second.

#include "engine/foundation/core/TString.h"

#include <cstdint>

namespace YOLT::SpaMeditation {

struct StressingThoughtParams
{
    TString texture;
    TString chosenTexture;
    TString clickedSound;
    TString deadSound;
    float speed = 0.0f;
    float rotSpeed = 0.0f;
    int32_t toughness = 0;
    float vision = 0.0f;        // how far it sees prey
    float radius = 0.0f;        // collision radius
    int32_t minWaitingTime = 0; // the wait after losing its prey: a random time between
    int32_t maxWaitingTime = 0; // these two
    float eatingTime = 0.0f;
    float scale = 1.0f;
    TString clickedParticleSystem;
    int32_t extraCount = 0; // most extra thoughts born with it
};

} // namespace YOLT::SpaMeditation
