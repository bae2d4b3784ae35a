#pragma once

// One jar of the mixing tool: its picture ("mixtool_jar.png") with its paint
// ("mixtool_paint.png") tinted with the jar's primary colour. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec2.h"
#include "game/core/entity/Entity.h"

namespace YOLT::MixerMinigame {

class MixerWorld;

class Jar : public Core::Entity
{
public:
    static constexpr const char* kTexture = "level/mixer/texture/mixtool_jar.png";
    static constexpr const char* kPaintTexture = "level/mixer/texture/mixtool_paint.png";

    explicit Jar(MixerWorld& world);
    ~Jar() override;

    // Only primaries are taken; another name leaves the jar as it was.
    void SetColour(const TString& name);
    const TString& GetColour() const { return mColour; }
    // Whether the point (the activity's) lies on the jar's picture.
    bool IsHitAt(const TVec2& point) const;
    Core::Entity& GetPaint() const { return *mPaint; }

private:
    MixerWorld& mWorld;
    Core::Entity* mPaint = nullptr; // a child
    TString mColour;
};

} // namespace YOLT::MixerMinigame
