/*
 * Runs the dressing room. Script creators build the heroine and palettes into the current
 * activity, which keeps plain pointers to them while BaseActivity owns them. Start sets the music
 * and background, then runs the button script and keeps its window through a weak reference. Mouse
 * moves light the glow of the item whose palette is under the pointer. Save stores each palette's
 * choice and the record, then shows the save message. Update counts frames down and then composes
 * the player's picture, closing afterwards when asked. Close removes the button window and marks
 * the activity finished.
 */
#include "game/minigames/customization/CustomizeJadeGame.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/sound/TSound.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/display/ScreenFit.h"
#include "game/core/display/WindowPlacement.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltBitmap.h"
#include "game/core/widgets/YoltText.h"
#include "game/minigames/customization/CustomizableJade.h"
#include "game/minigames/customization/DressItemPalette.h"

namespace YOLT::CustomizationMinigame {

CustomizeJadeGame::CustomizeJadeGame()
{
    // Save and Close become Lua calls on the window script state, bound to this activity's
    // lifeline.
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, GetLifeline())
        .Add<&CustomizeJadeGame::Save>("Save")
        .Add<&CustomizeJadeGame::Close>("Close");
}

CustomizeJadeGame::~CustomizeJadeGame() = default;

std::unique_ptr<Core::BaseActivity> CustomizeJadeGame::Create()
{
    return std::make_unique<CustomizeJadeGame>();
}

CustomizeJadeGame* CustomizeJadeGame::GetCurrent()
{
    // The answer is null when there is no game, no activity manager, or the current activity is of
    // another kind; the creators then build nothing.
    Core::BaseGame* game = Core::BaseGame::Instance();
    Core::ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    return manager != nullptr ? Core::KindCast<CustomizeJadeGame>(manager->GetCurrentActivity())
                              : nullptr;
}

void CustomizeJadeGame::CreateHeroine(TLuaTable* table)
{
    CustomizeJadeGame* activity = GetCurrent();
    if (activity == nullptr)
        return;
    auto heroine = std::make_unique<CustomizableJade>(*activity);
    if (table != nullptr)
        heroine->LoadFromTable(*table);
    activity->SetHeroine(std::move(heroine));
}

void CustomizeJadeGame::CreatePalette(TLuaTable* table)
{
    CustomizeJadeGame* activity = GetCurrent();
    if (activity == nullptr)
        return;
    auto palette = std::make_unique<DressItemPalette>(*activity);
    if (table != nullptr)
        palette->LoadFromTable(*table);
    activity->AddPalette(std::move(palette));
}

void CustomizeJadeGame::SetHeroine(std::unique_ptr<CustomizableJade> heroine)
{
    // The pointer is taken before the move empties heroine; a later CustomizableJade replaces it,
    // while the earlier one stays among the entities.
    mHeroine = heroine.get();
    BaseActivity::AddEntity(std::move(heroine));
}

void CustomizeJadeGame::AddPalette(std::unique_ptr<DressItemPalette> palette)
{
    // Palettes beyond kPaletteCount are still added as entities but get no slot, so hovering and
    // saving ignore them.
    if (mPaletteCount < kPaletteCount)
        mPalettes[static_cast<size_t>(mPaletteCount++)] = palette.get();
    BaseActivity::AddEntity(std::move(palette));
}

DressItemPalette* CustomizeJadeGame::GetPalette(int index) const
{
    return index >= 0 && index < kPaletteCount ? mPalettes[static_cast<size_t>(index)] : nullptr;
}

// ---- the activity ----

void CustomizeJadeGame::ReadProperties(TLuaTable& activityTable, TLuaTable* subLevelTable,
                                       int32_t subLevel)
{
    BaseActivity::ReadProperties(activityTable, subLevelTable, subLevel);
    // Overwrites whatever name the base read set, so the window background is always kBackground.
    mBackgroundName = kBackground;
    std::shared_ptr<TTexture> room = TTexture::Get(kScreenPicture);
    if (!room)
        TraceLog(kMissingPictureLog, kScreenPicture, "the room shows no shelves");
    GetBackgroundLayer().GetSprite()->SetTexture(std::move(room));
}

bool CustomizeJadeGame::Start()
{
    BaseActivity::Start();
    if (Core::BaseGame* game = Core::BaseGame::Instance())
        game->GetMusic().SetSound(kMusic);
    if (std::shared_ptr<TTexture> background = GetTexture(mBackgroundName))
        Core::SetBackgroundBitmap(background);
    else
        TraceLog(kMissingPictureLog, mBackgroundName.CStr(), "the window keeps its picture");
    TModalWindow* top = Core::GetTopModalWindow();
    if (TWindowManager* windows = GetWindowManager(); windows != nullptr && top != nullptr) {
        // The script runs on the top modal window and is expected to create kButtonWindow there. A
        // TWindowRef keeps it, so its deletion leaves the reference empty.
        windows->RunScriptFile(top, kButtonScript);
        mButtonWindow = TWindowRef(top->FindChild(kButtonWindow));
    }
    if (mButtonWindow.Get() == nullptr)
        TraceLog("ERROR: dressing room: %s makes no \"%s\"; only the menu leaves the room",
                 kButtonScript, kButtonWindow);
    if (mHeroine == nullptr)
        TraceLog("ERROR: dressing room: %s: no CustomizableJade; the palettes dress nobody",
                 kDressingScripts);
    // Entering the room clears the record's new-customization flag.
    GetRecord().SetNewCustomization(false);
    ShowSaveMessage(false);
    FitButtons();
    return true;
}

void CustomizeJadeGame::Update()
{
    BaseActivity::Update();
    // The countdown is tested before it drops, and not at all while no save waits. With kSaveDelay
    // of 2, Update tests 2, then 1, then 0, so the picture is composed on the third Update after
    // Save and the counter ends at -1.
    if (!mSaving || mSaveCountdown-- != 0)
        return;
    mSaving = false;
    ComposeHeroinePicture();
    // Closing comes after composing, so the picture is written before the buttons go.
    if (mCloseAfterSave)
        Close();
}

void CustomizeJadeGame::End()
{
    BaseActivity::End();
    if (Core::BaseGame* game = Core::BaseGame::Instance())
        game->GetMusic().PopSound();
}

void CustomizeJadeGame::OnDisplayChanged()
{
    BaseActivity::OnDisplayChanged();
    FitButtons();
}

void CustomizeJadeGame::FitButtons()
{
    // The apply and close buttons get both their text and their button refitted; the menu button
    // gets only the button fit.
    for (const char* name : {kApplyButton, kCloseButton}) {
        Core::RefitTextWindowToScreen(name);
        Core::FitButtonWindowToScreen(name);
    }
    Core::FitButtonWindowToScreen(kMenuButton);
}

// ---- input ----

bool CustomizeJadeGame::OnMouseDown(const TPoint& point)
{
    BaseActivity::OnMouseDown(point);
    // Presses count as handled whatever the base does.
    return true;
}

bool CustomizeJadeGame::OnMouseMove(const TPoint& point)
{
    BaseActivity::OnMouseMove(point);
    if (mHeroine == nullptr)
        return false;
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    for (DressItemPalette* palette : mPalettes) {
        if (palette == nullptr)
            continue;
        TRect box;
        // Bounds are measured through the palette's parent world matrix.
        palette->GetSprite()->GetBounds(box, palette->GetParentWorldMatrix());
        // The box is half open, so a pointer exactly on the right or bottom edge misses. The first
        // palette hit wins and lights its item.
        if (box.left <= x && x < box.right && box.top <= y && y < box.bottom) {
            mHeroine->HighlightItem(palette->GetItemId());
            return true;
        }
    }
    // Off every palette, the no-item id hides all glows.
    mHeroine->HighlightItem(kNoItem);
    return false;
}

// ---- saving and closing ----

void CustomizeJadeGame::Save(bool close)
{
    for (DressItemPalette* palette : mPalettes)
        if (palette != nullptr)
            palette->StoreChoice();
    GetRecord().Save();
    ShowSaveMessage(true);
    mSaving = true;
    // Arms Update's countdown; a second Save before it expires restarts the delay and replaces the
    // close flag.
    mSaveCountdown = kSaveDelay;
    mCloseAfterSave = close;
}

void CustomizeJadeGame::Close()
{
    // A Close while a save is pending cancels the picture composition and the later close.
    mSaving = false;
    mCloseAfterSave = false;
    mFinished = true;
    TWindow* window = mButtonWindow.Get();
    // The reference is cleared first, so a later ShowSaveMessage or Close finds no window.
    mButtonWindow.Reset();
    if (window == nullptr || window->GetParent() == nullptr)
        return;
    // The window is detached and deleted later through the manager; without a manager, removed
    // destroys it when it leaves scope.
    std::unique_ptr<TWindow> removed = window->GetParent()->RemoveChild(window);
    if (TWindowManager* windows = GetWindowManager(); windows != nullptr && removed != nullptr)
        windows->ScheduleDelete(std::move(removed));
}

void CustomizeJadeGame::ShowSaveMessage(bool visible)
{
    TWindow* buttons = mButtonWindow.Get();
    if (buttons == nullptr)
        return;
    Core::SetWindowVisible(buttons->FindChild<Core::YoltBitmap>(kSaveTextBox), visible);
    Core::SetWindowVisible(buttons->FindChild<Core::YoltText>(kSaveText), visible);
    Core::SetWindowVisible(buttons->FindChild<Core::YoltText>(kSaveTextShade), visible);
}

void CustomizeJadeGame::ComposeHeroinePicture()
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    if (game == nullptr)
        return;
    // Released and then rebuilt, so GetJadeModel answers a model made after the save.
    game->ReleaseJadeModel();
    game->BuildJadeModel();
    if (std::shared_ptr<TAnimatedTexture> model = game->GetJadeModel())
        SavePlayerPicture(*model);
}

void CustomizeJadeGame::SavePlayerPicture(TAnimatedTexture& model)
{
    // Uses frame 0, or the whole texture when the model has no frames; a frame of (0, 0, 256, 512)
    // gives a 256 by 512 picture.
    TRect frame = model.GetFrameCount() > 0 ? model.GetFrameRect(0)
                                            : TRect(0, 0, model.GetWidth(), model.GetHeight());
    std::shared_ptr<TTexture> picture =
        TTexture::Create(frame.right - frame.left, frame.bottom - frame.top, true);
    // A failure at any step (creating, copying or saving) leads to the same log line.
    if (picture == nullptr || !model.CopyTo(0, 0, &frame, *picture) ||
        !picture->Save(kPlayerPicture, 1.0f))
        TraceLog("%s", kPlayerPictureNotSavedLog);
}

// ---- CustomizeWorld ----

std::shared_ptr<TTexture> CustomizeJadeGame::GetItemGlow(const std::shared_ptr<TTexture>& source)
{
    // A white glow with the item glow radius and strength.
    return GetGlowTexture(source, kItemGlowRadius, TColor(1.0f, 1.0f, 1.0f, 1.0f),
                          kItemGlowStrength, 1);
}

void CustomizeJadeGame::ApplyItemTexture(int32_t itemId, const std::shared_ptr<TTexture>& texture)
{
    // Without a heroine, a palette's pick changes nothing on screen.
    if (mHeroine != nullptr)
        mHeroine->SetItemTexture(itemId, texture);
}

} // namespace YOLT::CustomizationMinigame
