#pragma once

// The tutorial as the player sees it. The pop-up is the window "WndTutorialPopUp" that
// "scripts/windows/wndtutorialpopup.lua" builds under the top modal window (its text
// window "txtEntryDesc" gets the step's text); it is kept through a weak handle, since
// it goes with its modal window, and built anew when a step finds it gone. It stands at
// the top right: its right edge kScreenWidth - right margin, its top the top margin.
// The arrows are sprites of the arrow picture under one root, each played by the
// animation "TutorialArrow" of "scripts/styles/animatedarrows.lua". Main thread only.

#include "engine/ui/window/TWindowRef.h"
#include "game/spa/tutorial/TutorialView.h"

#include <memory>
#include <vector>

class TSprite;
class TTexture;

namespace YOLT::Core::Tweening {
class AnimatedTSprite;
class Animator;
} // namespace YOLT::Core::Tweening

namespace YOLT::Velmora {

class TutorialWindowView final : public TutorialView
{
public:
    static constexpr const char* kScript = "scripts/windows/wndtutorialpopup.lua";
    static constexpr const char* kPopUpName = "WndTutorialPopUp";
    static constexpr const char* kTextName = "txtEntryDesc";
    static constexpr const char* kArrowImage = "common/stations/overlays/arrow_upgrade.png";
    static constexpr const char* kArrowScript = "scripts/styles/animatedarrows.lua";
    static constexpr const char* kArrowTable = "TutorialArrow";
    static constexpr int kScreenWidth = 800;

    // Builds the pop-up, hidden. arrowTexture (may be null) is the arrows' picture.
    TutorialWindowView(int rightMargin, int topMargin, std::shared_ptr<TTexture> arrowTexture);
    ~TutorialWindowView() override;

    void ShowStep(const TString& text) override;
    void HideStep() override;
    void ClosePopUp() override;
    void AddArrow(const TVec3& position) override;
    void ClearArrows() override;
    void UpdateArrows() override;
    void Draw(const DrawState& layerState) override;

    // The pop-up, or null when it is gone.
    TWindow* GetPopUp() const { return mPopUp.Get(); }
    size_t GetArrowCount() const { return mArrows.size(); }

private:
    struct Arrow
    {
        std::shared_ptr<TSprite> sprite;
        std::unique_ptr<Core::Tweening::AnimatedTSprite> animated;
        std::unique_ptr<Core::Tweening::Animator> animator;
    };

    // The pop-up, built when it is gone; null when the script makes none (logged).
    TWindow* FindOrBuildPopUp();

    TWindowRef mPopUp;
    int mRightMargin;
    int mTopMargin;
    std::shared_ptr<TTexture> mArrowTexture;
    std::shared_ptr<TSprite> mArrowRoot;
    std::vector<Arrow> mArrows;
};

} // namespace YOLT::Velmora
