#pragma once

// The garden room (assets/level/spa1/) on the spa harness as a tutorial day: its first
// day asks for the tutorial and has an entry story, the game's own tutorial window
// scripts, pop-up and arrows, self-closing stand-ins of the story and the start message,
// and a dialog flow that only waits, as the game's main loop script serves them. The
// day's customers are the customer scene's test double (the factory deals them; the
// first one dealt is the tutorial's). Extra map lines may add stations to the room.
// Main thread only.

#include "game/spa/rules/StationKinds.h"
#include "tests/game/spa/customers/CustomerScene.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TModalWindow;

namespace YOLT::Velmora {

class Station;

class TutorialScene
{
public:
    struct Options
    {
        bool tutorial = true;
        bool entryStory = true;
        // Lines run after the room's map script (more stations, jars).
        std::string roomAdditions{};
        // More content files, written over the scene's.
        std::vector<std::pair<std::string, std::string>> content{};
        // The first day's state in the player's record before the level starts (1:
        // playable, never won; 2: won; 3: won at the expert mark).
        int32_t dayState = 1;
    };

    // False, with a test failure, when the level did not start.
    bool Start(const Options& options);
    bool Start() { return Start(Options{}); }

    BaseLevel& Level() const { return mScene.Level(); }
    CustomerScene& Scene() { return mScene; }
    SpaHarness& Harness() { return mScene.Harness(); }

    TModalWindow* TopModal();
    // Whether the game's own window is the top modal one (the game runs).
    bool GameOnTop();
    // Closes the top dialog as its button of that name would (running command first, as
    // the button runs its command, when given).
    void PressDialogButton(const char* name, const char* command = nullptr);
    // A number global of the window script (0 when unset).
    int ScriptNumber(const char* global);

    // Updates until the tutorial's welcome is open; false, with a test failure, if not.
    bool RunIntoTheTutorial();
    // The first station of the kind in the room, or null.
    Station* StationOf(StationKind kind) const;
    // The player's click in the middle of the station's picture.
    void ClickStation(const Station& station);

private:
    CustomerScene mScene;
};

} // namespace YOLT::Velmora
