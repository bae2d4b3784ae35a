#include "game/spa/customers/kinds/CustomerHollywoodTwins.h"

#include "game/spa/customers/CustomerMessages.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"

#include <string>

namespace YOLT::Velmora {

CustomerHollywoodTwins::CustomerHollywoodTwins() : Identified(CustomerKind::HollywoodTwins)
{
    Arrive();
}

CustomerHollywoodTwins::~CustomerHollywoodTwins()
{
    if (mPartner != nullptr)
        mPartner->mPartner = nullptr;
}

std::unique_ptr<Customer> CustomerHollywoodTwins::Create()
{
    return std::make_unique<CustomerHollywoodTwins>();
}

void CustomerHollywoodTwins::PairWith(CustomerHollywoodTwins& first)
{
    if (&first == this)
        return;
    if (first.mPartner != nullptr)
        first.mPartner->mPartner = nullptr;
    if (mPartner != nullptr)
        mPartner->mPartner = nullptr;
    mPartner = &first;
    first.mPartner = this;
    mTwinNumber = 2;
    LoadGraphics(kSecondTwinPath);
    BaseLevel* level = BaseLevel::GetCurrent();
    if (level != nullptr)
        SetPosition(level->GetRandomEntryPosition());
    GetDestinationQueue().ClearDestinations();
    GetDestinationQueue().ClearPathPoints();
    if (level != nullptr)
        level->GetDispatcher().DispatchMsg(0, GetTargetStation(), this,
                                           ToMsg(CustomerMessage::GoTo));
}

TString CustomerHollywoodTwins::WithTwinNumber(const char* format) const
{
    std::string text = format;
    const size_t mark = text.find("%i");
    if (mark != std::string::npos)
        text.replace(mark, 2, std::to_string(mTwinNumber));
    return TString(text.c_str());
}

TString CustomerHollywoodTwins::GetHumSound() const
{
    return WithTwinNumber(GetProfile().humSound);
}

TString CustomerHollywoodTwins::GetDragSound() const
{
    return WithTwinNumber(GetProfile().dragSound);
}

void CustomerHollywoodTwins::LoadGraphics(const TString& basePath)
{
    GetFigure().Load(basePath, kHeadLeft, "Side");
}

void CustomerHollywoodTwins::AdvanceServicePlan()
{
    // Her first step (to a waiting chair) is her own: taking a step her sister chose
    // there would skip the station that step leads to.
    if (GetWantedStation() != StationKindId::None && mPartner != nullptr &&
        !mPartner->mPlanSteps.empty()) {
        SetWantedStation(mPartner->mPlanSteps.front());
        mPartner->mPlanSteps.pop_front();
        return;
    }
    Customer::AdvanceServicePlan();
    if (GetWantedStation() != StationKindId::WaitingChair)
        mPlanSteps.push_back(GetWantedStation());
}

} // namespace YOLT::Velmora
