/*
 * Builds a customer from the profile her kind selects. Arrive copies the profile's graphics path,
 * head drop, hearts and rates onto the Customer base, then merges fixed and drawn tastes before
 * the visit starts and the money text and heart animation are built. The sound getters read the
 * profile on each call, and the velocity comes from the velocity table by class name. A treatment
 * of the profile's allergen type takes every heart she has left.
 */
#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/spa/rules/CustomerVelocities.h"

#include <cmath>

namespace YOLT::Velmora {

namespace {

// Treatment types are numbered 0 to 2, and both the drawn liked type and the dislike loop use this
// range.
constexpr int32_t kTreatmentTypes = 3;

} // namespace

ProfiledCustomer::ProfiledCustomer(SpaFloor* floor, CustomerKind kind)
    : Customer(floor), mKind(kind)
{
}

void ProfiledCustomer::Arrive()
{
    const CustomerProfile& profile = GetProfile();
    LoadGraphics(profile.basePath);
    // A zero drop leaves the head where LoadGraphics put it. The drop adds to the current y, so it
    // must follow LoadGraphics.
    if (profile.headDrop != 0.0f) {
        TAnimatedSprite& head = GetFigure().GetHead();
        head.SetPosition(TVec2(head.GetPosition().x, head.GetPosition().y + profile.headDrop));
    }
    SetHearts(profile.hearts);
    SetTipRate(profile.tipRate);
    SetPatienceDrainRate(profile.patienceDrainRate);
    ApplyTastes();
    StartVisit();
    BuildMoneyText();
    BuildHeartAnimation();
}

void ProfiledCustomer::ApplyTastes()
{
    const CustomerProfile& profile = GetProfile();
    // These are set inserts, so a type that is listed twice, or also drawn below, is kept once.
    GetLikedTreatments().insert(profile.liked.begin(), profile.liked.end());
    GetDislikedTreatments().insert(profile.disliked.begin(), profile.disliked.end());
    if (profile.taste == CustomerProfile::Taste::Fixed)
        return;
    // The draw is scaled by 3 and truncated: a draw of 0.7 gives trunc(2.1) = 2, so type 2 is
    // liked.
    const auto liked = static_cast<int32_t>(std::trunc(DrawRandom() * kTreatmentTypes));
    GetLikedTreatments().insert(liked);
    if (profile.taste != CustomerProfile::Taste::DislikeOthers)
        return;
    // For DislikeOthers every type but the drawn one is disliked: with liked 2 the set gains 0 and
    // 1, on top of the profile's own dislikes.
    for (int32_t type = 0; type < kTreatmentTypes; ++type) {
        if (type != liked)
            GetDislikedTreatments().insert(type);
    }
}

TString ProfiledCustomer::GetHumSound() const
{
    return GetProfile().humSound;
}

TString ProfiledCustomer::GetDragSound() const
{
    return GetProfile().dragSound;
}

TVec3 ProfiledCustomer::GetVelocity() const
{
    return CustomerVelocities::Instance().GetVelocity(GetClassName());
}

void ProfiledCustomer::OnTreatmentApplied(int32_t treatmentType)
{
    const int32_t allergen = GetProfile().allergen;
    // A negative allergen means she has none. LoseHearts is virtual, so a stressed kind also
    // starts her stress here.
    if (allergen < 0 || treatmentType != allergen)
        return;
    LoseHearts(GetHearts());
    GetFigure().PlayHead(kAllergyHead);
}

} // namespace YOLT::Velmora
