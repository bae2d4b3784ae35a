/*
 * Plays each meditation tier twice, once by the full player and once by the slow one, each on a
 * fresh GameSession. It prints one table row per tier with a cell for each play, and an error line
 * for each play that did not finish. The count of unfinished plays is returned.
 */
#include "tools/spabot/bot/MeditationBalance.h"

#include "game/areas/GameAreas.h"
#include "game/areas/ResetGameState.h"
#include "game/minigames/meditation/MeditationMiniGame.h"
#include "tools/spabot/bot/MeditationPlayer.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/MiniGameDriver.h"

#include <cstdio>
#include <string>

namespace YOLT::Velmora {

namespace {

constexpr int kTiers = 3;

struct Play
{
    ActivityResult result;
    float catches = 0.0f;
    double gameSeconds = 0.0;
};

// Starts a session with every game area registered and the switch that opens the meditation
// minigame at tier, and lets MiniGameDriver play it. The caught count is read from the minigame
// before the session stops. On a failed start only the error is set.
Play PlayTier(const std::filesystem::path& content, uint32_t seed, int tier, bool slow)
{
    Play play;
    GameSession::Options options;
    options.content = content;
    options.seed = seed;
    options.switches = std::string("options=activity=") +
                       SpaMeditation::MeditationMiniGame::kFactoryName +
                       "&number=" + std::to_string(tier);
    for (const Areas::GameArea& area : Areas::GetGameAreas())
        options.areas.push_back(area.registration);
    options.reset = [] { Areas::ResetGameState(); };
    GameSession session;
    std::string error;
    if (!session.Start(options, error)) {
        play.result.error = error;
        return play;
    }
    MeditationPlayer player;
    player.SetSlow(slow);
    player.SetSeed(seed);
    const int64_t start = session.GetGameTime();
    play.result = MiniGameDriver(session, player).Play();
    // Game time spent on the play, e.g. 45500 ms gives 45.5 s.
    play.gameSeconds = static_cast<double>(session.GetGameTime() - start) / 1000.0;
    if (SpaMeditation::MeditationMiniGame* game = MeditationPlayer::GetGame())
        play.catches = game->GetScore().GetScore();
    session.Stop();
    return play;
}

// E.g. score 12 against a minimum of 10, with 7 caught in 45.5 s, gives "12*   7  45.5 s"; an
// unfinished play shows "-".
std::string Cell(const Play& play)
{
    if (!play.result.finished)
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f%s %3.0f %5.1f s", play.result.score,
                  play.result.score >= play.result.minimumScore ? "*" : " ", play.catches,
                  play.gameSeconds);
    return text;
}

} // namespace

int PrintMeditationBalance(const std::filesystem::path& content, uint32_t seed)
{
    std::printf("\n%-18s %4s %8s %22s %22s\n", "minigame", "tier", "target",
                "player (level caught)", "slow player");
    int failed = 0;
    for (int tier = 1; tier <= kTiers; ++tier) {
        const Play full = PlayTier(content, seed, tier, false);
        const Play slow = PlayTier(content, seed, tier, true);
        failed += (full.result.finished ? 0 : 1) + (slow.result.finished ? 0 : 1);
        std::printf("%-18s %4d %8.0f %22s %22s\n", SpaMeditation::MeditationMiniGame::kFactoryName,
                    tier,
                    full.result.finished ? full.result.minimumScore : slow.result.minimumScore,
                    Cell(full).c_str(), Cell(slow).c_str());
        for (const Play* play : {&full, &slow})
            if (!play->result.finished)
                std::printf("  %s player: %s\n", play == &full ? "full" : "slow",
                            play->result.error.c_str());
        std::fflush(stdout);
    }
    std::printf(
        "(level: the relaxed level reached, * at the target; caught: stressing thoughts)\n");
    return failed;
}

} // namespace YOLT::Velmora
