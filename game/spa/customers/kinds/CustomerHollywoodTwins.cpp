/*
 * Runs the twin pair. PairWith links the second twin to the first and restarts her walk.
 * AdvanceServicePlan lets one twin take stations her sister already chose. A chat between sisters
 * waiting near each other costs other neighbours a heart every kChatCostEvery ms. Chat state is
 * shared through the partner pointer: either sister's mChatting keeps both on talking heads, and
 * mKeepFace holds the face while hearts change. A chat ends from OnStopWaiting or from an emptying
 * heart loss, which stops the looped sound and shows both sisters' moods again.
 */
#include "game/spa/customers/kinds/CustomerHollywoodTwins.h"

#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundInstance.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/customers/CustomerRoster.h"
#include "game/spa/customers/states/StateCustomerServing.h"
#include "game/spa/customers/states/StateCustomerWalking.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/stations/Station.h"

#include <cmath>
#include <string>

namespace YOLT::Velmora {

CustomerHollywoodTwins::CustomerHollywoodTwins(SpaFloor* floor)
    : Identified(floor, CustomerKind::HollywoodTwins)
{
    Arrive();
}

CustomerHollywoodTwins::~CustomerHollywoodTwins()
{
    // The looped chat sound is stopped with her.
    if (mChatSound != nullptr)
        mChatSound->Stop();
    // Unlinking the sister keeps her from holding a dangling pointer; she then plans alone.
    if (mPartner != nullptr)
        mPartner->mPartner = nullptr;
}

std::unique_ptr<Customer> CustomerHollywoodTwins::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerHollywoodTwins>(floor);
}

void CustomerHollywoodTwins::PairWith(CustomerHollywoodTwins& first)
{
    // Pairing with herself would make her her own partner.
    if (&first == this)
        return;
    // Old links on either side are cut first, so no third twin keeps pointing at one of them.
    if (first.mPartner != nullptr)
        first.mPartner->mPartner = nullptr;
    if (mPartner != nullptr)
        mPartner->mPartner = nullptr;
    mPartner = &first;
    first.mPartner = this;
    // Being paired second is what makes her number 2; the first keeps the default 1, which
    // WithTwinNumber and TurnHead put into paths.
    mTwinNumber = 2;
    LoadGraphics(kSecondTwinPath);
    // Without a floor she keeps her current position.
    SpaFloor* level = SpaFloor::Of(*this);
    if (level != nullptr)
        SetPosition(level->GetRandomEntryPosition());
    // Old destinations and path points are dropped so the GoTo message plans a fresh walk from the
    // new position.
    GetDestinationQueue().ClearDestinations();
    GetDestinationQueue().ClearPathPoints();
    SendFrom(GetTargetStation(), this, ToNumber(CustomerMessage::GoTo));
}

TString CustomerHollywoodTwins::WithTwinNumber(const char* format) const
{
    std::string text = format;
    // Only the first "%i" is replaced: with twin 2, "twin%i_hum" becomes "twin2_hum"; a format
    // without "%i" comes back unchanged.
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
    GetFigure().Load(GetHost(), basePath, kHeadLeft, "Side");
}

void CustomerHollywoodTwins::AdvanceServicePlan()
{
    // Her first step (to a waiting chair) is her own: taking a step her sister chose
    // there would skip the station that step leads to.
    if (GetWantedStation() != StationKindId::None && mPartner != nullptr &&
        !mPartner->mPlanSteps.empty()) {
        // The sister's oldest queued step is taken and popped, so each queued step is taken once.
        SetWantedStation(mPartner->mPlanSteps.front());
        mPartner->mPlanSteps.pop_front();
        return;
    }
    // Planning alone or on her first step, the base chooses.
    Customer::AdvanceServicePlan();
    // Waiting chairs stay out of the queue, so the sister only follows real stations; steps taken
    // from the sister are not queued again.
    if (GetWantedStation() != StationKindId::WaitingChair)
        mPlanSteps.push_back(GetWantedStation());
}

// ---- chatting ----

namespace {

// True while walking or being served; a sister in either state cannot chat.
bool IsWalkingOrServed(Customer& customer)
{
    return customer.GetStateMachine().IsInState(StateCustomerWalking::Instance()) ||
           customer.GetStateMachine().IsInState(StateCustomerServing::Instance());
}

} // namespace

bool CustomerHollywoodTwins::CanChatWithPartner() const
{
    // Both sisters need hearts, and the sister must be neither walking nor in service.
    return mPartner != nullptr && GetHearts() > 0 && mPartner->GetHearts() > 0 &&
           !IsWalkingOrServed(*mPartner);
}

bool CustomerHollywoodTwins::IsNearPartner() const
{
    const TVec3 mine = GetPosition();
    const TVec3 hers = mPartner->GetPosition();
    // A box, not a circle: sisters 200 apart in x and 10 in y can chat; 210 apart in x, or 25 in
    // y, cannot.
    return std::fabs(hers.y - mine.y) < kChatRangeY && std::fabs(hers.x - mine.x) < kChatRangeX;
}

void CustomerHollywoodTwins::OnStartWaiting()
{
    // Without a chat-ready sister, starting to wait changes nothing.
    if (!CanChatWithPartner())
        return;
    // Too far apart, she ends any chat either sister still runs and shows her mood.
    if (!IsNearPartner()) {
        OnStopWaiting();
        return;
    }
    // Only one sister starts the chat, so the sound plays once and only the starter has mChatting
    // set.
    if (!mChatting && !mPartner->mChatting)
        StartChatting();
}

void CustomerHollywoodTwins::StartChatting()
{
    if (Core::EntityHost* host = GetHost()) {
        if (std::shared_ptr<TSound> sound = host->GetSound(kChatSound))
            mChatSound = sound->Play(true);
    }
    mChatting = true;
    // With the sister on the right, this twin gets the left head and the sister the right;
    // otherwise it is the other way round.
    const bool partnerRight = mPartner->GetPosition().x > GetPosition().x;
    TurnHead(partnerRight ? kHeadLeft : kHeadRight);
    mPartner->TurnHead(partnerRight ? kHeadRight : kHeadLeft);
    // The chat clock starts here and is read by Update.
    mChatTime = ReadClock();
}

void CustomerHollywoodTwins::TurnHead(const char* side)
{
    const std::string folder = std::to_string(mTwinNumber);
    const TString name =
        TString(("common/characters/twin" + folder + "/twin" + folder).c_str()) + side;
    if (std::shared_ptr<TAnimatedTexture> head = TAnimatedTexture::Get(name + ".xml"))
        GetFigure().GetHead().SetTexture(head);
    GetFigure().PlayHead(kTalkHead);
    GetFigure().ShowHead(true);
}

void CustomerHollywoodTwins::Update()
{
    Customer::Update();
    // Only the starter charges: 8000 ms after the clock was set nothing happens, and 8001 ms
    // triggers a round.
    if (!mChatting || ReadClock() - mChatTime <= kChatCostEvery)
        return;
    if (CustomerRoster* roster = CustomerRoster::Of(*this)) {
        const std::vector<Customer*> customers = roster->GetCustomers();
        for (Customer* other : customers) {
            // Twins and walking customers are skipped; OnNeighbourEnter in this class costs a
            // neighbour one heart.
            if (other != this && Core::KindCast<CustomerHollywoodTwins>(other) == nullptr &&
                !other->GetStateMachine().IsInState(StateCustomerWalking::Instance()))
                CheckNeighbourEnters(*other);
        }
    }
    // Resetting the clock puts the next round another 8000 ms later instead of every frame after.
    mChatTime = ReadClock();
}

void CustomerHollywoodTwins::OnStopWaiting()
{
    // The starter ends her own chat; EndChat already refreshes both faces.
    if (mChatting) {
        EndChat();
        return;
    }
    // If the sister started the chat, she ends it.
    if (mPartner != nullptr && mPartner->mChatting)
        mPartner->EndChat();
    UpdateMoodAnimation(true);
}

void CustomerHollywoodTwins::EndChat()
{
    if (mChatSound != nullptr)
        mChatSound->Stop();
    mChatSound.reset();
    mChatting = false;
    // Every other customer, the sister included, is checked for leaving this twin's neighbourhood.
    if (CustomerRoster* roster = CustomerRoster::Of(*this)) {
        const std::vector<Customer*> customers = roster->GetCustomers();
        for (Customer* other : customers) {
            if (other != this)
                CheckNeighbourLeaves(*other);
        }
    }
    UpdateMoodAnimation(true);
    // Her sister's talking face goes as well.
    if (mPartner != nullptr)
        mPartner->UpdateMoodAnimation(true);
}

void CustomerHollywoodTwins::UpdateMoodAnimation(bool on)
{
    // While the pair chats both keep their talking faces, also when the one who began
    // the chat has just sat down; the chat's end shows their moods again.
    const bool talking = mChatting || (mPartner != nullptr && mPartner->mChatting);
    // If the sister is chatting, a call with on true keeps the talking face while a call with on
    // false passes; during a heart change mKeepFace blocks both.
    if (!mKeepFace && !(on && talking))
        Customer::UpdateMoodAnimation(on);
}

void CustomerHollywoodTwins::AddHearts(int32_t count)
{
    // During a chat, a heart gain must not replace the talking face.
    mKeepFace = mChatting || (mPartner != nullptr && mPartner->mChatting);
    Customer::AddHearts(count);
    mKeepFace = false;
}

void CustomerHollywoodTwins::LoseHearts(int32_t count)
{
    // True only when this loss empties her: 2 hearts losing 2 gives true; 2 losing 1, 1 losing 2,
    // or an already empty twin gives false.
    const bool emptied = !IsOutOfHearts() && GetHearts() - count == 0;
    // Ordinary losses keep the current face; the emptying loss lets the base show the new mood.
    mKeepFace = !emptied;
    Customer::LoseHearts(count);
    mKeepFace = false;
    // With no hearts she can no longer chat, so the chat ends after the base has run.
    if (emptied)
        OnStopWaiting();
}

} // namespace YOLT::Velmora
