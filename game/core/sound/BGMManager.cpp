/*
 * Keeps the background music in a list with the top at the front. The constructor publishes four
 * operations to the window script, guarded by mLifeline. A push made at once, a set, and a pop all
 * stop every entry's playback through SilenceStack before the new top plays looped. A deferred
 * push leaves the playing music alone. Sounds are looked up in the current asset map first, then
 * in the sound cache.
 */
#include "game/core/sound/BGMManager.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/assets/TAssetMap.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundManager.h"
#include "game/core/game/AssetMapStack.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/core/sound/SoundTypeMap.h"

namespace YOLT::Core {

BGMManager::BGMManager(const AssetMapStack& assetMaps) : mAssetMaps(assetMaps)
{
    // Once the manager is destroyed, a script that calls these names gets a script error rather
    // than reaching it. With no window script state, nothing is published.
    ScriptPublisher(WindowScript::GetState(), *this, mLifeline)
        .Add<&BGMManager::PauseAllSounds>("PauseAllSounds")
        .Add<&BGMManager::ResumeAllSounds>("ResumeAllSounds")
        .Add<&BGMManager::PopSound>("PopSound")
        .Add<&BGMManager::SetSound>("SetSound");
}

BGMManager::~BGMManager()
{
    StopAll();
}

void BGMManager::PushSound(const TString& file, bool deferred)
{
    // A file that is not there is refused by the sound, which says why (once per file).
    if (file.Length() == 0)
        return;
    std::shared_ptr<TSound> sound = FindSound(file);
    if (sound == nullptr)
        return;
    // When deferred, the music now playing goes on and the new front entry stays silent. It first
    // plays only after an entry pushed above it is popped.
    if (!deferred)
        SilenceStack();
    mStack.push_front(sound);
    if (!deferred)
        sound->Play(true);
}

void BGMManager::SetSound(const TString& file)
{
    StopAll();
    PushSound(file, false);
}

void BGMManager::PopSound()
{
    if (mStack.empty())
        return;
    // The top is stopped explicitly, since the sound object may still be held elsewhere after it
    // leaves the list.
    mStack.front()->StopAll();
    mStack.pop_front();
    // A deferred push can leave a lower entry playing, so the whole stack is stopped first. Only
    // the new top's single playback then starts, from its beginning.
    SilenceStack();
    if (!mStack.empty())
        mStack.front()->Play(true);
}

void BGMManager::StopAll()
{
    SilenceStack();
    mStack.clear();
}

void BGMManager::PauseAllSounds()
{
    if (TSoundManager* sound = TSoundManager::Get())
        sound->PauseGroup(true, -1);
}

void BGMManager::ResumeAllSounds()
{
    if (TSoundManager* sound = TSoundManager::Get())
        sound->PauseGroup(false, -1);
}

std::shared_ptr<TSound> BGMManager::GetTop() const
{
    return mStack.empty() ? nullptr : mStack.front();
}

std::shared_ptr<TSound> BGMManager::FindSound(const TString& file) const
{
    // A map that lacks the file falls through to the sound cache in the music group.
    if (TAssetMap* map = mAssetMaps.GetCurrent()) {
        if (std::shared_ptr<TSound> sound = map->Find<TSound>(file))
            return sound;
    }
    TPlatform* platform = TPlatform::GetInstance();
    TAssetManager* cache = platform != nullptr ? &platform->GetAssetManager() : nullptr;
    return TSound::Get(cache, file, true, SoundTypeMap::kMusicGroup);
}

void BGMManager::SilenceStack()
{
    // Entries are stopped, not paused, so that ResumeAllSounds cannot wake an entry below the top.
    for (const std::shared_ptr<TSound>& sound : mStack)
        sound->StopAll();
}

} // namespace YOLT::Core
