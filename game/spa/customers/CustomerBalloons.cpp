/*
 * Chooses and shows what a customer's thought balloon pictures: the station she wants next or, at
 * a treatment table, the treatment she asks for. Both paths end in ShowIdea. ShowIdea puts one
 * picture in the first idea slot, hides the second slot and shows the balloon. An empty picture
 * name hides the balloon instead. Treatment wishes use her activity's random draws, so the number
 * of draws a choice takes shifts every later draw from that generator.
 */
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/stations/kinds/StationChangingRoomIn.h"
#include "game/spa/stations/kinds/StationJacuzzi.h"
#include "game/spa/treatments/Treatment.h"

#include <iterator>

namespace YOLT::Velmora {
namespace {

using namespace StationKindId;

// Whether an enhanced jar of the type is on the shelf.
bool HasEnhancedTreatment(int32_t type)
{
    return Treatment::HasEnhanced(type);
}

} // namespace

// ---- balloons ----

TString Customer::GetIdeaImage(int32_t wantedStation)
{
    // The table is indexed directly by the station kind, so its order must follow StationKindId.
    // Kinds outside the open range from WaitingChair to CashRegister return an empty name before
    // the table is read.
    static const char* const kImages[] = {
        "",
        "changingin.png",
        "treatchair.png",
        "massage.png",
        "shiatsu.png",
        "treattable.png",
        "shower.png",
        "jacuzzi.png",
        "changingout.png",
    };
    if (wantedStation <= WaitingChair || wantedStation >= CashRegister)
        return TString();
    return TString(kIdeaFolder) + kImages[wantedStation];
}

TString Customer::GetTreatmentImage(int32_t treatmentType, bool enhanced)
{
    // The row is the treatment type (0 to 2). Column 0 holds the plain jar and column 1 the
    // enhanced one.
    static const char* const kImages[][2] = {
        {"treatmud.png", "treatchocolate.png"},
        {"treatcitric.png", "treataloe.png"},
        {"treatseaweed.png", "treatbutter.png"},
    };
    if (treatmentType < 0 || treatmentType > 2)
        return TString();
    return TString(kIdeaFolder) + kImages[treatmentType][enhanced ? 1 : 0];
}

void Customer::ShowThoughtBalloon(bool show)
{
    const TString image = show ? GetIdeaImage(mWantedStation) : TString();
    // The name is empty both when hiding and when the wanted kind has no picture, and either way
    // the balloon is hidden.
    if (image.Length() == 0) {
        mThoughtBalloon->SetVisible(false);
        return;
    }
    ShowIdea(image);
    SpaFloor* level = SpaFloor::Of(*this);
    if (level == nullptr)
        return;
    // The level may have neither.
    if (mWantedStation == ChangingRoomIn) {
        if (auto* room =
                Core::KindCast<StationChangingRoomIn>(level->FindFirstStation(ChangingRoomIn)))
            room->RequestRefill();
    } else if (mWantedStation == Jacuzzi) {
        if (auto* jacuzzi = Core::KindCast<StationJacuzzi>(level->FindFirstStation(Jacuzzi)))
            jacuzzi->RequestRefill();
    }
}

void Customer::ShowIdea(const TString& image)
{
    mIdeaImage->SetPosition(TVec3(0.0f, -5.0f, 0.0f));
    mIdeaImage->GetSprite()->SetTexture(TTexture::Get(image));
    mIdeaImage->SetVisible(true);
    mSecondIdeaImage->SetVisible(false);
    mThoughtBalloon->SetVisible(true);
}

int32_t Customer::ChooseTreatmentType() const
{
    // When she has liked types, one of them is picked uniformly and her dislikes are not
    // consulted. For example, liked {0, 2} with a draw of 0.7 gives index trunc(1.4) = 1, so type
    // 2.
    if (!mLikedTreatments.empty()) {
        auto liked = mLikedTreatments.begin();
        std::advance(
            liked, static_cast<long>(DrawRandom() * static_cast<double>(mLikedTreatments.size())));
        return *liked;
    }
    const auto draw = [this] { return static_cast<int32_t>(DrawRandom() * kTreatmentTypes); };
    if (mDislikedTreatments.empty())
        return draw();
    // Every type disliked would never end the draws: the first one stands then.
    const int32_t first = draw();
    if (mDislikedTreatments.size() >= static_cast<size_t>(kTreatmentTypes))
        return first;
    int32_t type = first;
    // Redraws until a type outside her dislikes comes up. For example, with dislikes {1}, draws of
    // 1, 1 and 0 return 0.
    while (mDislikedTreatments.count(type) != 0)
        type = draw();
    return type;
}

void Customer::ShowTreatmentBalloon(bool show)
{
    if (!show) {
        mThoughtBalloon->SetVisible(false);
        return;
    }
    // At any other station the balloon is left as it was.
    if (GetStationKind() != TreatmentTable)
        return;
    const int32_t type = ChooseTreatmentType();
    // This draw is made even when the type has no enhanced jar, so the number of draws is the same
    // either way.
    const bool wantsEnhanced = DrawRandom() < kEnhancedWish;
    const bool enhanced = wantsEnhanced && HasEnhancedTreatment(type);
    ShowIdea(GetTreatmentImage(type, enhanced));
}

} // namespace YOLT::Velmora
