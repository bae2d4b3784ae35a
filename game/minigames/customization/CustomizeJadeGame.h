#pragma once

// The dressing screen: the heroine (CustomizableJade) stands beside up to four palettes
// (DressItemPalette), one per dress item; a choice on a palette recolours that item on
// her at once. "Save" writes the choices into the player's progress record and, two
// updates later, has the game compose the heroine's picture used everywhere else again
// from the record; "Close" ends the activity. It has no score, no countdown and no
// results.
//
// Start runs the activity's scripts (which build the heroine and the palettes through
// the Lua creators), plays "audio/music/music_custom.ogg", shows the fade background
// behind the screen, builds the buttons from "scripts/windows/customizebuttons.lua"
// under the top modal window (its "TutorialButtonWindow" holds the save message
// "saveTextBox", "saveText", "saveTextShade", hidden until a save, and the buttons
// "customApply", "customClose", "menu_open"), clears the record's new-customization flag
// and fits the buttons to the screen. Missing windows are skipped.
//
// Lua (published in the window script, bound to the activity's lifeline):
//   Save(close)   stores the choices (see above); with close true the activity closes
//                 once the picture was composed again
//   Close()       finished; the button window is removed (deleted later)
//
// The pointer over a palette shows the glow of that palette's item on the heroine;
// clicks are always taken. Choices not saved are lost when the activity ends, which
// takes its music off the music stack. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/data/GameUserData.h"
#include "game/core/script/Identified.h"
#include "game/minigames/customization/CustomizeWorld.h"

#include <array>
#include <cstdint>
#include <memory>

class TAnimatedTexture;

namespace YOLT::CustomizationMinigame {

class CustomizableJade;
class DressItemPalette;

class CustomizeJadeGame : public Core::Identified<Core::BaseActivity, "CustomizeJadeGame">,
                          public CustomizeWorld
{
public:
    // The picture, what the room does without it.
    static constexpr const char* kMissingPictureLog =
        "ERROR: dressing room: picture %s is missing; %s";
    static constexpr const char* kFactoryName = "CustomizeJadeGame";
    static constexpr const char* kUserDataKey = "userdata";
    static constexpr const char* kMusic = "audio/music/music_custom.ogg";
    static constexpr const char* kBackground = "common/screens/fadebackground.jpg";
    static constexpr const char* kScreenPicture = "level/customization/background.jpg";
    static constexpr const char* kButtonScript = "scripts/windows/customizebuttons.lua";
    static constexpr const char* kButtonWindow = "TutorialButtonWindow";
    static constexpr const char* kSaveTextBox = "saveTextBox";
    static constexpr const char* kSaveText = "saveText";
    static constexpr const char* kSaveTextShade = "saveTextShade";
    static constexpr const char* kApplyButton = "customApply";
    static constexpr const char* kCloseButton = "customClose";
    static constexpr const char* kMenuButton = "menu_open";
    static constexpr int kPaletteCount = 4;
    // The picture is composed again on the third update after a save.
    static constexpr int32_t kSaveDelay = 2;
    // No item has this id: every glow on the heroine goes out.
    static constexpr int32_t kNoItem = 1000;
    // The heroine's picture kept for the player (first written at start-up from her plain
    // portrait): after a save, the first frame of her composed animation in her new look.
    static constexpr const char* kPlayerPicture = "user:jade.png";
    static constexpr const char* kPlayerPictureNotSavedLog =
        "customization: the heroine's new look could not be saved as user:jade.png";
    // The glow around a dress item on the heroine.
    static constexpr uint8_t kItemGlowRadius = 4;
    static constexpr float kItemGlowStrength = 4.0f;

    CustomizeJadeGame();
    ~CustomizeJadeGame() override;

    static std::unique_ptr<Core::BaseActivity> Create();
    // The CustomizeJadeGame that runs now, or null.
    static CustomizeJadeGame* GetCurrent();
    // The Lua creators.
    static void CreateHeroine(TLuaTable* table);
    static void CreatePalette(TLuaTable* table);

    bool Start() override;
    void Update() override;
    void End() override;
    void ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                        int32_t subLevel) override;
    bool IsFinished() override { return mFinished; }
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    void OnDisplayChanged() override;
    // The dressing screen has no title.
    TString GetTitleKey() const { return TString(); }

    // Keeps heroine as the figure and adds it to the main layer.
    void SetHeroine(std::unique_ptr<CustomizableJade> heroine);
    // Keeps palette as the next of the four (a fifth is only added to the main layer).
    void AddPalette(std::unique_ptr<DressItemPalette> palette);
    // The Lua "Save" and "Close".
    void Save(bool close);
    void Close();
    // Refits the buttons to the screen.
    void FitButtons();

    CustomizableJade* GetHeroine() const { return mHeroine; }
    DressItemPalette* GetPalette(int index) const;
    int GetPaletteCount() const { return mPaletteCount; }
    bool IsSaving() const { return mSaving; }
    bool IsClosingAfterSave() const { return mCloseAfterSave; }
    int32_t GetSaveCountdown() const { return mSaveCountdown; }
    TWindow* GetButtonWindow() const { return mButtonWindow.Get(); }

    // ---- CustomizeWorld ----
    Core::EntityHost& GetActivity() override { return *this; }
    std::shared_ptr<TTexture> GetItemGlow(const std::shared_ptr<TTexture>& source) override;
    void ApplyItemTexture(int32_t itemId, const std::shared_ptr<TTexture>& texture) override;

private:
    void ShowSaveMessage(bool visible);
    void ComposeHeroinePicture();
    static void SavePlayerPicture(TAnimatedTexture& model);

    CustomizableJade* mHeroine = nullptr;
    std::array<DressItemPalette*, kPaletteCount> mPalettes{};
    bool mFinished = false;
    int mPaletteCount = 0;
    TWindowRef mButtonWindow;
    bool mSaving = false;
    bool mCloseAfterSave = false;
    int32_t mSaveCountdown = 0;
    TString mBackgroundName = kBackground;
};

} // namespace YOLT::CustomizationMinigame
