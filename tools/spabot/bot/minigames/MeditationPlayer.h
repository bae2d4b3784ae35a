#pragma once

// The meditation minigame's player (an ActivityPlayer): while the play runs and the game
// window is on top, it clicks stressing thoughts, never relaxing ones. It aims for a
// chosen catch window: a thought is clicked once its age has reached that window's start
// (and a reaction time), or at once when it is about to eat; a thought whose only free
// spot lies under a relaxing thought waits; of the thoughts due it takes the oldest. A
// slow player acts once every ActivityPlayer::kSlowTurnMs, on the youngest thought then
// (whose catch window is the best still open). Its result is the relaxed
// level against the tier's target once the results show (rank: the game's, always 2).
//
// A human-paced player (SetProfile) reads no thought's age: it clicks, when its pace
// allows, the stressing thought it has had in sight the longest (one that is eating
// first, as its picture shows), once it has been in sight for its reaction time, at a
// free spot of it off by its aim's error; a click that misses is a click spent.

#include "engine/foundation/math/TVec2.h"
#include "game/minigames/meditation/CatchIntervals.h"
#include "tools/spabot/bot/common/HumanPace.h"
#include "tools/support/session/ActivityPlayer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace YOLT::SpaMeditation {
class MeditationMiniGame;
class StressingThought;
} // namespace YOLT::SpaMeditation

namespace YOLT::Velmora {

class MeditationPlayer final : public ActivityPlayer
{
public:
    static constexpr const char* kGameWindow = "game";
    // The least age of a thought before the player reacts to it, ms.
    static constexpr uint32_t kReactionMs = 350;

    bool Accepts(const Core::ActivityInfo& activity) const override;
    void Begin(GameSession& session) override;
    bool Turn(GameSession& session, int64_t activityMs) override;
    ActivityResult Result() const override;

    // Plays at a person's pace from the next play on (none: the bot's own pace).
    void SetProfile(std::optional<HumanProfile> profile) { mProfile = std::move(profile); }
    void SetAim(SpaMeditation::CatchIntervals::Window aim) { mAim = aim; }
    int GetClicks() const { return mClicks; }
    float GetRelaxedLevel() const;
    // Called after each click with the clicks so far (a window run reports them).
    void SetClickReport(std::function<void(int)> report) { mClickReport = std::move(report); }
    // Writes a frame of the play to path at the click-th click (once).
    void WriteFrameAt(int click, const std::filesystem::path& path);

    static SpaMeditation::MeditationMiniGame* GetGame();

private:
    // The thought to click now and where (activity space); null when none is due.
    SpaMeditation::StressingThought* Choose(SpaMeditation::MeditationMiniGame& game,
                                            TVec2& point) const;
    // The paced player's choice at nowMs, and where (activity space).
    SpaMeditation::StressingThought* ChoosePaced(SpaMeditation::MeditationMiniGame& game,
                                                 int64_t nowMs, TVec2& point);

    SpaMeditation::CatchIntervals::Window mAim = SpaMeditation::CatchIntervals::Window::Instant;
    std::optional<HumanProfile> mProfile;
    std::optional<HumanPace> mPace;
    int mClicks = 0;
    int mFrameAtClick = -1;
    std::filesystem::path mFramePath;
    std::function<void(int)> mClickReport;
};

} // namespace YOLT::Velmora
