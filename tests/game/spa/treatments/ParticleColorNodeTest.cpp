/*
 * Checks the three colour nodes of particle graphs. Each node should report its class name, push
 * one four-component colour when evaluated, and declare a result dimension of 4. Each should be a
 * kind of itself and of TParticleFunction, but not of the other two. Finally, a colour set on the
 * initial-colour node should replace its default.
 */
#include "game/spa/treatments/ParticleColorNode.h"

#include "engine/graphics/particles/TParticleEvalContext.h"
#include "engine/graphics/particles/TParticleView.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Colour = std::array<float, 4>;

// What a node pushes when a particle stream reads it.
Colour Pushed(TParticleFunction& node)
{
    std::vector<TParticleFunction*> nodes{&node};
    TParticleEvalContext context(&nodes);
    TParticleView particle;
    EXPECT_TRUE(context.EvaluateCustom(1, particle));
    // One stack entry of dimension 4 means the colour is a single value of four floats, not four
    // separate values.
    EXPECT_EQ(context.GetStack().GetDimension(0), 4);
    const float* entry = context.GetStack().GetEntry(0);
    return {entry[0], entry[1], entry[2], entry[3]};
}

struct NodeCase
{
    TParticleFunction* node;
    const char* name;
    TParticleFunction::TClassId id;
    Colour initial;
};

TEST(ParticleColorNodeTest, EachNodePushesItsColourAsOneFourComponentValue)
{
    ParticleColor color;
    ParticleInitialColor initial;
    ParticleFinalColor final;
    const NodeCase cases[] = {
        {&color, "ParticleColor", ParticleColor::ClassId(), {1, 1, 1, 0}},
        {&initial, "ParticleInitialColor", ParticleInitialColor::ClassId(), {1, 1, 1, 1}},
        {&final, "ParticleFinalColor", ParticleFinalColor::ClassId(), {1, 1, 1, 0}},
    };
    for (const NodeCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::string(row.node->GetClassName()), row.name);
        EXPECT_EQ(Pushed(*row.node), row.initial);
        EXPECT_EQ(row.node->GetResultDimension(0, nullptr), 4);
        EXPECT_TRUE(row.node->IsKindOf(row.id));
        EXPECT_TRUE(row.node->IsKindOf(TParticleFunction::ClassId()));
        // Every other case's id must be refused, so no node passes for a sibling.
        for (const NodeCase& other : cases) {
            if (other.id != row.id) {
                EXPECT_FALSE(row.node->IsKindOf(other.id)) << other.name;
            }
        }
    }
    // The pushed colour comes back in the order the components were given, replacing the default
    // of all ones.
    initial.Set(0.25f, 0.5f, 0.75f, 0.6f);
    EXPECT_EQ(Pushed(initial), (Colour{0.25f, 0.5f, 0.75f, 0.6f}));
}

} // namespace
} // namespace YOLT::Velmora
