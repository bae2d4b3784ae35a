#pragma once

// The mentor of the catching minigame gives the orders: a command of commandSize icons
// (between the smallest and below the largest size), each a leaf (half the time), a
// fruit or a flower in one of two pictures. The icons enter one after another (each
// when the one before shows key frame kChainFrame of its "CommandEnter" animation, or
// has finished). Catches (telegram kCatchMessage with the product) are judged while no
// icon enters and no burst runs:
// - a product matching an icon not yet lit lights it ("RightCatch");
// - a wrong product is forgiven once ("WrongCatch" on the last lit icon); a second one
//   in a row counts a mistake and takes the last lit icon back ("LoseCatch").
// When every icon is lit they burst one after another (a particle burst each, waited
// for at most kBurstMostMs), then the world is told the command is complete, and a new
// command enters. The sizes are mended: the smallest at least 1, the largest at least
// the smallest. Main thread only.

#include "engine/foundation/math/TVec3.h"
#include "game/core/entity/Entity.h"
#include "game/core/script/Identified.h"
#include "game/minigames/sandalwood/CommandItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace YOLT::SandalwoodMinigame {

class SandalwoodWorld;
class TreeProduct;

class Mentor : public Core::Identified<Core::Entity, "Mentor">
{
public:
    static constexpr int32_t kCatchMessage = 0;
    // The most icons an order shows: a row that fits beside the mentor. Sizes are kept
    // from 1 to this (the largest size, max, is never drawn: max - 1 is).
    static constexpr int32_t kMostCommandSize = 6;
    static constexpr int kChainFrame = 15;
    static constexpr uint32_t kBurstMostMs = 3000;
    static constexpr const char* kAnimations = "level/sandalwood/texture/sandalwoodanimations.lua";
    static constexpr const char* kParticles =
        "level/sandalwood/texture/command_complete_particles.lua";
    static constexpr const char* kRightSound = "audio/sfx/sandalwood/sand_catch_right.ogg";
    static constexpr const char* kWrongSound = "audio/sfx/sandalwood/sand_catch_wrong.ogg";
    static constexpr const char* kComboSound = "audio/sfx/sandalwood/sand_combo_resets.ogg";

    struct Settings
    {
        TVec3 position;
        int32_t commandSizeMin = 1;
        int32_t commandSizeMax = 1;
        // Where the first icon stands, relative to the mentor.
        TVec3 commandPosition;
    };

    Mentor(SandalwoodWorld& world, const Settings& settings);
    // size within 1 .. kMostCommandSize.
    static int32_t ClampSize(int32_t size);
    ~Mentor() override;

    void Update() override;
    bool HandleMessage(const Core::Telegram& telegram) override;
    // A new command from scratch, nothing lit.
    void ResetCommands();

    std::vector<ProductId> GetCommandIds() const;
    // The icons not lit yet, left to right.
    std::vector<ProductId> GetWantedIds() const;
    const std::vector<std::unique_ptr<CommandItem>>& GetCommand() const { return mCommand; }
    size_t GetCaughtCount() const { return mCaught.size(); }
    bool IsEntering() const { return mEntering; }
    bool IsCompleted() const { return mCompleted; }
    int32_t GetWrongInARow() const { return mWrongInARow; }
    int32_t GetCommandSizeMin() const { return mCommandSizeMin; }
    int32_t GetCommandSizeMax() const { return mCommandSizeMax; }
    // Which catch animation shows now: "right", "wrong", "lose" or "".
    const char* GetShownCatch() const;

private:
    struct CatchAnimation
    {
        std::shared_ptr<TSprite> picture;
        std::unique_ptr<Core::Tweening::AnimatedTSprite> object;
        std::unique_ptr<Core::Tweening::Animator> animator;
    };

    void NewCommand();
    std::unique_ptr<CommandItem> MakeCommandItem();
    bool FindMatch(const TreeProduct& product, CommandItem*& match) const;
    void OnRightCatch(CommandItem& match);
    void OnWrongCatch();
    void StopCatchAnimations();
    // Shows animation over item's lit picture and plays it.
    void PlayOver(CatchAnimation& animation, const CommandItem& item);
    void UpdateEntering();
    void UpdateBurst();
    void FinishCommand();
    void AttachCatchPictures();
    void ClearCommand();

    SandalwoodWorld& mWorld;
    int32_t mCommandSize = 0;
    int32_t mCommandSizeMax;
    int32_t mCommandSizeMin;
    TVec3 mCommandPosition;
    std::vector<std::unique_ptr<CommandItem>> mCommand;
    std::vector<CommandItem*> mCaught;
    CatchAnimation mRightCatch;
    CatchAnimation mWrongCatch;
    CatchAnimation mLoseCatch;
    int32_t mWrongInARow = 0;
    bool mEntering = false;
    bool mCompleted = false;
    int32_t mBurstIndex = 0;
    uint32_t mBurstStartMs = 0;
};

} // namespace YOLT::SandalwoodMinigame
