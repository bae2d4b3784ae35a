#pragma once

// A scene's trace for golden files: the level's telegrams as the harness writes them,
// interleaved with a line for every change in what the watched customers show (state,
// station, wanted station, hearts, head, disturbers and what the test adds) and the
// test's own notes of what the player did:
//
//   "<time> <name>: <state> at <station class> wants <kind> hearts <n> head <face>
//    disturbed <n>[ <extra>]"
//   "<time> <name>: gone"                       (she left the level's customers)
//   "<time> # <note>"
//
// The customers are looked at after every update the log runs and before every note; a
// customer who left the level's list is not looked at again. Main thread only.

#include "tests/game/spa/customers/CustomerScene.h"

#include <functional>
#include <string>
#include <vector>

namespace YOLT::Velmora {

class CustomerSceneLog
{
public:
    // What a kind shows beyond the common fields, such as "chatting".
    using Extra = std::function<std::string(Customer&)>;

    // Starts at the end of the scene's trace so far.
    explicit CustomerSceneLog(CustomerScene& scene);

    void Watch(Customer& customer, const std::string& name, Extra extra = {});
    // Looks at the customers, then writes "# what".
    void Note(const std::string& what);
    // Game updates until done answers true, looking at the customers after each.
    bool RunUntil(const std::function<bool()>& done, int maxUpdates = 5000);
    void RunUpdates(int count);
    // Looks at the customers once more; every line so far.
    const std::vector<std::string>& Lines();

private:
    struct Watched
    {
        Customer* customer;
        std::string name;
        Extra extra;
        std::string shown;
        bool gone;
    };

    void Look();
    std::string Describe(const Watched& watched) const;
    std::string Stamp() const;

    CustomerScene& mScene;
    size_t mTraced;
    std::vector<Watched> mWatched;
    std::vector<std::string> mLines;
};

} // namespace YOLT::Velmora
