#pragma once

// A spa level on the harness with what customers need to be seen: a body animation of
// known frame heights in the level's assets (every pose and walking function of the
// body, and the mood faces of a head), and a test double of a customer kind that loads
// it. Main thread only.

#include "engine/foundation/assets/TAssetMap.h"
#include "game/spa/customers/Customer.h"
#include "tests/game/spa/support/SpaHarness.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace YOLT::Velmora {

// A customer kind for tests: the test body, three hearts, no tastes; the visit is begun
// by the test.
class CustomerTestDouble : public Customer
{
public:
    static constexpr const char* kBasePath = "common/characters/testkind/testkind";

    CustomerTestDouble();
};

class CustomerScene
{
public:
    // Frame heights of the test body: "Front" and the walks, "Static", the other poses.
    static constexpr int kFrontHeight = 80;
    static constexpr int kStaticHeight = 100;
    static constexpr int kPoseHeight = 60;

    // Starts the harness with the test body and "garden" sublevel 1 (a false answer
    // comes with a test failure); the patience time is 1000.
    bool Start(SpaHarness::Options options = {});
    BaseLevel& Level() const { return *mLevel; }
    SpaHarness& Harness() { return mHarness; }

    // A new test customer in the level's main layer.
    CustomerTestDouble& AddCustomer();

private:
    std::unique_ptr<TAssetMap> mAssets; // outlives the level, which points at it
    SpaHarness mHarness;
    BaseLevel* mLevel = nullptr;
};

} // namespace YOLT::Velmora
