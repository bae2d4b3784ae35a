/*
 * Maps lower-case virtual paths to disk, package or memory locations through one process-wide
 * instance. Resolve looks the key up in mEntries first, then hands "::" and data-folder names to
 * FindBelow, which parses the name with TContainedPath and walks it down the disk with FindOnDisk,
 * folding case one component at a time. Data-folder results are written back into mEntries.
 * LoadFinalList fills the exclusion set from the list file before ScanFolder walks the assets and
 * data folders, so the list must be parsed first. The folder setters must run before
 * LoadFinalList, because ToDiskPath and the scans read them.
 */
#include "engine/foundation/files/TPathMap.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TContainedPath.h"
#include "engine/foundation/files/TPackageList.h"
#include "engine/platform/TFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// In bytes: a list file of this size or larger is not read at all, and LoadFinalList logs it
// instead.
constexpr long kMaxListFileSize = 100000;
// ScanFolder starts the named folder at depth 0, so at most 65 levels (0 through 64) are listed.
constexpr int kMaxScanDepth = 64; // a guard besides not following folder links

// One data-folder prefix and a member pointer to the folder it names, so ResolvePrefixed can read
// the folder through this->*folder instead of branching once per prefix.
struct TPrefix
{
    const char* name;
    const TString TPathMap::*folder;
};

// rfind from position 0 can only match at 0, so this tests the prefix without searching the rest
// of text.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Only A to Z are folded; every other byte, including those of UTF-8 sequences, compares as it is.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first, so std::equal never reads past the end of b.
bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

TString Lowered(const TString& text)
{
    TString result = text;
    result.MakeLower();
    return result;
}

// An empty base returns name unchanged, so a relative name stays relative; "a/" with "b" and "a"
// with "b" both give "a/b".
std::string JoinPath(const std::string& base, const std::string& name)
{
    if (base.empty()) {
        return name;
    }
    if (base.back() == '/') {
        return base + name;
    }
    return base + "/" + name;
}

// At least one character is kept, so "/" stays "/" and does not become the empty string that means
// unset; "data//" becomes "data".
TString StripTrailingSeparators(const TString& folder)
{
    std::string text = folder.CStr();
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) {
        text.pop_back();
    }
    return TString(text.c_str());
}

// The real spelling of one name in folder that equals name without regard to case, or
// "" when there is none.
std::string FindNameNoCase(const std::string& folder, const std::string& name)
{
    std::vector<TFileSystem::TFolderEntry> entries;
    // An empty folder means the current one, which is listed as ".".
    if (!TFileSystem::Get().ListFolder(folder.empty() ? "." : folder, entries)) {
        return std::string();
    }
    // When several names differ only in case, the first one in listing order wins.
    for (const TFileSystem::TFolderEntry& entry : entries) {
        if (EqualNoCase(entry.name, name)) {
            return entry.name;
        }
    }
    return std::string();
}

// The disk path of path below base, each component spelt as it is on disk when a
// component of any case exists there; components that do not exist keep the given
// spelling.
std::string FindOnDisk(const std::string& base, const TContainedPath& path)
{
    // The exact spelling is tried first, so a path whose case already matches costs a single
    // check.
    const std::string exact = JoinPath(base, path.GetText());
    TFileSystem& fileSystem = TFileSystem::Get();
    if (path.GetComponents().empty() || fileSystem.IsReadable(exact)) {
        return exact;
    }
    // Once a component has no match, nothing below it can be found either, so matching stops and
    // the remaining components are appended as given.
    std::string result = base;
    bool matching = true;
    for (const std::string& name : path.GetComponents()) {
        std::string candidate = JoinPath(result, name);
        // A readable candidate already has the right spelling and needs no folder listing.
        if (matching && !fileSystem.IsReadable(candidate)) {
            const std::string real = FindNameNoCase(result, name);
            if (real.empty()) {
                matching = false;
            } else {
                candidate = JoinPath(result, real);
            }
        }
        result = candidate;
    }
    return result;
}

// The one way from a virtual path to the disk: relative, the text after path's prefix,
// must name something below folder. "" when it would leave it: the refusal is logged
// once here and errno says EACCES, as the system says of a file it will not open, so a
// caller that reports the C library's error ("cannot read %s: %s") reads as for any file
// it may not open.
std::string FindBelow(const std::string& folder, const std::string& relative, const TString& path)
{
    // Parse fills refusal with its reason when it rejects the name, and that reason goes into the
    // log line.
    const char* refusal = "";
    const std::optional<TContainedPath> inside = TContainedPath::Parse(relative, &refusal);
    if (!inside) {
        constexpr int kShownLength = 200; // of a name that may be as long as a script likes
        const TString shown =
            path.Length() > kShownLength ? path.Substr(0, kShownLength) + "..." : path;
        TraceLog(TPathMap::kRefusedLog, shown.CStr(), refusal);
        errno = EACCES;
        return std::string();
    }
    return FindOnDisk(folder, *inside);
}

} // namespace

TPathMap& TPathMap::Get()
{
    static TPathMap sInstance;
    return sInstance;
}

void TPathMap::SetDataFolders(const TString& user, const TString& common, const TString& desktop)
{
    mUserFolder = StripTrailingSeparators(user);
    mCommonFolder = StripTrailingSeparators(common);
    mDesktopFolder = StripTrailingSeparators(desktop);
}

void TPathMap::SetWorkingFolder(const TString& folder)
{
    mWorkingFolder = StripTrailingSeparators(folder);
}

// A loop, so that a leading "assets/" can be dropped and the remainder looked up again; every
// other branch returns.
TString TPathMap::Resolve(const TString& path, bool mustExist)
{
    TString current = path;
    for (;;) {
        // Keys are stored in lower case, so the lookup uses the lowered text while current keeps
        // the caller's spelling for Substr.
        const TString key = Lowered(current);
        const auto found = mEntries.find(key);
        if (found != mEntries.end()) {
            return found->second;
        }
        const std::string text = key.CStr();
        // "::" paths are handled before the exclusion check and are never stored in the map, so
        // each call consults the disk again.
        if (StartsWith(text, "::")) {
            const std::string disk = FindBelow(mWorkingFolder.CStr(), text.substr(2), path);
            return !disk.empty() && TFileSystem::Get().IsReadable(disk) ? TString(disk.c_str())
                                                                        : TString();
        }
        // Exclusions apply only with mustExist, and only after the map lookup, so a key already in
        // mEntries is returned even when it is excluded.
        if (mustExist && mExclusions.count(key) != 0) {
            return TString();
        }
        if (StartsWith(text, "user:") || StartsWith(text, "common:") ||
            StartsWith(text, "desktop:")) {
            return ResolvePrefixed(key, path, mustExist);
        }
        // "assets/x" becomes "x" with mustExist cleared, so the retry skips the exclusion check;
        // "Assets\Scripts/A.lua" retries as "Scripts/A.lua" and is looked up as "scripts/a.lua".
        if (text.size() > 6 && StartsWith(text, "assets") && (text[6] == '/' || text[6] == '\\')) {
            current = current.Substr(7);
            mustExist = false;
            continue;
        }
        return TString();
    }
}

// key is already lower case and begins with one of the three prefixes; path is used only in the
// refusal log.
TString TPathMap::ResolvePrefixed(const TString& key, const TString& path, bool mustExist)
{
    static const TPrefix kPrefixes[] = {
        {"user:", &TPathMap::mUserFolder},
        {"common:", &TPathMap::mCommonFolder},
        {"desktop:", &TPathMap::mDesktopFolder},
    };
    const std::string text = key.CStr();
    for (const TPrefix& prefix : kPrefixes) {
        if (!StartsWith(text, prefix.name)) {
            continue;
        }
        const TString& folder = this->*prefix.folder;
        if (folder.Length() == 0) {
            return TString(); // never let an unset folder turn into the file-system root
        }
        // The prefix length comes from the table, so "desktop:x" passes "x" to be found below the
        // desktop folder.
        const std::string disk =
            FindBelow(folder.CStr(), text.substr(std::string(prefix.name).size()), path);
        // Without mustExist a missing file still resolves, so a writer gets the path it is about
        // to create.
        if (disk.empty() || (mustExist && !TFileSystem::Get().IsReadWritable(disk))) {
            return TString();
        }
        const TString location(disk.c_str());
        mEntries[key] = location;
        return location;
    }
    // Not reached for keys passed by Resolve, which tests the same three prefixes before calling.
    return TString();
}

// key is used as given, with no lowering.
TString TPathMap::Find(const TString& key) const
{
    const auto found = mEntries.find(key);
    return found != mEntries.end() ? found->second : TString();
}

// Overwrites any existing entry; the key is stored as given, so Resolve, which looks up lowered
// text, finds it only if it is lower case.
void TPathMap::Set(const TString& key, const TString& location)
{
    mEntries[key] = location;
}

void TPathMap::Remove(const TString& key)
{
    mEntries.erase(key);
}

// The map is sorted, so upper_bound of the cursor gives the next key, and repeated calls starting
// with an empty cursor walk every key under prefix.
bool TPathMap::Enumerate(const TString& prefix, TString& cursor, bool recursive) const
{
    const TString lowPrefix = Lowered(prefix);
    // With an empty cursor the search starts after the prefix itself, so a key equal to the prefix
    // is skipped.
    auto it = mEntries.upper_bound(cursor.Length() > 0 ? cursor : lowPrefix);
    if (!recursive) {
        // With prefix "scripts/" (length 8), "scripts/a.lua" has its only "/" at 7 and is kept,
        // while "scripts/ai/b.lua" has one at 10 and is passed over.
        while (it != mEntries.end() && it->first.FindChar('/', 0, lowPrefix.Length() + 1) >= 0) {
            ++it;
        }
    }
    // Keys sharing the prefix are contiguous in sort order, so the first key that lacks it ends
    // the walk.
    if (it == mEntries.end() || it->first.Find(lowPrefix) != 0) {
        return false;
    }
    cursor = it->first;
    return true;
}

bool TPathMap::ParseFileList(const TString& text, bool add)
{
    bool sawClear = false;
    const std::string all = text.CStr();
    size_t start = 0;
    while (start < all.size()) {
        // Any run of blanks, tabs, CR or LF separates tokens, so empty lines and CRLF line ends
        // add nothing.
        const size_t begin = all.find_first_not_of(" \t\n\r", start);
        if (begin == std::string::npos) {
            break;
        }
        size_t end = all.find_first_of(" \t\n\r", begin);
        if (end == std::string::npos) {
            end = all.size();
        }
        const TString token = Lowered(TString(all.substr(begin, end - begin).c_str()));
        // "-*" clears the set whatever add is, and the tokens after it are still applied, so "-*
        // a" with add leaves only "a".
        if (token == TString("-*")) {
            mExclusions.clear();
            sawClear = true;
        } else if (add) {
            mExclusions.insert(token);
        } else {
            mExclusions.erase(token);
        }
        start = end;
    }
    return sawClear;
}

// Exact match only: a folder key keeps its files out because ScanFolder skips the folder entry
// before recursing, not because of this lookup.
bool TPathMap::IsNotInFileList(const TString& key) const
{
    return mExclusions.count(key) == 0;
}

void TPathMap::LoadFinalList()
{
    // The list file is found relative to the working folder, as the assets folder is.
    const TString listName = ToDiskPath(mFirstPeek ? "firstpeek.txt" : "final.txt");
    if (FILE* file = std::fopen(listName.CStr(), "rb")) {
        // The size comes from seeking to the end; ftell's -1 on failure goes to the logged branch.
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        if (size >= 0 && size < kMaxListFileSize) {
            std::string text(static_cast<size_t>(size), '\0');
            std::fseek(file, 0, SEEK_SET);
            // The string is shrunk to the count fread returned, so a short read parses only the
            // bytes that were read.
            text.resize(std::fread(text.data(), 1, text.size(), file));
            ParseFileList(TString(text.c_str()), true);
        } else {
            TraceLog(
                "files: %s: %ld bytes, not below the limit of %ld: not read, nothing is left out",
                listName.CStr(), size, kMaxListFileSize);
        }
        std::fclose(file);
    }
    // Must follow the parse, because ScanFolder checks the exclusion set for every entry.
    ScanAssetFolder("assets", TString());
    // Even when embedded, the assets folder has already been scanned; only the data folders are
    // skipped.
    if (mEmbedded) {
        return;
    }
    // An unset data folder is skipped, so no scan runs with an empty folder path.
    if (mUserFolder.Length() > 0) {
        ScanAssetFolder(mUserFolder, "user:");
    }
    if (mCommonFolder.Length() > 0) {
        ScanAssetFolder(mCommonFolder, "common:");
    }
}

// Paths starting with "/", and any path when no working folder is set, come back unchanged;
// "assets" with working folder "/game" becomes "/game/assets".
TString TPathMap::ToDiskPath(const TString& folder) const
{
    if (folder.CharAt(0) == '/' || mWorkingFolder.Length() == 0) {
        return folder;
    }
    return TString(JoinPath(mWorkingFolder.CStr(), folder.CStr()).c_str());
}

// folder serves both as the disk folder, after ToDiskPath, and as the stem source, so an empty
// prefix derives keys from the folder name as given.
void TPathMap::ScanAssetFolder(const TString& folder, const TString& prefix)
{
    ScanFolder(ToDiskPath(folder), folder, prefix, 0);
}

void TPathMap::ScanFolder(const TString& diskFolder, const TString& stemSource,
                          const TString& prefix, int depth)
{
    if (depth > kMaxScanDepth) {
        TraceLog("files: %s: folders nested deeper than %d, not scanned", diskFolder.CStr(),
                 kMaxScanDepth);
        return;
    }
    // Packages come first, so a loose file stored below overwrites a package entry that has the
    // same key.
    RegisterPackages(diskFolder);

    // The prefix "." only marks keys relative to the folder and never appears in a key.
    const bool relative = prefix == TString(".");
    TString keyPrefix = relative ? TString() : prefix;
    std::string stem;
    // Only an empty prefix derives a stem; a named prefix already holds the parent path, because
    // the recursion passes key + "/" as the next prefix.
    if (prefix.Length() == 0) {
        stem = Lowered(stemSource).CStr();
        // "assets/ui" gives the stem "ui/", while "assets" gives an empty stem, so files of the
        // assets folder itself are keyed by their name alone.
        if (StartsWith(stem, "assets")) {
            stem = stem.size() > 7 ? stem.substr(7) : std::string();
        }
        if (!stem.empty()) {
            stem += '/';
        }
    }
    std::vector<TFileSystem::TFolderEntry> entries;
    // A folder that cannot be listed adds nothing and is not logged.
    if (!TFileSystem::Get().ListFolder(diskFolder.CStr(), entries)) {
        return;
    }
    for (const TFileSystem::TFolderEntry& entry : entries) {
        const TString name(entry.name.c_str());
        // Only the entry name is lowered; keyPrefix keeps the case it was given.
        const TString key = keyPrefix + TString(stem.c_str()) + Lowered(name);
        // An excluded file is not stored and an excluded folder is not entered, so nothing beneath
        // it is scanned.
        if (!IsNotInFileList(key)) {
            continue;
        }
        // The disk path keeps the entry's real spelling, while the key is lowered.
        const TString diskPath(JoinPath(diskFolder.CStr(), entry.name).c_str());
        if (!entry.isFolder) {
            mEntries[key] = diskPath;
        } else if (prefix.Length() > 0) {
            // With a prefix, the child key plus "/" becomes the next prefix, for example
            // "user:saves/"; without one, the stem source grows by the entry's real name and the
            // stem is derived again.
            ScanFolder(diskPath, diskPath, key + '/', depth + 1);
        } else {
            ScanFolder(diskPath, TString(JoinPath(stemSource.CStr(), entry.name).c_str()),
                       TString(), depth + 1);
        }
    }
}

void TPathMap::CreateFoldersFor(const TString& location) const
{
    const std::string path = location.CStr();
    std::string base;
    for (const TString* folder : {&mUserFolder, &mCommonFolder}) {
        const std::string text = folder->CStr();
        // The location must lie strictly below a data folder, with "/" right after the folder's
        // path, so "/data/user2/x" does not count as below "/data/user".
        if (!text.empty() && path.size() > text.size() && StartsWith(path, text.c_str()) &&
            path[text.size()] == '/') {
            base = text;
            break;
        }
    }
    if (base.empty()) {
        return;
    }
    TFileSystem& fileSystem = TFileSystem::Get();
    // The search starts past the separator that follows base, so the data folder is never made,
    // and the file name has no "/" after it; with base "/u", "/u/a/b/f.txt" checks "/u/a" and then
    // "/u/a/b".
    size_t slash = path.find('/', base.size() + 1);
    while (slash != std::string::npos) {
        const std::string folder = path.substr(0, slash);
        // A folder that is already readable and writable is left as it is.
        if (!fileSystem.IsReadWritable(folder)) {
            fileSystem.MakeFolder(folder);
        }
        slash = path.find('/', slash + 1);
    }
}

void TPathMap::Clear()
{
    mEntries.clear();
    mExclusions.clear();
}

void TPathMap::Reset()
{
    Clear();
    *this = TPathMap();
}

bool IsDiskLocation(const TString& location)
{
    return location.Length() > 0 && location.CharAt(0) != '@' && location.CharAt(0) != '&';
}

TString ResolvePath(const TString& path, bool mustExist)
{
    return TPathMap::Get().Resolve(path, mustExist);
}

bool EnumeratePathMap(const TString& prefix, TString& cursor, bool recursive)
{
    return TPathMap::Get().Enumerate(prefix, cursor, recursive);
}

void ScanAssetFolder(const TString& folder, const TString& prefix)
{
    TPathMap::Get().ScanAssetFolder(folder, prefix);
}

void LoadFinalList()
{
    TPathMap::Get().LoadFinalList();
}

bool ParseFileList(const TString& text, bool add)
{
    return TPathMap::Get().ParseFileList(text, add);
}

bool IsNotInFileList(const TString& key)
{
    return TPathMap::Get().IsNotInFileList(key);
}
