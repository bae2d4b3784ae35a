/*
 * Finds or loads sounds through the asset cache, keyed by file name, memory flag and group, and
 * starts their playbacks. Each playback pairs a TSoundStream, which reads through a TMemSpooler
 * over the sound's shared TSoundData, with a TSoundInstance kept in that data's instance list.
 * Every change to the list is made under TSoundManagerLock. Two sets of file names keep each
 * file's log line to one, until ForgetRefused clears them.
 */
#include "engine/sound/TSound.h"

#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TLogHold.h"
#include "engine/foundation/files/FileProblem.h"
#include "engine/foundation/files/TFile.h"
#include "engine/sound/TMemSpooler.h"
#include "engine/sound/TSoundData.h"
#include "engine/sound/TSoundInstance.h"
#include "engine/sound/TSoundManagerLock.h"
#include "engine/sound/TSoundStream.h"

#include <cstdlib>
#include <optional>
#include <set>

namespace {

// File names whose content TSoundData::Load refused (and said why), said once each.
// Main thread.
std::set<TString>& RefusedFiles()
{
    static std::set<TString> files;
    return files;
}

// File names that could not be opened, said once each. Main thread.
std::set<TString>& UnopenedFiles()
{
    static std::set<TString> files;
    return files;
}

} // namespace

TSound::TClassId TSound::ClassId()
{
    // The class id is this static's address, not its value, so it differs from every other class's
    // id.
    static const char id = 0;
    return &id;
}

TSound::TSound() : mData(std::make_shared<TSoundData>())
{
    mData->SetSound(this);
}

TSound::~TSound()
{
    TSoundManagerLock lock;
    // The data stops pointing at this sound before its playbacks are stopped and the data is let
    // go.
    mData->SetSound(nullptr);
    StopAll();
    mData.reset();
}

TString TSound::MakeKey(const TString& fileName, bool inMemory, int group)
{
    return TString::Printf("%s;%d;%d", fileName.CStr(), inMemory ? 1 : 0, group);
}

std::shared_ptr<TSound> TSound::Get(TAssetManager* cache, const TString& name, bool inMemory,
                                    int group)
{
    if (name.Length() == 0)
        return nullptr;
    TString fileName = name;
    const int query = name.FindChar('?');
    // Only the part before '?' names the file; std::atoi turns the digits after "group=" into the
    // group, and gives 0 when no digits follow.
    if (query >= 0) {
        const int groupAt = name.Find("group=", 0, query);
        if (groupAt >= 0)
            group = std::atoi(name.CStr() + groupAt + 6);
        fileName = name.Substr(0, query);
    }
    const TString key = MakeKey(fileName, inMemory, group);
    if (cache != nullptr) {
        if (std::shared_ptr<TSound> cached = AssetCast<TSound>(cache->Find(key)))
            return cached;
    }
    // The sound is made and cached before any check below; each failure then hands the caller
    // nullptr, not this sound.
    std::shared_ptr<TSound> sound = Create(cache, key);
    sound->mData->SetName(fileName);
    sound->mData->SetGroup(group);
    // The match ignores case and may sit anywhere in the name, not only at its end.
    if (fileName.Find(".ogg", TString::kNoCase) < 0)
        return nullptr;
    const TString problem = DescribeFileProblem(fileName);
    // The file is opened only when DescribeFileProblem finds nothing wrong, so a known problem is
    // reported instead of a bare open failure.
    TFile* file = problem.Length() == 0 ? FileOpen(fileName, kFileReadBinary) : nullptr;
    if (file == nullptr) {
        // insert reports true only for a name not yet in the set, so each file's line is logged
        // once.
        if (UnopenedFiles().insert(fileName).second)
            TraceLog(kCannotOpenLog, fileName.CStr(),
                     problem.Length() > 0 ? problem.CStr() : "cannot be opened");
        return nullptr;
    }
    // Load takes the file over, closes it when it fails and says why. A file refused before
    // is read again, since it may have been mended, but what its load says is held back
    // and said only when it loads: its refusal was said once.
    std::optional<TLogHold> refusedBefore;
    if (RefusedFiles().count(fileName) != 0)
        refusedBefore.emplace();
    if (!sound->mData->Load(file, !inMemory)) {
        RefusedFiles().insert(fileName);
        return nullptr;
    }
    if (refusedBefore)
        refusedBefore->Release();
    return sound;
}

void TSound::ForgetRefused()
{
    RefusedFiles().clear();
    UnopenedFiles().clear();
    TSoundData::ForgetOverruns();
}

std::shared_ptr<TSound> TSound::Create(TAssetManager* cache, const TString& key)
{
    auto sound = std::make_shared<TSound>();
    if (cache != nullptr)
        cache->Add(key, sound);
    return sound;
}

std::shared_ptr<TSoundInstance> TSound::Play(bool loop)
{
    if (!mData->IsLoaded()) {
        const TString& name = mData->GetName();
        if (!mNotLoadedSaid)
            TraceLog(kNotLoadedLog, name.Length() > 0 ? name.CStr() : "(no file)");
        mNotLoadedSaid = true;
        return nullptr;
    }
    if (TSoundManager::Get() == nullptr) {
        TraceLog(kNoManagerLog, mData->GetName().CStr());
        return nullptr;
    }
    TSoundManagerLock lock;
    // New instances go to the back, so the front is the oldest; StopInstance removes it from the
    // list, which lets the loop end.
    while (mData->GetInstances().size() >= kMaxInstances)
        StopInstance(mData->GetInstances().front());
    std::shared_ptr<TSoundStream> stream =
        TSoundStream::Make(std::make_unique<TMemSpooler>(mData), loop, mData->GetGroup(), mData);
    auto instance = std::make_shared<TSoundInstance>(
        stream.get(), std::static_pointer_cast<TSound>(shared_from_this()));
    mData->GetInstances().push_back(instance);
    // 16 bits per sample matches the 2 bytes per sample the spooler delivers.
    stream->Create(mData->GetSampleRate(), mData->GetChannels(), 16, TSoundStream::kBufferSeconds);
    // A one-shot sound shorter than the buffer plays once; with a 2 s buffer, a 1.5 s sound gives
    // once == true.
    const bool once = !loop && stream->GetBufferSeconds() > mData->GetDuration();
    stream->Play(once);
    stream->SetInstance(instance);
    return instance;
}

bool TSound::StopInstance(const std::shared_ptr<TSoundInstance>& instance)
{
    if (!instance)
        return false;
    TSoundManagerLock lock;
    // Held here: the set may have had the last reference.
    std::shared_ptr<TSoundInstance> held = instance;
    mData->GetInstances().remove(held);
    TSoundStream* stream = held->GetStream();
    // The stream is stopped only while it still plays this data.
    if (stream != nullptr && stream->Plays(mData.get()))
        stream->Stop(false);
    return true;
}

bool TSound::StopAll()
{
    TSoundManagerLock lock;
    // Stopping takes each instance out of the list: stop from a copy.
    const TSoundData::TInstanceList instances = mData->GetInstances();
    bool stopped = false;
    for (const std::shared_ptr<TSoundInstance>& instance : instances)
        stopped = StopInstance(instance) || stopped;
    return stopped;
}

bool TSound::PauseAll(bool pause)
{
    TSoundManagerLock lock;
    for (const std::shared_ptr<TSoundInstance>& instance : mData->GetInstances()) {
        if (TSoundStream* stream = instance->GetStream())
            stream->SetPaused(pause);
    }
    // True whenever the list has instances, even when none of them has a stream to pause.
    return !mData->GetInstances().empty();
}
