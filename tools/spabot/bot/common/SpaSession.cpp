/*
 * Starts the spa session on the engine session with the fixed player name. A day counts as started
 * once either of the two activities a day can open with is current.
 */
#include "tools/spabot/bot/common/SpaSession.h"

#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"

namespace YOLT::Velmora {

bool SpaSession::Start(const Options& options, std::string& error)
{
    GameSession::Options game;
    game.content = options.content;
    game.data = options.data;
    game.seed = options.seed;
    game.player = kPlayerName;
    return GameSession::Start(game, error);
}

bool SpaSession::StartDay(const TString& key, int32_t day, std::string& error)
{
    // Callers count days from 1; day - 1 is passed on, so day 1 goes as 0.
    return StartActivity(
        key, day - 1,
        [] { return GetLevel() != nullptr || UpgradeActivity::GetCurrent() != nullptr; }, error);
}

BaseLevel* SpaSession::GetLevel()
{
    return BaseLevel::GetCurrent();
}

} // namespace YOLT::Velmora
