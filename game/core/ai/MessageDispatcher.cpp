/*
 * Keeps delayed telegrams in a time-keyed multimap, each stamped with its receiver's lifeline id
 * and a send counter; immediate ones go straight to Deliver, which runs the trace hook and then
 * the receiver's HandleMessage.
 */
#include "game/core/ai/MessageDispatcher.h"

#include "engine/foundation/core/TClock.h"
#include "game/core/entity/Entity.h"

#include <limits>

namespace YOLT::Core {

uint32_t MessageDispatcher::Now() const
{
    return mClock != nullptr ? static_cast<uint32_t>(mClock->GetTime()) : 0;
}

bool MessageDispatcher::Deliver(const Telegram& telegram)
{
    if (mTraceHook)
        mTraceHook(Now(), telegram);
    return telegram.receiver->HandleMessage(telegram);
}

bool MessageDispatcher::DispatchMsg(uint32_t delay, ClassIdentity* sender, Entity* receiver,
                                    int32_t msg, GameValue extraInfo)
{
    if (receiver == nullptr)
        return false;
    if (delay == 0)
        return Deliver(Telegram(0, sender, receiver, msg, extraInfo));
    // The sum is taken in 64 bits: a clock at 4294967000 plus 500 ms passes 32 bits, so the
    // telegram is keyed 0 and becomes the first due.
    const uint64_t due = static_cast<uint64_t>(Now()) + delay;
    const uint32_t dispatchTime =
        due > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<uint32_t>(due);
    mQueue.emplace(dispatchTime, Queued{Telegram(dispatchTime, sender, receiver, msg, extraInfo),
                                        receiver->GetLifeline().GetId(), mSent++});
    return true;
}

void MessageDispatcher::DispatchDelayedMessages()
{
    const uint32_t now = Now();
    const uint64_t sentBefore = mSent;
    // Telegrams sent meanwhile are due at now or later, but one due past 32 bits is due at
    // 0: those sent during this call are left for the next.
    auto next = mQueue.begin();
    // After each delivery the scan restarts from the front, since the erased iterator is gone and
    // the handler may have added or removed entries.
    while (next != mQueue.end() && next->first < now) {
        if (next->second.number >= sentBefore) {
            ++next;
            continue;
        }
        const Queued queued = next->second;
        mQueue.erase(next);
        // The lifeline id tells whether the receiver still exists without touching the stored
        // pointer.
        if (TLifeline::IsAlive(queued.receiverLife))
            Deliver(queued.telegram);
        next = mQueue.begin();
    }
}

void MessageDispatcher::DiscardMessagesFor(const ClassIdentity* object)
{
    if (object == nullptr)
        return;
    std::erase_if(mQueue, [object](const auto& entry) {
        const Telegram& telegram = entry.second.telegram;
        return telegram.sender == object ||
               static_cast<const ClassIdentity*>(telegram.receiver) == object;
    });
}

} // namespace YOLT::Core
