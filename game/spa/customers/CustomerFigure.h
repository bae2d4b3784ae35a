#pragma once

// A customer's figure: a root sprite holding her head (layer 1, hidden until a mood is
// shown) and her body (layer 0), and her shadow (layer -1), both hung under the
// customer's own sprite. The body plays walking and pose animations from the body
// animation of her kind ("Front", "Side", "Back", "Static", "Sitting", ...); the head
// plays mood faces ("Normal", "Mad", "Impacient", "Neutral", "Happy", ...). The root is
// lifted by half the "Front" frame's height (bodyOffsetY), so frames are drawn around
// their centre registration points. Both animations run on the clock of the window on
// top of the modal stack when the figure is built.
//
// A missing body or head animation leaves that sprite empty; the figure still measures
// and poses without it. Main thread only.

#include "engine/foundation/core/TString.h"

#include <memory>

class TAnimatedSprite;
class TSprite;

class TClock;

namespace YOLT::Core {
class EntityHost;
}

namespace YOLT::Velmora {

class CustomerFigure
{
public:
    static constexpr const char* kShadowImage = "common/characters/overlays/shadow.png";
    static constexpr float kHeadY = -34.0f;

    CustomerFigure();
    ~CustomerFigure();
    // The clock her head and body run on (the day's: a message over the day takes its own).
    void SetClock(TClock* clock);
    CustomerFigure(const CustomerFigure&) = delete;
    CustomerFigure& operator=(const CustomerFigure&) = delete;

    // Hangs the shadow and the root under owner (the customer's own sprite).
    void AttachTo(TSprite& owner);

    // The body animation basePath of the level's assets plays "Front"; bodyOffsetY =
    // -(its frame height / 2) and the root stands there. With basePath + headSuffix +
    // ".xml" present, the head plays "Normal" from that animation at y = kHeadY. The
    // shadow picture is loaded.
    // host: the activity whose animations the figure takes (null: none).
    void Load(const Core::EntityHost* host, const TString& basePath,
              const TString& headSuffix = "_head", const TString& firstBodyAnimation = "Front");

    void PlayBody(const TString& name);
    // The height of the body's current frame; 0 without one.
    int GetBodyFrameHeight() const;
    // The width of the head's current frame; 0 without one.
    int GetHeadFrameWidth() const;
    float GetBodyOffsetY() const { return mBodyOffsetY; }
    // The body's vertical position: bodyOffsetY - lift.
    void LiftBody(float lift);
    // The root back at bodyOffsetY.
    void ResetRootHeight();

    void PlayHead(const TString& name);
    void ShowHead(bool show);
    bool IsHeadVisible() const;
    const TString& GetHeadAnimation() const { return mHeadAnimation; }
    const TString& GetBodyAnimation() const { return mBodyAnimation; }

    // The root's horizontal scale: negative when mirrored.
    void SetMirrored(bool mirrored);
    bool IsMirrored() const;
    // The head's horizontal scale, likewise.
    void SetHeadMirrored(bool mirrored);

    void ShowRoot(bool show);
    void ShowShadow(bool show);

    TSprite& GetRoot() const { return *mRoot; }
    TAnimatedSprite& GetBody() const { return *mBody; }
    TAnimatedSprite& GetHead() const { return *mHead; }
    TSprite& GetShadow() const { return *mShadow; }

private:
    std::shared_ptr<TSprite> mRoot;
    std::shared_ptr<TAnimatedSprite> mBody;
    std::shared_ptr<TAnimatedSprite> mHead;
    std::shared_ptr<TSprite> mShadow;
    float mBodyOffsetY = 0.0f;
    TString mBodyAnimation;
    TString mHeadAnimation;
};

} // namespace YOLT::Velmora
