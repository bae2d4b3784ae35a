#pragma once

// Delivers telegrams between game objects, at once or after a delay on a clock (that of
// the modal window hosting the activity, so delayed telegrams wait while it is paused).
// Queued telegrams are kept in order of their due time, those due at the same time in
// the order they were sent. Each queued telegram is taken out of the queue before it is
// delivered, so a receiver may send telegrams and discard others while it handles one.
// A telegram whose receiver no longer exists is dropped; removing an entity should still
// call DiscardMessagesFor, which also drops the telegrams it sent. Destroying the
// dispatcher drops what is queued. Main thread only; delivery is synchronous and
// re-entrant.

#include "game/core/ai/Telegram.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class TClock;

namespace YOLT::Core {

class MessageDispatcher
{
public:
    // Sees every telegram just before it is delivered, with the clock's time (a
    // telegram's receiver still exists then). Tests keep traces of a game with it.
    using TraceHook = std::function<void(uint32_t time, const Telegram& telegram)>;

    // clock (may be null: the time reads 0) must outlive the dispatcher or be replaced.
    explicit MessageDispatcher(const TClock* clock = nullptr) : mClock(clock) {}
    MessageDispatcher(const MessageDispatcher&) = delete;
    MessageDispatcher& operator=(const MessageDispatcher&) = delete;

    void SetClock(const TClock* clock) { mClock = clock; }

    // Without a receiver nothing happens and the answer is false. A delay of 0 delivers
    // at once and answers the receiver's HandleMessage; otherwise the telegram is due at
    // the clock's time plus delay (a sum past 32 bits is due at 0, at the next call of
    // DispatchDelayedMessages) and the answer is true.
    bool DispatchMsg(uint32_t delay, ClassIdentity* sender, Entity* receiver, int32_t msg,
                     GameValue extraInfo = GameValue());
    // Delivers the queued telegrams due strictly before the clock's time, earliest first.
    // Telegrams sent during a delivery wait for a later call.
    void DispatchDelayedMessages();
    // Drops every queued telegram to or from object (nothing for null).
    void DiscardMessagesFor(const ClassIdentity* object);
    size_t GetQueuedCount() const { return mQueue.size(); }
    // An empty hook removes it.
    void SetTraceHook(TraceHook hook) { mTraceHook = std::move(hook); }

private:
    struct Queued
    {
        Telegram telegram;
        uint64_t receiverLife; // the receiver's lifeline number
        uint64_t number;       // in the order sent
    };

    uint32_t Now() const;
    bool Deliver(const Telegram& telegram);

    const TClock* mClock;
    std::multimap<uint32_t, Queued> mQueue; // equal times in the order queued
    uint64_t mSent = 0;
    TraceHook mTraceHook;
};

} // namespace YOLT::Core
