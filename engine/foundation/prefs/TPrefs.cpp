/*
 * Implements the preferences store: values live in mSections under install key, then entry (index
 * user + 1), then key, and mItems keeps their count against TPrefsFormat::kMostItems. Construction
 * keys the cipher and calls Load. Load reads install.txt, checks what stands at the resolved path,
 * reads at most kMaxFileSize bytes and passes them to the chunk or XML reader through ReadImage.
 * What Load finds is kept in mFileState, mKeptName, mDamagedOriginal and the pending flags, and
 * Save acts on them. Save builds the chunk image, has KeepFoundFile set aside an unreadable file
 * or keep a damaged one, and only then replaces the file through TSafeFile.
 */
#include "engine/foundation/prefs/TPrefs.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/LittleEndian.h"
#include "engine/foundation/core/Settings.h"
#include "engine/foundation/files/TFile.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/prefs/TPrefsChunkReader.h"
#include "engine/foundation/prefs/TPrefsXmlReader.h"
#include "engine/platform/TFileSystem.h"
#include "engine/platform/TSafeFile.h"
#include "engine/platform/TStopRequest.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Also bounds the room left in ReadWholeFile's loop, so a read stops at this many bytes whatever
// size the file claims.
constexpr size_t kMaxFileSize = TPrefsFormat::kMaxFileSize;
// Takes its text by value, so the caller's string is left as it was; SetInstallKey lowers every
// install key through it.
TString Lowered(TString text)
{
    text.MakeLower();
    return text;
}

// A file's bytes as ReadWholeFile found them.
struct TFileBytes
{
    // What was read; empty when the file did not open or a stop came before the first block.
    std::vector<uint8_t> bytes;
    // False when TFile::Open failed; the other fields then keep their defaults.
    bool opened = false;
    // The file is larger than what was read.
    bool cut = false;
    // A stop was asked for while it was read: the bytes are part of it only.
    bool stopped = false;
};

// The bytes of a file, at most kMaxFileSize of them whatever size the file claims (a
// device claims none and never ends).
TFileBytes ReadWholeFile(const TString& path, TFileMode mode)
{
    TFileBytes read;
    TFile file;
    read.opened = file.Open(path, mode);
    if (!read.opened)
        return read;
    const int64_t claimed = file.GetSize();
    // Reserves room only for a claimed size above zero and below the bound; a zero, negative or
    // huge claim (a device, say) reserves nothing, and the vector grows as blocks arrive.
    read.bytes.reserve(claimed > 0 && claimed < int64_t(kMaxFileSize) ? size_t(claimed) + 1
                                                                      : size_t(0));
    uint8_t buffer[4096];
    for (;;) {
        // The stop is checked before each block, so even a source that never ends returns once a
        // stop is asked for.
        if (TStopRequest::IsRequested()) {
            read.stopped = true;
            return read;
        }
        // bytes.size() never exceeds kMaxFileSize, because the last block asked for is cut to the
        // room left.
        size_t room = kMaxFileSize - read.bytes.size();
        size_t got = file.Read(buffer, room < sizeof(buffer) ? room : sizeof(buffer));
        if (got == 0)
            break;
        read.bytes.insert(read.bytes.end(), buffer, buffer + got);
    }
    // Cut only when the bound was reached and one more byte can still be read, so a file of
    // exactly kMaxFileSize bytes is not cut.
    read.cut = read.bytes.size() == kMaxFileSize && file.Read(buffer, 1) == 1;
    if (read.cut)
        TraceLog("prefs: %s: larger than %zu bytes; only those are read", path.CStr(),
                 kMaxFileSize);
    return read;
}

// What stands at a disk location that cannot be read as the preferences file, or ""
// when it can be tried (or does not exist). Pipes and devices are never opened: opening
// one may wait for ever, and reading one may never end.
TString UnreadableReason(const TString& location)
{
    // A location that is not on disk gets "" and is left to the open in ReadWholeFile.
    if (!IsDiskLocation(location))
        return TString();
    TFileSystem& files = TFileSystem::Get();
    // Broken links are tested first, so a link to nowhere is named as such and not taken for a
    // missing file.
    if (files.IsBrokenLink(location.CStr()))
        return "a link that leads nowhere (a missing target or a loop)";
    if (files.IsFolder(location.CStr()))
        return "a folder";
    if (files.IsSpecialFile(location.CStr()))
        return "not a regular file";
    return TString();
}

// The first free name for a copy of the file at location: location + suffix, else that +
// ".2", ".3", ... A name is taken when anything at all stands there, readable or not.
std::string FreeKeptName(const std::string& location, const char* suffix)
{
    TFileSystem& files = TFileSystem::Get();
    const std::string first = location + suffix;
    if (!files.Exists(first))
        return first;
    // Counts up from 2 until a name is free: with "/d/prefs.dat.damaged" and
    // "/d/prefs.dat.damaged.2" taken, this returns "/d/prefs.dat.damaged.3".
    for (int number = 2;; ++number) {
        std::string numbered = first + "." + std::to_string(number);
        if (!files.Exists(numbered))
            return numbered;
    }
}

// Suffix for a file that exists but cannot be read; kDamagedSuffix in TPrefs.h is the one for a
// damaged file.
constexpr const char* kUnreadableSuffix = ".unreadable";

} // namespace

// Delegates with the two settings read through GetConfig, "" for either when unset.
TPrefs::TPrefs(bool saveEnabled)
    : TPrefs(saveEnabled, GetConfig("encryptionkey", ""), GetConfig("installkey", ""))
{
}

TPrefs::TPrefs(bool saveEnabled, const TString& encryptionKey, const TString& installKey)
    : mEncryptionKey(encryptionKey), mSaveEnabled(saveEnabled)
{
    // The cipher is keyed before Load, which deciphers the file's chunks with it; an empty key is
    // logged but still used.
    mCipher.Init(encryptionKey);
    if (encryptionKey.Length() == 0)
        TraceLog("ERROR: No encryption key set before TPrefs construction!");
    // An empty install key becomes "unknown"; Load may still replace it from install.txt or the
    // file.
    mInstallKey = installKey.Length() > 0 ? installKey : TString("unknown");
    Load();
}

TPrefs::~TPrefs() = default;

// ---------------------------------------------------------------------------------------
// Values

TPrefs::TSection& TPrefs::CurrentSection()
{
    // try_emplace makes an empty section for the current install key when none exists. Only then
    // does mItems grow, by the single item CountItems counts for a section.
    const auto [section, made] = mSections.try_emplace(mInstallKey);
    mItems += made ? 1 : 0;
    return section->second;
}

void TPrefs::SetInstallKey(const TString& key)
{
    // Keys are lowered here, so "Game" and "game" name one section; CurrentSection then makes sure
    // it exists, so the next save writes it even when it is empty.
    mInstallKey = Lowered(key);
    CurrentSection();
}

const TPrefs::TValue* TPrefs::FindValue(const TString& key, int user) const
{
    auto section = mSections.find(mInstallKey);
    // Entry 0 is the shared user -1 and entry n + 1 is player n: a section of 3 entries serves
    // users -1, 0 and 1, and any other user finds nothing.
    if (section == mSections.end() || user < -1 || user + 1 >= int(section->second.size()))
        return nullptr;
    const TEntry& entry = section->second[size_t(user + 1)];
    auto value = entry.find(key);
    return value == entry.end() ? nullptr : &value->second;
}

TString TPrefs::GetString(const TString& key, const TString& defaultValue, int user) const
{
    const TValue* value = FindValue(key, user);
    if (value == nullptr)
        return defaultValue;
    // The stored bytes go through PrefsText, which gives the text up to the first NUL, so a binary
    // value read as text may come back shorter.
    return PrefsText(value->data(), value->size());
}

int TPrefs::GetInt(const TString& key, int defaultValue, int user) const
{
    // The default goes in as "%d" text, so a missing key and a stored one both pass through atoi;
    // a stored value that is not a number gives 0.
    return std::atoi(GetString(key, TString::Printf("%d", defaultValue), user).CStr());
}

int TPrefs::GetBinary(const TString& key, void* buffer, int bufferSize, int user) const
{
    const TValue* value = FindValue(key, user);
    if (value == nullptr)
        return -1;
    int size = int(value->size());
    // A buffer that is too small is not filled in part: the caller gets the size to retry with.
    if (buffer == nullptr || bufferSize < size)
        return size;
    // An empty value skips memcpy, since its data() may be null.
    if (size > 0)
        std::memcpy(buffer, value->data(), value->size());
    return 0;
}

bool TPrefs::SetString(const TString& key, const TString& value, int user, bool saveNow)
{
    const uint8_t* text = reinterpret_cast<const uint8_t*>(value.CStr());
    // The stored bytes include the terminating NUL, so "ab" is kept as 3 bytes.
    return SetValue(key, TValue(text, text + value.Length() + 1), user, saveNow);
}

bool TPrefs::SetInt(const TString& key, int value, int user, bool saveNow)
{
    return SetString(key, TString::Printf("%d", value), user, saveNow);
}

bool TPrefs::SetBinary(const TString& key, const void* bytes, int count, int user, bool saveNow)
{
    // A null pointer is accepted only with count 0, which stores an empty value.
    if (count < 0 || (count > 0 && bytes == nullptr)) {
        TraceLog("prefs: %s: refused a value of %d bytes", key.CStr(), count);
        return false;
    }
    const uint8_t* begin = static_cast<const uint8_t*>(bytes);
    return SetValue(key, count > 0 ? TValue(begin, begin + count) : TValue(), user, saveNow);
}

bool TPrefs::SetValue(const TString& key, TValue value, int user, bool saveNow)
{
    // kMaxUser is kMaxEntryIndex - 1, so the entry index user + 1 never exceeds kMaxEntryIndex.
    if (user < -1 || user > kMaxUser) {
        TraceLog("prefs: %s: refused user %d (valid: -1 to %d)", key.CStr(), user, kMaxUser);
        return false;
    }
    // The enciphered "KVPR" payload (TPrefsFormat::PairChunkSize) must stay readable.
    if (key.Length() >= 0xffff ||
        TPrefsFormat::PairChunkSize(size_t(key.Length()), value.size()) - kChunkHeaderSize >
            kMaxChunkLength) {
        TraceLog("prefs: %s: refused a value of %zu bytes (too large for the file)", key.CStr(),
                 value.size());
        return false;
    }
    TSection& section = CurrentSection();
    // A shorter section grows to user + 2 entries: setting user 2 in a section of 1 entry makes 4
    // entries.
    const size_t entries = section.size() < size_t(user + 2) ? size_t(user + 2) : section.size();
    const bool newKey =
        section.size() < size_t(user + 2) || section[size_t(user + 1)].count(key) == 0;
    // more counts the new entries plus one for a new key: 1 entry and a new key for user 2 give 3
    // + 1 = 4. Replacing a value adds nothing, so it is never refused for the item bound.
    const size_t more = entries - section.size() + (newKey ? 1 : 0);
    if (more > 0 && mItems + more > TPrefsFormat::kMostItems) {
        TraceLog("prefs: %s: refused: the store holds the most sections, users and values a "
                 "file may hold (%zu)",
                 key.CStr(), TPrefsFormat::kMostItems);
        return false;
    }
    // Every check above comes before any change, so a refusal leaves the store as it was.
    section.resize(entries);
    section[size_t(user + 1)][key] = std::move(value);
    mItems += more;
    // The result of Save is not passed on: true still comes back when the write that follows
    // fails.
    if (saveNow)
        Save();
    return true;
}

size_t TPrefs::CountItems() const
{
    size_t items = 0;
    for (const auto& [name, section] : mSections) {
        // Each section counts 1, each of its entries 1 and each value 1, the same units SetValue
        // adds and DeleteUser removes from mItems.
        items += 1 + section.size();
        for (const TEntry& entry : section)
            items += entry.size();
    }
    return items;
}

int TPrefs::GetUserCount() const
{
    auto section = mSections.find(mInstallKey);
    if (section == mSections.end() || section->second.empty())
        return 0;
    // Entry 0 is the shared one, so a section of 3 entries has 2 players.
    return int(section->second.size()) - 1;
}

bool TPrefs::DeleteUser(int n)
{
    // n is a player index, so -1, the shared entry, is refused here.
    if (n < 0 || n >= GetUserCount()) {
        TraceLog("prefs: refused to delete user %d (users: %d)", n, GetUserCount());
        return false;
    }
    TSection& section = CurrentSection();
    // The entry's own item and each of its values leave mItems before the erase moves later
    // players down one.
    mItems -= 1 + section[size_t(n + 1)].size();
    section.erase(section.begin() + (n + 1));
    return true;
}

// ---------------------------------------------------------------------------------------
// Loading

TPrefs::TInstallText TPrefs::ReadInstallText()
{
    TFileBytes read = ReadWholeFile("install.txt", kFileReadText);
    TInstallText result;
    // exists follows only whether the file opened, so an empty install.txt gives exists with empty
    // text.
    result.exists = read.opened;
    result.text = TString(reinterpret_cast<const char*>(read.bytes.data()), int(read.bytes.size()));
    return result;
}

void TPrefs::Load()
{
    TInstallText install = ReadInstallText();
    // adopt: install.txt exists but is empty, so the key found first in the file is taken once it
    // is read.
    bool adopt = install.exists && install.text.Length() == 0;
    // A non-empty install.txt replaces the key given at construction; without the file that key
    // stays.
    if (install.exists && !adopt)
        mInstallKey = install.text;
    SetInstallKey(mInstallKey);

    // Every Load starts from kMissing with no reason, no kept name and nothing pending; the steps
    // below set what they find.
    mLosses.clear();
    mFileState = TFileState::kMissing;
    mUnreadableReason = TString();
    mKeptName.clear();
    mUnreadablePending = false;
    const TString resolved = ResolvePath(mFileName, false);
    TFileSystem& files = TFileSystem::Get();
    TString reason = UnreadableReason(resolved);
    if (reason.Length() > 0) {
        // Whatever stands there (a link whose target a synced folder has not brought back
        // yet, say) is the player's: it is set aside, never replaced, and the player told.
        mUnreadableReason = reason;
        mFileState = TFileState::kUnreadable;
        mUnreadablePending = true;
        // The kept name is picked now so GetKeptName can report it before the save that makes it;
        // KeepFoundFile picks again if the name has been taken since.
        mKeptName = FreeKeptName(resolved.CStr(), kUnreadableSuffix);
        TraceLog("ERROR: prefs: %s: is %s; not read; left as it is and set aside as %s at "
                 "the next save",
                 mFileName.CStr(), reason.CStr(), mKeptName.c_str());
        // Nothing is read; the sections already in memory stay as they were.
        return;
    }
    // A link's target becomes the location FileLocation gives, so saves and kept copies go beside
    // that file and the link stays.
    mLinkTarget = IsDiskLocation(resolved) ? files.LinkTarget(resolved.CStr()) : std::string();
    if (!mLinkTarget.empty())
        TraceLog("prefs: %s: a link to %s; read and saved there", mFileName.CStr(),
                 mLinkTarget.c_str());
    TFileBytes read = ReadWholeFile(mFileName, kFileReadBinary);
    mMoveDamagedAside = false;
    // Three outcomes: not opened, stopped midway, or bytes to parse.
    if (!read.opened)
        NoteUnopened();
    else if (read.stopped)
        NoteStopped();
    else
        ReadImage(std::move(read.bytes), read.cut, adopt);
    // Recounted from scratch after the readers added to mSections, so mItems matches what SetValue
    // checks against.
    mItems = CountItems();
}

void TPrefs::NoteUnopened()
{
    TFileSystem& files = TFileSystem::Get();
    const std::string location = FileLocation();
    // The reason is asked for only when nothing shows as existing there, and a non-empty one is
    // taken to mean the folder could not be searched.
    const std::string folderWhy =
        location.empty() || files.Exists(location) ? std::string() : files.WhyUnreadable(location);
    // When neither branch applies (no disk location, or nothing there and no reason given), the
    // state stays kMissing and a save simply writes a new file.
    if (!folderWhy.empty()) {
        // The folder cannot be searched (no permission, say): whether the file is there
        // cannot be told, so it is never taken for a missing one. Saves there fail, so
        // nothing in it is replaced; a file found there later is set aside first.
        mUnreadableReason = TString(folderWhy.c_str());
        mFileState = TFileState::kFolderUnreadable;
        mUnreadablePending = true;
        // The name is picked beside the file now; KeepFoundFile uses it only if a later save finds
        // a file there.
        mKeptName = FreeKeptName(location, kUnreadableSuffix);
        TraceLog("ERROR: prefs: %s: its folder cannot be opened (%s); nothing loaded; "
                 "nothing there is replaced",
                 mFileName.CStr(), mUnreadableReason.CStr());
    } else if (!location.empty() && files.Exists(location)) {
        // There, but not ours to read: never taken for a missing file, never replaced.
        const std::string why = files.WhyUnreadable(location);
        // An empty reason from the system is replaced, so GetUnreadableReason is never empty in
        // this state.
        mUnreadableReason = why.empty() ? TString("it could not be opened") : TString(why.c_str());
        mFileState = TFileState::kUnreadable;
        mUnreadablePending = true;
        mKeptName = FreeKeptName(location, kUnreadableSuffix);
        TraceLog("ERROR: prefs: %s: cannot be read (%s); nothing loaded; the file is left "
                 "as it is and set aside as %s at the next save",
                 mFileName.CStr(), mUnreadableReason.CStr(), mKeptName.c_str());
    }
}

void TPrefs::NoteStopped()
{
    // The program is ending: whatever was read of the file is no ground for a save.
    mFileState = TFileState::kStopped;
    TraceLog("prefs: %s: its reading was stopped (the program is asked to end); nothing is "
             "saved over it",
             mFileName.CStr());
}

void TPrefs::ReadImage(std::vector<uint8_t> bytes, bool cut, bool adopt)
{
    // Starts at kWhole; it becomes kDamaged below or kStopped through NoteStopped. An empty file
    // therefore stays kWhole.
    mFileState = TFileState::kWhole;
    bool whole = false;
    if (IsOlderForm(bytes.data(), bytes.size())) {
        // A file that could not be read is left alone rather than replaced by nothing.
        const TPrefsXmlReader::TOutcome read = ReadOlderForm(bytes.data(), bytes.size(), adopt);
        if (read == TPrefsXmlReader::TOutcome::kStopped) {
            NoteStopped();
            return;
        }
        // An XML file counts as whole only when read with no losses; any other outcome adds an
        // empty TLoss, so GetLosses is not empty for it.
        whole = read == TPrefsXmlReader::TOutcome::kRead && mLosses.empty();
        if (read != TPrefsXmlReader::TOutcome::kRead)
            mLosses.push_back(TLoss());
        // Only a whole XML file is rewritten in chunk form at once; a damaged one waits for a
        // save, which keeps it first.
        if (whole) {
            TraceLog("prefs: %s: converting the older XML form", mFileName.CStr());
            Save();
        }
    } else {
        const TChunksRead read = ReadChunks(bytes.data(), bytes.size(), adopt);
        if (read == TChunksRead::kStopped) {
            NoteStopped();
            return;
        }
        // kNothing and kDamaged both count as not whole here.
        whole = read == TChunksRead::kWhole;
    }
    if (!whole && !bytes.empty()) {
        mFileState = TFileState::kDamaged;
        // A file larger than what is read is kept by moving it aside whole.
        mMoveDamagedAside = cut;
        // Held in memory for KeepFoundFile, which writes these bytes to mKeptName.
        mDamagedOriginal = std::move(bytes);
        const std::string location = FileLocation();
        if (!location.empty())
            mKeptName = FreeKeptName(location, kDamagedSuffix);
    }
}

std::string TPrefs::FileLocation() const
{
    // A link's target comes first, so the temporary file and kept copies land beside the real
    // file.
    if (!mLinkTarget.empty())
        return mLinkTarget;
    const TString location = ResolvePath(mFileName, false);
    // A location not on disk gives "", which Save reports as no folder to save into.
    return IsDiskLocation(location) ? std::string(location.CStr()) : std::string();
}

bool TPrefs::LoadFromBytes(const uint8_t* data, size_t size)
{
    mLosses.clear();
    // Unlike Load, this leaves the install key, kept name and pending flags alone; only a stop
    // changes mFileState.
    const bool read = ReadBytes(data, size);
    mItems = CountItems();
    return read;
}

bool TPrefs::ReadBytes(const uint8_t* data, size_t size)
{
    if (IsOlderForm(data, size)) {
        const TPrefsXmlReader::TOutcome read = ReadOlderForm(data, size, false);
        if (read == TPrefsXmlReader::TOutcome::kStopped)
            mFileState = TFileState::kStopped;
        return read == TPrefsXmlReader::TOutcome::kRead;
    }
    const TChunksRead read = ReadChunks(data, size, false);
    if (read == TChunksRead::kStopped)
        mFileState = TFileState::kStopped;
    // A read with damage still counts as read here; only kNothing and kStopped give false.
    return read == TChunksRead::kWhole || read == TChunksRead::kDamaged;
}

TPrefs::TChunksRead TPrefs::ReadChunks(const uint8_t* data, size_t size, bool adoptInstallKey)
{
    // The reader adds straight into mSections under mInstallKey; its work, losses and leading
    // install key come back in read.
    TPrefsChunkReader::TResult read =
        TPrefsChunkReader(mCipher, mFileName).Read(data, size, mInstallKey, mSections);
    mReadWork = read.work;
    const bool whole = read.IsWhole();
    mLosses = std::move(read.losses);
    if (read.stopped)
        return TChunksRead::kStopped;
    if (!read.read)
        return TChunksRead::kNothing;
    // The leading key is adopted only after something was read, so a stopped or empty read keeps
    // the current key.
    if (adoptInstallKey)
        SetInstallKey(read.leadingKey);
    return whole ? TChunksRead::kWhole : TChunksRead::kDamaged;
}

bool TPrefs::IsOlderForm(const uint8_t* data, size_t size)
{
    // The two bytes "<>" mark the XML form; anything else, including a file under 2 bytes, goes to
    // the chunk reader.
    return size >= 2 && data[0] == '<' && data[1] == '>';
}

TPrefsXmlReader::TOutcome TPrefs::ReadOlderForm(const uint8_t* data, size_t size,
                                                bool adoptInstallKey)
{
    TPrefsXmlReader reader(mCipher, mEncryptionKey, mFileName);
    TPrefsXmlReader::TResult read = reader.Read(data, size, mSections);
    mReadWork = read.work;
    mLosses = std::move(read.losses);
    if (read.outcome == TPrefsXmlReader::TOutcome::kRead)
        SetInstallKey(adoptInstallKey && read.hasLeadingKey ? read.leadingKey : mInstallKey);
    return read.outcome;
}

// ---------------------------------------------------------------------------------------
// Saving

uint32_t TPrefs::ChunkChecksum(const uint8_t* data, size_t size)
{
    return TPrefsFormat::Checksum(data, size);
}

void TPrefs::AppendChunk(std::vector<uint8_t>& out, const char* tag, std::vector<uint8_t> plain,
                         bool encipher, const TPrefsFormat::TOwner* owner)
{
    const bool pair = std::memcmp(tag, "KVPR", 4) == 0;
    if (owner != nullptr)
        TPrefsFormat::AppendOwner(plain, *owner, pair);
    // The checksum covers owner and payload and is added before enciphering, so the cipher seals
    // it with them.
    AppendLE32(plain, TPrefsFormat::ChunkChecksum(plain.data(), plain.size(), owner != nullptr));
    const uint32_t flags = kCheckedFlag | (owner != nullptr ? TPrefsFormat::kOwnedFlag : 0u);
    out.insert(out.end(), tag, tag + 4);
    if (!encipher) {
        AppendLE32(out, uint32_t(plain.size()) | flags);
        out.insert(out.end(), plain.begin(), plain.end());
        return;
    }
    // The first Encrypt, given no output, yields the sealed size, so the length field can be
    // written before the second call fills the bytes.
    size_t sealedSize = mCipher.Encrypt(plain.data(), plain.size(), nullptr, 0, false);
    // The flag bits share the length field with the size.
    AppendLE32(out, uint32_t(sealedSize) | flags);
    size_t at = out.size();
    out.resize(at + sealedSize);
    mCipher.Encrypt(plain.data(), plain.size(), out.data() + at, sealedSize, false);
}

std::vector<uint8_t> TPrefs::BuildFileImage()
{
    // Key texts are written with their NUL.
    auto keyText = [](const TString& key) {
        const uint8_t* text = reinterpret_cast<const uint8_t*>(key.CStr());
        return std::vector<uint8_t>(text, text + key.Length() + 1);
    };
    std::vector<uint8_t> out;
    uint32_t chunks = 0;
    // chunks counts every chunk appended through append; "ENDS", appended directly, holds that
    // count of the chunks before it.
    auto append = [&](const char* tag, std::vector<uint8_t> plain, bool encipher,
                      const TPrefsFormat::TOwner* owner) {
        AppendChunk(out, tag, std::move(plain), encipher, owner);
        ++chunks;
    };
    // The current install key leads the file, and each section then repeats its own key, so a
    // damaged leading "IKEY" still leaves another to read.
    append("IKEY", keyText(mInstallKey), true, nullptr);
    for (const auto& [installKey, section] : mSections) {
        append("IKEY", keyText(installKey), true, nullptr);
        // Each user and value says whose it is, so that none is ever taken for another's
        // wherever damage moves it.
        TPrefsFormat::TOwner owner;
        owner.section = TPrefsFormat::SectionTag(installKey);
        for (size_t i = 0; i < section.size(); ++i) {
            // owner.entry is the entry index i, the same index the "USER" chunk holds as a u16.
            owner.entry = i;
            std::vector<uint8_t> index;
            AppendLE16(index, uint16_t(i));
            // "USER" chunks stay plain, yet still carry an owner and a checksum.
            append("USER", index, false, &owner);
            for (const auto& [key, value] : section[i]) {
                std::vector<uint8_t> pair;
                // The stored length counts the key's NUL, so key "ab" is stored as length 3.
                AppendLE16(pair, uint16_t(key.Length() + 1));
                std::vector<uint8_t> name = keyText(key);
                pair.insert(pair.end(), name.begin(), name.end());
                pair.insert(pair.end(), value.begin(), value.end());
                append("KVPR", std::move(pair), true, &owner);
            }
        }
    }
    std::vector<uint8_t> count;
    AppendLE32(count, chunks);
    // "ENDS" is plain and has no owner, and it is not counted in chunks.
    AppendChunk(out, "ENDS", count, false, nullptr);
    return out;
}

bool TPrefs::Save()
{
    // With saving disabled this reports success and writes nothing.
    if (!mSaveEnabled)
        return true;
    // After a stopped read nothing is written, so the file stays as it was found.
    if (mFileState == TFileState::kStopped) {
        TraceLog("prefs: %s: not saved: its reading was stopped, so the file is left as it is",
                 mFileName.CStr());
        return false;
    }
    std::vector<uint8_t> image = BuildFileImage();
    const std::string location = FileLocation();
    if (location.empty()) {
        TraceLog("prefs: %s: no folder to save into", mFileName.CStr());
        return false;
    }
    // Folders are made before KeepFoundFile, so a kept copy can be written beside the file.
    TPathMap::Get().CreateFoldersFor(location.c_str());
    // The found file is set aside or copied first; when that fails nothing is written.
    if (!KeepFoundFile(location))
        return false;
    std::string error;
    // Replace writes a temporary file beside location and renames it over; error gets the reason
    // on failure.
    if (!TSafeFile::Replace(location, image.data(), image.size(), &error)) {
        TraceLog("prefs: %s: not saved: %s", mFileName.CStr(), error.c_str());
        return false;
    }
    return true;
}

bool TPrefs::KeepFoundFile(const std::string& location)
{
    TFileSystem& files = TFileSystem::Get();
    std::string error;
    // Each Load sets up the unreadable case or the damaged one, not both; this one is handled
    // first.
    if (mUnreadablePending) {
        if (!files.Exists(location)) {
            // Gone since (moved away by someone else): nothing of it is replaced.
            mUnreadablePending = false;
            return true;
        }
        // The name picked at Load is picked again when something has taken it since, so no earlier
        // copy is replaced.
        if (mKeptName.empty() || files.Exists(mKeptName))
            mKeptName = FreeKeptName(location, kUnreadableSuffix);
        if (!TSafeFile::MoveAside(location, mKeptName, &error)) {
            TraceLog("ERROR: prefs: %s: not saved: the file that cannot be read could not be "
                     "set aside: %s",
                     mFileName.CStr(), error.c_str());
            return false;
        }
        TraceLog("prefs: %s: the file that cannot be read is set aside as %s", mFileName.CStr(),
                 mKeptName.c_str());
        // Cleared only after the move succeeded, so a failed save tries again next time.
        mUnreadablePending = false;
        return true;
    }
    // Nothing was kept from a damaged read, so the save goes straight on.
    if (mDamagedOriginal.empty())
        return true;
    if (mKeptName.empty() || files.Exists(mKeptName))
        mKeptName = FreeKeptName(location, kDamagedSuffix);
    // A cut file is renamed whole; otherwise the held bytes are written to mKeptName, and the
    // damaged file stays where it is for Save to replace.
    const bool kept = mMoveDamagedAside ? TSafeFile::MoveAside(location, mKeptName, &error)
                                        : TSafeFile::Replace(mKeptName, mDamagedOriginal.data(),
                                                             mDamagedOriginal.size(), &error);
    if (!kept) {
        TraceLog("prefs: %s: not saved: the damaged file could not be kept: %s", mFileName.CStr(),
                 error.c_str());
        return false;
    }
    TraceLog("prefs: %s: the damaged file is kept as %s", mFileName.CStr(), mKeptName.c_str());
    // Clearing makes later saves skip this step; shrink_to_fit gives the copy's memory back.
    mDamagedOriginal.clear();
    mDamagedOriginal.shrink_to_fit();
    return true;
}
