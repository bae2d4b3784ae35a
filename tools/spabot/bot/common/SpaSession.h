#pragma once

// The spa played without a screen: a game session (GameSession) with the spa's window
// classes and registrations, the player "spabot", and the spa's class-wide values put
// back when it stops; days start as the level selector starts them (the loading screen
// loads the day's assets, then opens the game window and starts the level).
//
// One session at a time per process; main thread.

#include "engine/foundation/core/TString.h"
#include "tools/support/session/GameSession.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace YOLT::Velmora {

class BaseLevel;

class SpaSession : public GameSession
{
public:
    struct Options
    {
        // The folder whose "assets" folder is the game's content.
        std::filesystem::path content{};
        // Where the player's files go; empty: a temporary folder removed with the session.
        std::filesystem::path data{};
        uint32_t seed = 1;
    };

    static constexpr const char* kPlayerName = "spabot";

    // False, with the reason in error, when the engine or the game did not start.
    bool Start(const Options& options, std::string& error);

    // Starts the catalogue level key at day (1 to 5) until the day's level or the
    // purchase mode in front of it is the current activity; false, with the reason in
    // error, when no such day of the catalogue started within a minute of game time.
    bool StartDay(const TString& key, int32_t day, std::string& error);
    // The game's current spa level, or null.
    static BaseLevel* GetLevel();
};

} // namespace YOLT::Velmora
