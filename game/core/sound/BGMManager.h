#pragma once

// The background music as a stack: the top entry plays looped, the ones below are
// silent. Screens that bring their own music for a while (a story, the purchase mode)
// push it and pop it when they close; a screen that replaces the music outright sets it.
// Popping restarts the music below from its beginning.
//
// Entries below the top hold no playback at all: their playbacks are stopped, not
// paused, when another entry goes on top. A music that becomes the top again starts anew
// in any case, and the sound manager's "resume every paused stream" (ResumeAllSounds,
// which a pause dialog pairs with PauseAllSounds) must never wake a second music under
// the top one.
//
// Sounds come from the current asset map of the game's loading stack when it holds them,
// else from the sound cache in the "music_type" group.
//
// Lua (published by the constructor in the window script; scripts use these names):
//   PauseAllSounds()    every playing sound of every group pauses
//   ResumeAllSounds()   every paused sound resumes
//   PopSound()          PopSound
//   SetSound(file)      SetSound
//
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/script/TLifeline.h"

#include <list>
#include <memory>

class TSound;

namespace YOLT::Core {

class AssetMapStack;

class BGMManager
{
public:
    // assetMaps is read when a music is pushed; it outlives the manager.
    explicit BGMManager(const AssetMapStack& assetMaps);
    // Stops everything.
    virtual ~BGMManager();
    BGMManager(const BGMManager&) = delete;
    BGMManager& operator=(const BGMManager&) = delete;

    // Puts file's music on top. Nothing when the file does not exist or gives no sound
    // (TSound::Get says why, once per file).
    // At once: the stack falls silent and the new top plays looped. Deferred: the music
    // playing now goes on and the new top waits silently until the entry above it is
    // popped.
    void PushSound(const TString& file, bool deferred);
    // StopAll, then PushSound at once: the music restarts even when it is the same.
    void SetSound(const TString& file);
    // Stops and removes the top; the new top, if any, plays looped from its beginning.
    // Nothing on an empty stack.
    void PopSound();
    // Stops every music on the stack and empties it.
    void StopAll();

    // The sound manager pauses, or resumes, every sound of every group; nothing without
    // a sound manager.
    void PauseAllSounds();
    void ResumeAllSounds();

    size_t GetDepth() const { return mStack.size(); }
    // The top music, or null.
    std::shared_ptr<TSound> GetTop() const;

private:
    std::shared_ptr<TSound> FindSound(const TString& file) const;
    // Stops the playbacks of every entry.
    void SilenceStack();

    TLifeline mLifeline;
    const AssetMapStack& mAssetMaps;
    std::list<std::shared_ptr<TSound>> mStack; // top first
};

} // namespace YOLT::Core
