#pragma once

// A spa level on the harness with what customers need to be seen: a body animation of
// known frame heights in the level's assets (every pose and walking function of the
// body, and the mood faces of a head), and a test double of a customer kind that loads
// it. Main thread only.

#include "engine/foundation/assets/TAssetMap.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/rules/StationKinds.h"
#include "tests/game/spa/customers/StationDouble.h"
#include "tests/game/spa/support/SpaHarness.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace YOLT::Velmora {

class SpaFloor;

// A customer kind for tests: the test body, three hearts, no tastes; the visit is begun
// by the test.
class CustomerTestDouble : public Core::Identified<Customer, "CustomerTestDouble">
{
public:
    static constexpr const char* kBasePath = "common/characters/testkind/testkind";

    explicit CustomerTestDouble(SpaFloor* floor);
};

class CustomerScene
{
public:
    // Frame heights of the test body: "Front" and the walks, "Static", the other poses.
    static constexpr int kFrontHeight = 80;
    static constexpr int kStaticHeight = 100;
    static constexpr int kPoseHeight = 60;

    // Every station picture (upgrade states up to 2, and the empty changing room): 100 x
    // 100, opaque.
    static constexpr int kStationSize = 100;

    // Starts the harness with the test body, pictures for every station kind and every
    // idea of a customer (the options' content is written over them), and level at
    // sublevel, "garden" 1 unless told (a false answer comes with a test failure); the
    // patience time is 1000 and the stations have their built-in times. beforeLevel, when
    // given, runs once the game exists, before the level starts (the player's progress
    // set up, say).
    bool Start(SpaHarness::Options options = {}, const TString& level = "garden",
               int32_t sublevel = 1, const std::function<void()>& beforeLevel = {});
    // Before Start: the test body at basePath + ".xml" (in the level's assets) and the
    // test head at basePath + each suffix + ".xml" with the mood faces and faces, so a
    // kind of the game can be seen with that figure.
    void AddTestFigure(const std::string& basePath,
                       const std::vector<std::string>& headSuffixes = {"_head"},
                       const std::vector<std::string>& faces = {});
    BaseLevel& Level() const { return *mLevel; }
    SpaHarness& Harness() { return mHarness; }

    // A new test customer in the level's main layer (and customer list).
    CustomerTestDouble& AddCustomer();
    // A new test customer begun at the level's first free waiting chair, seated there.
    CustomerTestDouble& AddSeatedCustomer();
    // A new station double standing at position, in the level's station list.
    Testing::StationDouble& AddStation(StationKind kind, const TVec3& position, bool serves = true);

    // Drags customer by her figure's middle and drops her where her feet stand at where.
    void DragTo(Customer& customer, const TVec3& where);
    // Game updates until done answers true (asked before each); false, with a test
    // failure, after maxUpdates.
    bool RunUntil(const std::function<bool()>& done, int maxUpdates = 5000);
    // The trace lines since the given count.
    std::vector<std::string> TraceSince(size_t count) const;
    // The trace against tests/game/spa/<folder>/golden/<name>.txt; VELMORA_UPDATE_GOLDEN=1
    // writes it instead (and skips the test).
    static void ExpectGoldenTrace(const std::vector<std::string>& trace, const std::string& folder,
                                  const std::string& name);

private:
    std::unique_ptr<TAssetMap> mAssets; // outlives the level, which points at it
    SpaHarness mHarness;
    BaseLevel* mLevel = nullptr;
    struct TestFigure
    {
        std::string basePath;
        std::vector<std::string> headSuffixes;
        std::vector<std::string> faces;
    };
    std::vector<TestFigure> mFigures;
};

} // namespace YOLT::Velmora
