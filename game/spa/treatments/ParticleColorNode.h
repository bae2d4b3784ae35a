#pragma once

// Particle expression nodes that give a particle script one colour the game sets: the
// node pushes its (r, g, b, a) as one four-component value and takes no operands. A
// script reads it like a particle member once the game has registered the node under a
// name (TLuaParticleSystem::RegisterCustomParam):
//   ParticleInitialColor  "initialColor" of the treatment table's particles, (1, 1, 1, 1)
//   ParticleFinalColor    "finalColor" of the treatment table's particles, (1, 1, 1, 0)
//   ParticleColor         any one colour (the Mixer's), (1, 1, 1, 0)
// Each kind answers its own class test and TParticleFunction's. Main thread only.

#include "engine/graphics/particles/TParticleEvalContext.h"
#include "engine/graphics/particles/TParticleFunction.h"
#include "game/core/script/Identified.h"

#include <cstdint>

namespace YOLT::Velmora {

template <TClassName Name, int DefaultAlpha> class ParticleColorNode : public TParticleFunction
{
public:
    static constexpr int kDimension = 4;

    static TClassId ClassId()
    {
        static const char id = 0;
        return &id;
    }

    ParticleColorNode() = default;
    ParticleColorNode(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    const char* GetClassName() const override { return Name.mText; }
    bool IsKindOf(TClassId id) const override
    {
        return id == ClassId() || id == TParticleFunction::ClassId();
    }
    int GetResultDimension(int, const uint8_t*) const override { return kDimension; }
    bool Evaluate(TParticleView&, TParticleEvalContext& context) override
    {
        const float values[kDimension] = {r, g, b, a};
        return context.Push(values, kDimension);
    }

    void Set(float red, float green, float blue, float alpha)
    {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }

    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = static_cast<float>(DefaultAlpha);
};

using ParticleColor = ParticleColorNode<"ParticleColor", 0>;
using ParticleInitialColor = ParticleColorNode<"ParticleInitialColor", 1>;
using ParticleFinalColor = ParticleColorNode<"ParticleFinalColor", 0>;

} // namespace YOLT::Velmora
