/*
 * Answers questions about paths with single POSIX calls, each guarded so that an empty path gives
 * false or an empty string instead of a call on the empty name; ListFolder alone reads an empty
 * path as the current folder. The queries built on stat follow links, while Exists, IsBrokenLink
 * and LinkTarget look at the link itself through lstat. MapReadOnly hands the path straight to
 * TPosixMappedFile.
 */
#include "engine/platform/posix/TPosixFileSystem.h"

#include "engine/platform/posix/TPosixMappedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lone "/" is kept as it is: "a//" becomes "a", and "/" stays "/".
std::string StripTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

bool TPosixFileSystem::IsReadable(const std::string& path)
{
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}

bool TPosixFileSystem::IsReadWritable(const std::string& path)
{
    return !path.empty() && access(path.c_str(), R_OK | W_OK) == 0;
}

bool TPosixFileSystem::IsFolder(const std::string& path)
{
    struct stat info
    {
    };
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool TPosixFileSystem::IsSpecialFile(const std::string& path)
{
    struct stat info
    {
    };
    // Follows links, so a link to a pipe or a device counts; a broken link fails stat and is not
    // special.
    return !path.empty() && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
           !S_ISREG(info.st_mode);
}

bool TPosixFileSystem::IsBrokenLink(const std::string& path)
{
    struct stat info
    {
    };
    // True when the name is a link whose target stat cannot reach, as with a missing target.
    return !path.empty() && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
           stat(path.c_str(), &info) != 0;
}

bool TPosixFileSystem::Exists(const std::string& path)
{
    struct stat info
    {
    };
    // Uses lstat, so a broken link still exists.
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}

std::string TPosixFileSystem::WhyUnreadable(const std::string& path)
{
    if (path.empty())
        return std::string();
    // Non-blocking, so that a pipe standing there cannot make the question wait.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return std::string();
    }
    // A missing file gives an empty answer just as an openable one does; any other failure, such
    // as EACCES, gives strerror's text.
    return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
}

std::string TPosixFileSystem::LinkTarget(const std::string& path)
{
    struct stat info
    {
    };
    if (path.empty() || lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return std::string();
    // realpath resolves every link along the way, not only the first, and returns a malloc'd
    // absolute path, which is freed here after it is copied.
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return std::string();
    std::string target(resolved);
    std::free(resolved);
    return target;
}

bool TPosixFileSystem::MakeFolder(const std::string& path)
{
    // Makes one level only; 0755 is narrowed by the process umask, and an existing name fails.
    return !path.empty() && mkdir(path.c_str(), 0755) == 0;
}

bool TPosixFileSystem::ListFolder(const std::string& path, std::vector<TFolderEntry>& entries)
{
    entries.clear();
    DIR* dir = opendir(path.empty() ? "." : path.c_str());
    if (dir == nullptr) {
        return false;
    }
    // With an empty path, names are stat'ed relative to the current folder as they stand.
    const std::string base = path.empty() ? std::string() : StripTrailingSlashes(path) + "/";
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        const std::string full = base + entry->d_name;
        struct stat info
        {
        };
        // A name that has vanished since readdir, or that cannot be stat'ed, is skipped.
        if (lstat(full.c_str(), &info) != 0) {
            continue;
        }
        if (S_ISLNK(info.st_mode)) {
            // Follow links to files only: a link to a folder could close a cycle.
            if (stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
                continue;
            }
        }
        // Only folders and regular files are listed, the files possibly reached through a link.
        if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) {
            continue;
        }
        entries.push_back({entry->d_name, S_ISDIR(info.st_mode)});
    }
    closedir(dir);
    // Sorted by the names' byte order, since readdir promises no order.
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.name < b.name; });
    return true;
}

std::unique_ptr<TMappedFile> TPosixFileSystem::MapReadOnly(const std::string& path)
{
    return TPosixMappedFile::Map(path);
}
