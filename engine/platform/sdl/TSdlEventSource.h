#pragma once

#include "engine/platform/TEventSource.h"

#include <SDL.h>

#include <atomic>

// SDL's event queue translated into window-system events; a stop asked for by a signal
// (TStopRequest) comes as a quit event.
class TSdlEventSource final : public TEventSource
{
public:
    // failed, where given, is the window system's failure flag; it outlives this object.
    explicit TSdlEventSource(const std::atomic<bool>* failed = nullptr) : mFailed(failed) {}

    bool Poll(TSystemEvent& event) override;
    void Wait(int milliseconds) override;
    // Pushes an event of SDL's user range, which Poll skips.
    void Wake() override;
    bool HasQuitWaiting() override;
    bool HasFailed() const override { return mFailed != nullptr && mFailed->load(); }

    // Translates one SDL event; false when the engine has no use for it. Any event is
    // safe, with its string pointers null or not; a text field without its end is read
    // up to the field's size.
    static bool Translate(const SDL_Event& sdl, TSystemEvent& event);
    // Frees the strings SDL allocated for the event (a dropped file's or text's, an
    // extended composition's) and nulls them; null pointers and events without strings
    // are left as they are.
    static void Release(SDL_Event& sdl);

private:
    // A stop asked for by a signal (TStopRequest) that Poll has not yet handed on: true
    // once, as the one quit event of that request.
    bool TakeStopRequest();

    const std::atomic<bool>* mFailed;
    // The requests handed on so far (TStopRequest::GetCount).
    int mStopsHandedOn = 0;
};
