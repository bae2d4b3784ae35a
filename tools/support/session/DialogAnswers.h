#pragma once

// What a bot answers when a dialog stands over an activity, as a player presses the one
// button that carries the activity on: a story's "btnFinish" (skip the pages), the
// tutorial's welcome "btnStart" (follow the tutorial; "btnSkip" when the bot is told to
// skip it) and its end "btnDone". Messages and banners that close by themselves, the
// results window (the bot's driver continues past it) and anything else are left alone.

#include "engine/ui/window/TWindowRef.h"

#include <cstdint>

class TWindow;

namespace YOLT::Velmora {

class GameSession;

class DialogAnswers
{
public:
    // A dialog gets this much game time to show before the bot presses its button.
    static constexpr int64_t kReadMs = 400;

    explicit DialogAnswers(GameSession& session) : mSession(session) {}
    void SetSkipTutorial(bool skip) { mSkipTutorial = skip; }

    // When the top modal window is a dialog the bot answers (not the game window's),
    // presses its button once the dialog has shown for kReadMs; whether one stands there.
    // nowMs: the session's game time.
    bool Answer(int64_t nowMs);
    int32_t GetAnswered() const { return mAnswered; }

private:
    // The button of the top modal window the bot presses, or null.
    TWindow* FindAnswer() const;

    GameSession& mSession;
    bool mSkipTutorial = false;
    TWindowRef mSeen; // the dialog (top modal window) last seen
    int64_t mSeenAtMs = 0;
    int32_t mAnswered = 0;
};

} // namespace YOLT::Velmora
