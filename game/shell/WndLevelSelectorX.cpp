/*
 * Builds the scrolling level map as a sprite tree under mRoot, drawn after the window's own
 * children. The tree holds background pages cut from one wide texture as they come into view,
 * country pictures greyed while locked, and a star marker over the current sublevel button. The
 * progress record decides the sublevel buttons' badges, enabling and actions, and which side-bar
 * minigame buttons show. Update turns the marker by the steps mPace reports and moves the scroll,
 * and SetScroll keeps the button container and mRoot at the same offset. A refresh task rebuilds
 * the generated textures after a display restore.
 */
#include "game/shell/WndLevelSelectorX.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"
#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TRect.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TDraw2dScope.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/platform/TKeyCode.h"
#include "engine/script/TLuaTable.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/display/WindowPlacement.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/RefreshTask.h"
#include "game/core/graphics/RefreshTaskRegistration.h"
#include "game/core/graphics/TextureManager.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndTransition.h"
#include "game/shell/SublevelAction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace YOLT::Core {

namespace {

// Radians per degree, turning the marker's whole-degree angles into radians.
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr int kDegreesPerTurn = 360;
constexpr float kStarScale = 1.2f;
// Pixels from a button's centre to the star holder on both axes; divided by kHolderScale, it also
// sets how far the glow is pulled back.
constexpr int kStarOffset = 25;
constexpr int kGlowRadius = 8;
constexpr float kGlowStrength = 3.2f;
constexpr int kGlowPasses = 1;
constexpr int kStarLayer = 1000;
constexpr int kCountryLayer = 10;
constexpr float kHolderScale = 1.25f;

const TColor kGlowColour(0.8f, 0.4f, 0.0f, 1.0f);

// For level 2, sublevel 4 this gives "btn_2_4", the name of both the child window and its entry in
// the "pos" table.
TString ButtonName(int level, int sublevel)
{
    return TString::Printf("btn_%i_%i", level, sublevel);
}

// A table entry's "x" and "y", truncated; false without an entry of that name.
bool ReadPlace(TLuaTable* table, const char* name, int& x, int& y)
{
    if (table == nullptr)
        return false;
    std::unique_ptr<TLuaTable> place = table->GetTable(name);
    if (!place)
        return false;
    // A missing x or y reads as 0, so an entry with only x places the button at y 0.
    x = static_cast<int>(place->GetNumber("x", 0.0));
    y = static_cast<int>(place->GetNumber("y", 0.0));
    return true;
}

// A new texture holding source's pixels; null when source cannot be copied.
std::shared_ptr<TTexture> CopyOf(const std::shared_ptr<TTexture>& source)
{
    if (!source || source->GetWidth() <= 0 || source->GetHeight() <= 0)
        return nullptr;
    std::shared_ptr<TTexture> copy =
        TTexture::Create(source->GetWidth(), source->GetHeight(), true);
    // A failed copy drops the new texture rather than returning one the copy did not fill.
    if (!copy || !source->CopyTo(0, 0, nullptr, *copy))
        return nullptr;
    return copy;
}

// Runs matrix over the whole of texture through the texture manager; a null texture is passed
// over, so callers may hand it CopyOf's result unchecked.
void ApplyMatrix(const std::shared_ptr<TTexture>& texture, const ColorMatrix& matrix)
{
    if (texture)
        Texture::TextureManager::Instance().ApplyColorMatrix(
            texture, TRect(0, 0, texture->GetWidth(), texture->GetHeight()), matrix);
}

} // namespace

GameUserData* WndLevelSelectorX::Record()
{
    BaseGame* game = BaseGame::Instance();
    return game != nullptr ? &game->GetUserData() : nullptr;
}

ActivityManager* WndLevelSelectorX::Activities()
{
    BaseGame* game = BaseGame::Instance();
    return game != nullptr ? game->GetActivityManager() : nullptr;
}

WndLevelSelectorX::WndLevelSelectorX()
{
    // The Lua name LaunchMiniGame is bound to the private LaunchMiniGameFromScript.
    ScriptPublisher(WindowScript::GetState(), *this, mLifeline)
        .Add<&WndLevelSelectorX::ScrollForward>("ScrollForward")
        .Add<&WndLevelSelectorX::ScrollBack>("ScrollBack")
        .Add<&WndLevelSelectorX::StopScroll>("StopScroll")
        .Add<&WndLevelSelectorX::LaunchMiniGameFromScript>("LaunchMiniGame");
    // The task captures this, which is why the destructor drops the registration first.
    mRefreshTask = std::make_unique<RefreshTaskRegistration>(
        std::make_unique<RefreshTask>([this] { RebuildTextures(); }));

    mStar = TSprite::Create(0, TTexture::Get(kStar, 0));
    // The star holder draws additively: the tinted star lays a faint green light over the
    // newest playable day's badge, and the pulsing glow beside it catches the eye.
    mStar->SetTint(TColor(0.0f, 0.3f, 0.1f, 0.0f));
    // TurnMarker sets this scale again on every update, together with the rotation.
    TMat3 starMatrix;
    starMatrix.ScaleUniform(kStarScale);
    mStar->SetMatrix(starMatrix);
    mStarHolder = TSprite::Create(kStarLayer);
    // The disabled badge is copied now, so PostChildrenInit can tint it with the style's matrix
    // and MakeGlow can build the glow from it.
    MakeDisabledBadge();
}

WndLevelSelectorX::~WndLevelSelectorX()
{
    // The task is taken out of the restore list before anything it would rebuild goes.
    mRefreshTask.reset();
}

// ---- building ----

void WndLevelSelectorX::Init(const TWindowStyle& style)
{
    TWindow::Init(style);
    if (BaseGame* game = BaseGame::Instance())
        game->GetMusic().SetSound(style.GetString("bgm", TString()));
    // mPace sets this window's update period from the start.
    mPace.Apply(*this);
    mBackground = TTexture::Get(kBackground, 0);
    if (!mBackground)
        TraceLog("shell: level selector: no background %s; the map is one screen wide",
                 kBackground);
}

void WndLevelSelectorX::PostChildrenInit(const TWindowStyle& style)
{
    // mRoot is made before anything below adds sprites to it; AddCountryImage relies on it without
    // a check.
    mRoot = TSprite::Create(0);
    TWindow::PostChildrenInit(style);
    // Without the table, mDisabledMatrix keeps its default-constructed value.
    if (std::unique_ptr<TLuaTable> matrix = style.GetTable("sublevelDisabledMatrix"))
        mDisabledMatrix.LoadFromTable(matrix.get());
    // The badge copy is tinted before SetupSublevelButtons hands it to the buttons.
    ApplyMatrix(mDisabledBadge, mDisabledMatrix);
    if (std::unique_ptr<TLuaTable> positions = style.GetTable("pos"))
        SetupSublevelButtons(*positions);
    // Only page 0 is made here; SetScroll makes the others as they come into view.
    MakeBackgroundPage(0);
    SetSize(kViewWidth, kViewHeight);
    // The container is as wide as the map, since the buttons stand in map coordinates and the
    // scroll moves the container.
    if (TWindow* container = ButtonContainer())
        container->SetSize(GetBackgroundWidth(), kViewHeight);

    // mGlow is still null here, so MakeGlow creates the sprite; later calls from RebuildTextures
    // only swap its texture.
    MakeGlow();
    mStarHolder->AddChild(mGlow);
    mStarHolder->AddChild(mStar);
    mStarHolder->SetBlendMode(kBlendAdditiveAlpha);
    TMat3 holderMatrix;
    holderMatrix.ScaleUniform(kHolderScale);
    mStarHolder->SetMatrix(holderMatrix);
    mRoot->AddChild(mStarHolder);

    std::unique_ptr<TLuaTable> countries = style.GetTable("posImg");
    LoadCountryImages(countries.get());
    RefreshMiniGameBar();
    if (TModalWindow* modal = GetModalParent())
        modal->SetFocusChild(this);
    // The story override is set after SetupSublevelButtons, so it replaces the ordinary
    // SublevelAction of that level's first button.
    SetUpNewLevelStory();
    ShadeLockedCountries();
    // Seen progress is updated only after SetUpNewLevelStory has read GetNewLevel, and the record
    // is then saved.
    if (GameUserData* record = Record()) {
        record->UpdateSeenProgress();
        record->Save();
    }
    FocusCurrentSublevel();
    // Starting mPreviousUpdate at the modal clock's present time makes the first Update count only
    // the time since init.
    if (TModalWindow* modal = GetModalParent())
        mPreviousUpdate = static_cast<uint32_t>(modal->GetClock().GetTime());
}

void WndLevelSelectorX::MakeDisabledBadge()
{
    mOpenBadge = TTexture::Get(kOpenBadge, 0);
    // mOpenBadge is kept for the buttons, and the disabled badge is a separate copy, so tinting it
    // leaves the open badge's texture as it was.
    mDisabledBadge = CopyOf(mOpenBadge);
}

void WndLevelSelectorX::MakeGlow()
{
    BaseGame* game = BaseGame::Instance();
    // No game or no disabled badge gives a null glow texture; the sprite is still made with it.
    std::shared_ptr<TTexture> glow =
        game != nullptr && mDisabledBadge
            ? game->GetGlowTexture(mDisabledBadge, kGlowRadius, kGlowColour, kGlowStrength,
                                   kGlowPasses)
            : nullptr;
    if (!mGlow) {
        mGlow = TSprite::Create(1, glow);
        // The holder stands at the button's lower right corner, where the star turns; the
        // glow goes round the whole button (the holder's scale applies to the offset).
        const float back = -static_cast<float>(kStarOffset) / kHolderScale;
        // With kStarOffset 25 and kHolderScale 1.25, back is -20, which the holder's scale turns
        // back into 25 pixels.
        mGlow->SetPosition(TVec2(back, back));
    } else
        mGlow->SetTexture(glow);
}

TWindow* WndLevelSelectorX::ButtonContainer()
{
    return FindChild("buttonContainer", -1);
}

YoltButton* WndLevelSelectorX::FindButton(const TString& name)
{
    return KindCast<YoltButton>(FindChild(name, -1));
}

void WndLevelSelectorX::SetupSublevelButtons(TLuaTable& positions)
{
    // Without a record every button counts as locked.
    const GameUserData* record = Record();
    // A local copy, so badge can point at either it or expert.
    const std::shared_ptr<TTexture> open = mOpenBadge;
    const std::shared_ptr<TTexture> expert = TTexture::Get(kExpertBadge, 0);
    // mCurrentButton ends as the last playable button in level-then-sublevel order, and that is
    // the button the star marks.
    mCurrentButton = nullptr;
    for (int level = 0; level < GameUserData::kLevelCount; ++level) {
        for (int sublevel = 0; sublevel < GameUserData::kSublevelCount; ++sublevel) {
            const TString name = ButtonName(level, sublevel);
            YoltButton* button = FindButton(name);
            if (button == nullptr)
                continue;
            const int state = record != nullptr ? record->GetSublevelState(level, sublevel)
                                                : GameUserData::kLocked;
            // Any state other than kPassed or kPassedExpert, or a badge that failed to load,
            // leaves the textures the script gave for the looks kUp through kDown.
            const std::shared_ptr<TTexture>* badge = nullptr;
            if (state == GameUserData::kPassed)
                badge = &open;
            else if (state == GameUserData::kPassedExpert)
                badge = &expert;
            if (badge != nullptr && *badge) {
                for (int look = YoltButton::kUp; look <= YoltButton::kDown; ++look)
                    button->SetStateTexture(look, *badge);
            }
            // Every found button gets the disabled badge for its kDisabled look, whatever its
            // state.
            button->SetStateTexture(YoltButton::kDisabled, mDisabledBadge);
            button->SetAction(std::make_unique<SublevelAction>(this, level, sublevel),
                              YoltButton::kReleaseCommand);
            int x = 0;
            int y = 0;
            // A button without an entry in "pos" keeps the place the script gave it.
            if (ReadPlace(&positions, name.CStr(), x, y))
                button->MoveTo(x, y);
            // Any state above kLocked counts as playable.
            const bool playable = state > GameUserData::kLocked;
            button->SetEnabled(playable);
            if (playable)
                mCurrentButton = button;
        }
    }
}

// ---- the map ----

int WndLevelSelectorX::GetBackgroundWidth() const
{
    // Without a background the map is one screen wide, so the scroll stays at 0.
    if (!mBackground || mBackground->GetWidth() <= 0)
        return kViewWidth;
    // A background narrower than the view still counts as kViewWidth, so SetScroll's minimum never
    // rises above 0.
    return std::max(mBackground->GetWidth(), kViewWidth);
}

void WndLevelSelectorX::MakeBackgroundPage(int page)
{
    // A negative index, a page already in mPages, or a missing root or background makes nothing,
    // so SetScroll may ask for the same pages on every call.
    if (!mBackground || !mRoot || page < 0 || mPages.count(page) != 0)
        return;
    const int width = mBackground->GetWidth();
    // The count rounds up: a 2500-pixel background gives 3 pages, and the last one (page 2) starts
    // at x 2048 and is 452 pixels wide.
    const int pageCount = (width + kPageWidth - 1) / kPageWidth;
    if (page >= pageCount)
        return;
    const int left = kPageWidth * page;
    const int pageWidth = std::min(width - left, kPageWidth);
    std::shared_ptr<TTexture> texture = TTexture::Create(pageWidth, kViewHeight, false);
    if (!texture)
        return;
    // Only rows 0 to kViewHeight are copied, whatever the background's height.
    const TRect source(left, 0, left + pageWidth, kViewHeight);
    mBackground->CopyTo(0, 0, &source, *texture);
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, texture);
    sprite->SetFlags(DrawState::kUseOrigin);
    // Each page sits at its left edge in map coordinates; mRoot's position carries the scroll.
    sprite->SetPosition(TVec2(static_cast<float>(left), 0.0f));
    mRoot->AddChild(sprite);
    // The texture is kept beside the sprite, so GetPageWidths can read it and RebuildTextures can
    // drop both.
    mPages[page] = Page{sprite, texture};
}

std::map<int, int> WndLevelSelectorX::GetPageWidths() const
{
    std::map<int, int> widths;
    for (const auto& [index, page] : mPages)
        widths[index] = page.texture ? page.texture->GetWidth() : 0;
    return widths;
}

void WndLevelSelectorX::SetScroll(int x)
{
    // minimum is the rightmost scroll: with a 2500-pixel map it is 800 - 2500 = -1700.
    const int minimum = kViewWidth - GetBackgroundWidth();
    // Reaching either end also stops a running scroll by clearing mDirection.
    if (x <= minimum) {
        mScroll = minimum;
        mDirection = 0;
    } else if (x >= 0) {
        mScroll = 0;
        mDirection = 0;
    } else {
        mScroll = x;
    }
    // btnNext shows while more map lies to the right and btnBack while the left end is not
    // reached.
    SetWindowVisible(FindButton("btnNext"), mScroll > minimum);
    SetWindowVisible(FindButton("btnBack"), mScroll < 0);
    // These are the pages under the view's left and right edges: at scroll -1700 they are 1700 /
    // 1024 = 1 and 2500 / 1024 = 2. An index past the last page is turned away by
    // MakeBackgroundPage.
    MakeBackgroundPage(-mScroll / kPageWidth);
    MakeBackgroundPage((kViewWidth - mScroll) / kPageWidth);
    // The buttons and the sprite tree both move by mScroll, so they stay aligned.
    if (TWindow* container = ButtonContainer())
        container->MoveTo(mScroll, 0);
    if (mRoot)
        mRoot->SetPosition(TVec2(static_cast<float>(mScroll), 0.0f));
}

void WndLevelSelectorX::LoadCountryImages(TLuaTable* positions)
{
    for (int country = 0; country < GameUserData::kLevelCount; ++country)
        AddCountryImage(country, positions);
}

void WndLevelSelectorX::AddCountryImage(int country, TLuaTable* positions)
{
    // Country 2, for example, gives "common/screens/level_select/level_japan".
    const TString name = TString(kFolder) + kCountryNames[country];
    std::shared_ptr<TTexture> texture = TTexture::Get(name, 0);
    if (!texture) {
        TraceLog("shell: level selector: no picture %s; that country is left off the map",
                 name.CStr());
        return;
    }
    std::shared_ptr<TSprite> sprite = TSprite::Create(country + kCountryLayer, texture);
    int x = 0;
    int y = 0;
    // Places are taken as 16-bit unsigned values, matching the 0 to 65535 range the script gives.
    if (ReadPlace(positions, kCountryNames[country], x, y))
        sprite->SetPosition(TVec2(static_cast<float>(static_cast<uint16_t>(x)),
                                  static_cast<float>(static_cast<uint16_t>(y))));
    // The texture name is kept so that ShadeLockedCountries can fetch the original picture again.
    mCountries[country] = Country{sprite, texture, name};
    mRoot->AddChild(sprite);
}

TSprite* WndLevelSelectorX::GetCountrySprite(int country) const
{
    const auto found = mCountries.find(country);
    return found != mCountries.end() ? found->second.sprite.get() : nullptr;
}

void WndLevelSelectorX::ShadeLockedCountries()
{
    ColorMatrix grey;
    // Saturation 0 makes the copy grey.
    grey.AdjustSaturation(0.0f);
    const GameUserData* record = Record();
    for (auto& [country, entry] : mCountries) {
        bool unlocked = false;
        // A country is unlocked as soon as any one of its sublevels is playable; without a record
        // the loop never runs, so every country is greyed.
        for (int sublevel = 0; sublevel < GameUserData::kSublevelCount && record != nullptr;
             ++sublevel)
            unlocked = unlocked || record->IsSublevelPlayable(country, sublevel);
        // The picture is fetched again by name each time, so a country unlocked since an earlier
        // greying gets its original texture back.
        std::shared_ptr<TTexture> texture = TTexture::Get(entry.textureName, 0);
        if (!texture)
            continue;
        if (unlocked) {
            entry.sprite->SetTexture(texture);
            continue;
        }
        // Greying works on a copy, so the shared picture from TTexture::Get keeps its colour; if
        // the copy fails, the sprite keeps its present texture.
        std::shared_ptr<TTexture> greyed = CopyOf(texture);
        ApplyMatrix(greyed, grey);
        if (greyed)
            entry.sprite->SetTexture(greyed);
    }
}

void WndLevelSelectorX::FocusCurrentSublevel()
{
    if (mCurrentButton == nullptr)
        return;
    const TRect& rect = mCurrentButton->GetRect();
    const int width = mCurrentButton->GetWidth();
    const int height = mCurrentButton->GetHeight();
    // The holder goes kStarOffset below and to the right of the button's centre: a 60-pixel button
    // at left 400, top 200 puts it at (455, 255).
    mStarHolder->SetPosition(TVec2(static_cast<float>(rect.left + width / 2 + kStarOffset),
                                   static_cast<float>(rect.top + height / 2 + kStarOffset)));
    // This centres the button in the view: 800 / 2 - 60 / 2 - 400 = -30, and SetScroll clamps the
    // result at both ends.
    SetScroll(kViewWidth / 2 - width / 2 - rect.left);
    const GameUserData* record = Record();
    // The particle effect is added here only when the record reports new progress; OnMessage also
    // adds it when a locked button is pressed.
    if (record != nullptr && record->IsNewProgress())
        mCurrentButton->AttachParticleSystem(kParticle);
}

// ---- the side bar ----

void WndLevelSelectorX::RunReminder(const char* script)
{
    TWindowManager* windows = GetWindowManager();
    // Reminders run as scripts on the top modal window, not on the selector.
    if (windows != nullptr)
        windows->RunScriptFile(windows->GetTopModal(), script);
}

void WndLevelSelectorX::RefreshMiniGameBar()
{
    const ActivityManager* activities = Activities();
    const GameUserData* record = Record();
    // barEdge stays 0 when no minigame is unlocked, which moves the bar until its right edge
    // stands at 0.
    int barEdge = 0;
    // This flag limits the mixer reminder to at most one run per call, even when several stocks
    // are low.
    bool mixerReminded = false;
    const size_t count = activities != nullptr ? activities->GetMiniGameCount() : 0;
    for (size_t i = 0; i < count; ++i) {
        const TString name = activities->GetMiniGameName(i);
        YoltButton* button = FindButton(name);
        if (button == nullptr)
            continue;
        // Only the first minigames of the catalogue have a launched flag in the record.
        const bool unlocked = record != nullptr && i < GameUserData::kMiniGameCount &&
                              record->IsMiniGameLaunched(static_cast<MiniGame>(i));
        if (unlocked) {
            barEdge = std::max(barEdge, button->GetRect().right + kBarMargin);
            // A reminder opens with fewer than 3 incense, or for the mixer with any added
            // treatment below 5.
            if (name == "Sandalwood" && record->GetIncenseStock() < 3)
                RunReminder(kSandalwoodReminder);
            if (name == "Mixer" && !mixerReminded) {
                for (int product = 0; product < GameUserData::kTreatmentCount; ++product) {
                    if (record->IsTreatmentStockAdded(product) &&
                        record->GetTreatmentStock(product) < 5) {
                        RunReminder(kMixerReminder);
                        mixerReminded = true;
                        break;
                    }
                }
            }
        }
        // Locked minigame buttons are disabled and hidden; names with no button in the window are
        // skipped.
        button->SetEnabled(unlocked);
        SetWindowVisible(button, unlocked);
    }
    if (record != nullptr && record->HasNewCustomization())
        RunReminder(kCustomizationReminder);
    if (TWindow* bar = FindChild("left_bar", -1)) {
        const TRect& rect = bar->GetRect();
        // The bar moves so that its right edge lands at barEdge: a bar from 0 to 200 with barEdge
        // 315 goes to left 115.
        bar->MoveTo(rect.left + barEdge - rect.right, rect.top);
    }
}

// ---- the new level's story ----

void WndLevelSelectorX::SetUpNewLevelStory()
{
    const GameUserData* record = Record();
    ActivityManager* activities = Activities();
    // A new level of 0 or below gets no story.
    if (record == nullptr || activities == nullptr || record->GetNewLevel() <= 0)
        return;
    const TString key = activities->GetLevelKey(static_cast<size_t>(record->GetNewLevel()));
    const ActivityInfo* info = key.Length() > 0 ? activities->FindActivityInfo(key) : nullptr;
    // Without a story the level's first button stays an ordinary one.
    if (info == nullptr || info->introductionStory.Length() == 0)
        return;
    // Only the level's first button, btn_L_0, gets the story's override action.
    YoltButton* button = FindButton(ButtonName(info->levelIndex, 0));
    if (button == nullptr)
        return;
    // A starting minigame the catalogue lacks is never launched: the story then leads
    // into the level's first day, as it does for a level without one.
    TString miniGame = info->startingMiniGame;
    if (miniGame.Length() > 0 && !activities->FindMiniGameIndex(miniGame)) {
        TraceLog("shell: level selector: the starting minigame %s of %s is not in the "
                 "catalogue; its story leads into the level",
                 miniGame.CStr(), key.CStr());
        miniGame = TString();
    }
    // mStoryLevel records which level the override's story belongs to.
    mStoryLevel = info->levelIndex;
    auto action = std::make_unique<LevelButtonOverrideAction>(info->introductionStory);
    action->SetTarget(this);
    action->SetMinigame(miniGame);
    button->SetAction(std::move(action), YoltButton::kReleaseCommand);
}

// ---- frames and input ----

void WndLevelSelectorX::Draw()
{
    TWindow::Draw();
    // The sprite tree is drawn after the window's children, and only when the 2D scope has begun.
    TDraw2dScope scope;
    if (scope.HasBegun() && mRoot)
        mRoot->Draw(DrawState());
}

bool WndLevelSelectorX::OnMessage(TMessage* message)
{
    // Only kLockedPressMessage is handled; it puts the particle effect on the current button.
    if (message == nullptr || message->GetType() != kLockedPressMessage)
        return false;
    if (mCurrentButton != nullptr)
        mCurrentButton->AttachParticleSystem(kParticle);
    return true;
}

bool WndLevelSelectorX::Update()
{
    TWindowManager* windows = GetWindowManager();
    // Focus is taken back on every update so that the arrow keys keep reaching OnKeyDown.
    if (windows != nullptr)
        windows->SetFocusWindow(this);
    // The selector makes way for what it launched (after a transition still running).
    if (mLaunchPending && !WndTransition::IsTransitionActive() && LaunchPending())
        return false;
    TModalWindow* modal = GetModalParent();
    const uint32_t now = modal != nullptr ? static_cast<uint32_t>(modal->GetClock().GetTime()) : 0;
    // A clock that went back (a new modal clock) counts as no time passed.
    const uint32_t elapsed = now >= mPreviousUpdate ? now - mPreviousUpdate : 0;
    mPreviousUpdate = now;
    // The steps of the time this update stands for, before the pace may change.
    const int steps = mPace.TakeBusySteps(elapsed);
    // A scroll (a held arrow key or button) keeps the busy pace while it lasts.
    mPace.Apply(*this, mDirection != 0);
    TurnMarker(steps);
    if (mRoot && mDirection != 0) {
        // At 0.625 pixels per ms, a 16 ms update moves 10 pixels and a 100 ms update moves 62
        // (62.5 truncated).
        const int step = static_cast<int>(static_cast<float>(elapsed) * kScrollPixelsPerMs);
        TWindow* container = ButtonContainer();
        // The scroll continues from the container's actual left when there is a container, and
        // from mScroll otherwise.
        const int x = container != nullptr ? container->GetLeft() : mScroll;
        // Forward lowers the offset, which moves the map to the left.
        SetScroll(mDirection > 0 ? x - step : x + step);
    }
    if (windows != nullptr)
        windows->Invalidate();
    return true;
}

void WndLevelSelectorX::TurnMarker(int steps)
{
    // Both angles are whole degrees a step, so a full turn of steps brings both back.
    mMarkerStep = (mMarkerStep + steps % kDegreesPerTurn) % kDegreesPerTurn;
    mStarAngle = static_cast<float>(mMarkerStep * kStarDegreesPerStep % kDegreesPerTurn) * kDegree;
    mGlowPhase = static_cast<float>(mMarkerStep * kGlowDegreesPerStep % kDegreesPerTurn) * kDegree;
    TMat3 starMatrix;
    starMatrix.ScaleUniform(kStarScale);
    starMatrix.Rotate(mStarAngle);
    mStar->SetMatrix(starMatrix);
    if (mGlow)
        mGlow->SetAlpha((std::sin(mGlowPhase) + 1.0f) * 0.25f + 0.5f);
}

bool WndLevelSelectorX::OnKeyDown(int key, int)
{
    // The direction holds until OnKeyUp or an end of the map clears it, and Update does the
    // moving.
    if (key == TKeyCode::kRight) {
        mDirection = 1;
        return true;
    }
    if (key == TKeyCode::kLeft) {
        mDirection = -1;
        return true;
    }
    return false;
}

bool WndLevelSelectorX::OnKeyUp(int key)
{
    // Releasing either arrow stops any scroll, including one started by the other key or by a
    // script.
    if (key != TKeyCode::kRight && key != TKeyCode::kLeft)
        return false;
    mDirection = 0;
    return true;
}

// ---- after a display restore ----

void WndLevelSelectorX::RebuildTextures()
{
    // The pages are dropped here and remade by SetScroll for the present view.
    for (auto& [index, page] : mPages) {
        if (mRoot && page.sprite)
            mRoot->RemoveChild(page.sprite.get());
    }
    mPages.clear();
    TWindow* container = ButtonContainer();
    // Scrolling to the current offset remakes only the pages now in view.
    SetScroll(container != nullptr ? container->GetLeft() : mScroll);
    ShadeLockedCountries();
    // The badge is copied again from the open badge and tinted again. The glow is then rebuilt
    // from it, and the buttons get the new badge.
    MakeDisabledBadge();
    ApplyMatrix(mDisabledBadge, mDisabledMatrix);
    MakeGlow();
    if (container == nullptr)
        return;
    for (int level = 0; level < GameUserData::kLevelCount; ++level) {
        for (int sublevel = 0; sublevel < GameUserData::kSublevelCount; ++sublevel) {
            // Only the disabled look is reset; the open and expert badges the buttons hold are not
            // touched here.
            if (auto* button =
                    KindCast<YoltButton>(container->FindChild(ButtonName(level, sublevel), -1)))
                button->SetStateTexture(YoltButton::kDisabled, mDisabledBadge);
        }
    }
}

} // namespace YOLT::Core
