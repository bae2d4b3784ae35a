#pragma once

// The game's own start-up steps (EngineStartUpSteps) for a game played without a screen:
// the display stays the one the headless engine opened (no display settings) and there
// is no mouse pointer to draw, nor bars beside a fitted screen. Everything else is the game's, its
// dialog flow too: the front screen opens, and the flow's coroutine serves the buttons' commands
// and the dialogs as it does for a player.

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
    void SetSideBarPicture(const TString& /*picture*/) override {}
    void RegisterGameTypes() override { mGame.RegisterGameTypes(); }
    void PrepareHeroinePicture() override { mGame.PrepareHeroinePicture(); }
    bool RunMainScript(const TString& file) override { return mGame.RunMainScript(file); }
    void CreateGame() override { mGame.CreateGame(); }

private:
    Core::EngineStartUpSteps mGame;
};

} // namespace YOLT::Velmora
