#include "engine/platform/TSafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(std::string* error, const std::string& what)
{
    if (error != nullptr)
        *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t written = write(fd, bytes + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += size_t(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void SyncFolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "."
                         : slash == 0               ? "/"
                                                    : path.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

} // namespace

bool TSafeFile::Replace(const std::string& path, const void* data, size_t size, std::string* error)
{
    std::string temporary = path + ".tmp";
    // A temporary file left by an earlier run, or a link planted in its place, is removed
    // rather than written through: the new one must be a file of our own making.
    // Only what stands there is removed: on a read-only disk removing a name that is not
    // there fails too, and that is no stale file to speak of.
    struct stat info
    {
    };
    if (lstat(temporary.c_str(), &info) == 0 && unlink(temporary.c_str()) != 0 && errno != ENOENT)
        return Fail(error, "cannot remove the stale " + temporary);
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(error, "cannot create " + temporary);
    bool written = WriteAll(fd, data, size);
    if (!written) {
        Fail(error, "cannot write " + temporary);
    } else if (fsync(fd) != 0) {
        written = Fail(error, "cannot flush " + temporary);
    }
    if (close(fd) != 0 && written)
        written = Fail(error, "cannot close " + temporary);
    if (!written) {
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot rename " + temporary);
        unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool TSafeFile::MoveAside(const std::string& from, const std::string& to, std::string* error)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolderOf(to);
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return Fail(error, "cannot rename " + from + " to " + to);
    // A file system that cannot promise not to replace: look first, then rename.
    struct stat info
    {
    };
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return Fail(error, "cannot rename " + from + " to " + to);
    }
    if (rename(from.c_str(), to.c_str()) != 0)
        return Fail(error, "cannot rename " + from + " to " + to);
    SyncFolderOf(to);
    return true;
}
