#pragma once

// What the game's start-up does, step by step, in the order RunStartUp takes them
// (GameStartup.h). The engine's own implementation is EngineStartUpSteps; tests record
// the order with a fake.

#include "engine/foundation/core/TString.h"

namespace YOLT::Core {

class StartUpSteps
{
public:
    virtual ~StartUpSteps() = default;

    virtual void SetRendererOption(const TString& key, const TString& value) = 0;
    // The main window's title: the string "windowtitle".
    virtual void SetWindowTitle() = 0;
    // The display settings from file, and the display opened with them.
    virtual void LoadDisplaySettings(const TString& file) = 0;
    // The picture becomes the mouse pointer (magenta is transparent).
    virtual void SetCursor(const TString& picture) = 0;
    // The picture shown on the bars beside the fitted screen on a wider desktop (the left
    // bar stretched, the right one mirrored); without it the bars stay black.
    virtual void SetSideBarPicture(const TString& picture) = 0;
    // Window classes, entity constructors and every other registry of the game.
    virtual void RegisterGameTypes() = 0;
    // Saves the heroine's picture as "user:jade.png" when that file does not exist.
    virtual void PrepareHeroinePicture() = 0;
    // Runs the dialog flow's script; false, logged, when it gave no dialog flow.
    virtual bool RunMainScript(const TString& file) = 0;
    // Makes the game object.
    virtual void CreateGame() = 0;
};

} // namespace YOLT::Core
