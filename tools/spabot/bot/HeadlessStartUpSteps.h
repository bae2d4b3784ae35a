#pragma once

// The game's own start-up steps (EngineStartUpSteps) for a game played without a screen:
// the display stays the one the headless engine opened (no display settings), there is
// no mouse pointer to draw, and no dialog flow starts (no front screen; the session
// opens the day's windows itself).
// Everything else is the game's.

#include "game/core/EngineStartUpSteps.h"
#include "game/core/StartUpSteps.h"

class TPlatform;

namespace YOLT::Velmora {

class HeadlessStartUpSteps final : public Core::StartUpSteps
{
public:
    explicit HeadlessStartUpSteps(TPlatform& platform) : mGame(platform) {}

    void SetRendererOption(const TString& key, const TString& value) override
    {
        mGame.SetRendererOption(key, value);
    }
    void SetWindowTitle() override { mGame.SetWindowTitle(); }
    void LoadDisplaySettings(const TString& /*file*/) override {}
    void SetCursor(const TString& /*picture*/) override {}
    void RegisterGameTypes() override { mGame.RegisterGameTypes(); }
    void PrepareHeroinePicture() override { mGame.PrepareHeroinePicture(); }
    // No dialog flow: answers true.
    bool RunMainScript(const TString& /*file*/) override { return true; }
    void CreateGame() override { mGame.CreateGame(); }

private:
    Core::EngineStartUpSteps mGame;
};

} // namespace YOLT::Velmora
