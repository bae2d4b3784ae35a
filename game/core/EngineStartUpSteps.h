#pragma once

// The start-up's steps on the running engine: the platform facade, the renderer, the
// window manager and its script, the display settings and the game object.

#include "game/core/StartUpSteps.h"

class TPlatform;

namespace YOLT::Core {

class EngineStartUpSteps final : public StartUpSteps
{
public:
    // Logged when the heroine's picture cannot be saved (the start-up goes on; the copy
    // is tried again at the next start).
    static constexpr const char* kHeroineNotSavedLog =
        "start-up: the heroine's picture could not be saved as user:jade.png";

    explicit EngineStartUpSteps(TPlatform& platform) : mPlatform(platform) {}

    void SetRendererOption(const TString& key, const TString& value) override;
    void SetWindowTitle() override;
    void LoadDisplaySettings(const TString& file) override;
    void SetCursor(const TString& picture) override;
    void SetSideBarPicture(const TString& picture) override;
    void RegisterGameTypes() override;
    void PrepareHeroinePicture() override;
    bool RunMainScript(const TString& file) override;
    void CreateGame() override;

private:
    TPlatform& mPlatform;
};

} // namespace YOLT::Core
