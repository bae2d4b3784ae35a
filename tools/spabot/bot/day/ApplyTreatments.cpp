#include "tools/spabot/bot/day/ApplyTreatments.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"
#include "game/spa/treatments/Treatment.h"
#include "tools/spabot/bot/day/BotHands.h"

#include <vector>

namespace YOLT::Velmora {

namespace {

// Whether the balloon's picture is the one of the treatment (as the customer loads it).
bool ShowsTreatment(const TTexture* shown, int32_t type, bool enhanced)
{
    const TString name = Customer::GetTreatmentImage(type, enhanced);
    const std::shared_ptr<TTexture> picture =
        TTexture::FindCached(TTexture::MakeKey(name, false, false, false));
    return picture != nullptr && picture.get() == shown;
}

bool IsShown(const Core::Entity& entity)
{
    const std::shared_ptr<TSprite> sprite = entity.GetSprite();
    return sprite != nullptr && sprite->IsVisible();
}

} // namespace

Treatment* ApplyTreatments::FindWishedJar(const Customer& customer)
{
    const Core::Entity& idea = customer.GetIdeaImage();
    if (!IsShown(customer.GetThoughtBalloon()) || !IsShown(idea))
        return nullptr;
    const TTexture* shown = idea.GetSprite()->GetTexture().get();
    if (shown == nullptr)
        return nullptr;
    for (int32_t type = 0; type < Treatment::kTypeCount; ++type) {
        if (ShowsTreatment(shown, type, true)) {
            const std::vector<Treatment*>& enhanced = Treatment::GetEnhancedJars(type);
            return !enhanced.empty() ? enhanced.front() : Treatment::GetPlainJar(type);
        }
        if (ShowsTreatment(shown, type, false))
            return Treatment::GetPlainJar(type);
    }
    return nullptr;
}

Treatment* ApplyTreatments::ChooseJar(const BaseLevel& level, const Customer* customer)
{
    if (customer != nullptr) {
        if (Treatment* wished = FindWishedJar(*customer))
            return wished;
    }
    const std::vector<Treatment*>& jars = level.GetTreatments();
    return jars.empty() ? nullptr : jars.front();
}

void ApplyTreatments::Play(BaseLevel& level, BotHands& hands)
{
    // A jar's click is handed to every station of the level: work on a copy of the list.
    const std::vector<Station*> stations = level.GetStations();
    for (Station* station : stations) {
        if (station->GetKind() != StationKind::TreatmentTable || !station->HasSupplyItem())
            continue;
        // The table waiting for its jar (told apart from the same station waiting for
        // the staff).
        if (!hands.Noticed(&station->GetStateMachine()) || !hands.CanAct())
            continue;
        const Customer* customer = Core::KindCast<Customer>(station->GetCustomer());
        if (Treatment* jar = ChooseJar(level, customer))
            hands.Click(*jar);
    }
}

} // namespace YOLT::Velmora
