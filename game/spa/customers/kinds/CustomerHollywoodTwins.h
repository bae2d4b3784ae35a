#pragma once

// The twins, who come as a pair: the first is built as twin 1 (the twin1 figure); the
// spawner builds the second 2000 ms later and pairs her with the first (PairWith), which
// makes her twin 2 with the twin2 figure at a new entry position. The second twin follows
// the plan of stations her sister chose: every station kind one twin picks and the other
// has not taken yet waits in her plan steps, and a twin whose sister has steps waiting
// takes the first of them instead of choosing (no random draw, no count, no tutorial
// event); only her first step, to a waiting chair, is always her own. A twin without partner (never
// paired, or whose sister is gone) plans alone. Their bodies first play "Side"; their heads are the
// figure's "_head_left" animation. Their sounds take the twin's number. Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include <cstdint>
#include <deque>
#include <memory>

class TSoundInstance;

namespace YOLT::Velmora {

class CustomerHollywoodTwins : public Core::Identified<ProfiledCustomer, "CustomerHollywoodTwins">
{
public:
    static constexpr const char* kSecondTwinPath = "common/characters/twin2/twin2";
    static constexpr const char* kHeadLeft = "_head_left";
    static constexpr const char* kHeadRight = "_head_right";

    explicit CustomerHollywoodTwins(SpaFloor* floor);
    // Unlinks her sister, who then plans alone.
    ~CustomerHollywoodTwins() override;
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);

    // Makes her the second twin of first's pair (both linked): twin 2, the twin2 figure,
    // a new entry position, no destinations or path points left, and told to walk to her
    // reserved waiting chair again.
    void PairWith(CustomerHollywoodTwins& first);

    CustomerHollywoodTwins* GetPartner() const { return mPartner; }
    int32_t GetTwinNumber() const { return mTwinNumber; }
    const std::deque<int32_t>& GetPlanSteps() const { return mPlanSteps; }

    static constexpr float kChatRangeX = 205.0f;
    static constexpr float kChatRangeY = 20.0f;
    static constexpr uint32_t kChatCostEvery = 8000;
    static constexpr const char* kChatSound = "audio/sfx/core/core_chatting.ogg";
    static constexpr const char* kTalkHead = "Talk";

    bool IsChatting() const { return mChatting; }

    // Customer::Update; while chatting, every 8 s her neighbours pay a heart.
    void Update() override;
    void OnNeighbourEnter(Customer& other) override { other.LoseHearts(1); }
    void OnNeighbourLeave(Customer& /*other*/) override {}
    void OnStartWaiting() override;
    void OnStopWaiting() override;
    void UpdateNeighbour(Customer& other) override { CheckNeighbourLeaves(other); }
    void AddHearts(int32_t count) override;
    void LoseHearts(int32_t count) override;
    void UpdateMoodAnimation(bool on) override;
    TString GetHumSound() const override;
    TString GetDragSound() const override;
    void LoadGraphics(const TString& basePath) override;
    void AdvanceServicePlan() override;

private:
    TString WithTwinNumber(const char* format) const;
    bool CanChatWithPartner() const;
    bool IsNearPartner() const;
    void StartChatting();
    // This twin's chatter stops: sound, neighbours, both sisters' faces.
    void EndChat();
    void TurnHead(const char* side);

    CustomerHollywoodTwins* mPartner = nullptr; // not owned; unlinks itself
    std::deque<int32_t> mPlanSteps;
    int32_t mTwinNumber = 1;
    std::shared_ptr<TSoundInstance> mChatSound;
    bool mChatting = false;
    uint32_t mChatTime = 0;
    bool mKeepFace = false;
};

} // namespace YOLT::Velmora
