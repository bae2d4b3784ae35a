/*
 * Reads the resident set from a statm-style file on every call, opening, reading and closing it
 * anew, and multiplies its page count by the page size taken once at construction. A failed read
 * hands its cause back to GetResidentBytes, which logs the first failure of each object and
 * returns empty.
 */
#include "engine/platform/posix/TPosixProcessMemory.h"

#include "engine/platform/TPlatformLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <utility>

namespace {

// statm is a handful of numbers on one line; more than this is not a statm file.
constexpr size_t kMaxStatmBytes = 256;

// The unsigned decimal number at text, after blanks; text moves past it. Empty without
// digits or beyond 64 bits.
std::optional<uint64_t> ReadNumber(const char*& text)
{
    while (*text == ' ')
        ++text;
    if (*text < '0' || *text > '9')
        return std::nullopt;
    uint64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const uint64_t digit = static_cast<uint64_t>(*text - '0');
        // Tests for overflow before multiplying: at a value of 1844674407370955161 (UINT64_MAX /
        // 10), any further digit above 5 is refused.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

uint64_t PageSize()
{
    const long size = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure, and 4096 is used then.
    return size > 0 ? static_cast<uint64_t>(size) : 4096;
}

} // namespace

TPosixProcessMemory::TPosixProcessMemory(std::string statmPath)
    : mPath(std::move(statmPath)), mPageSize(PageSize())
{
}

std::optional<uint64_t> TPosixProcessMemory::GetResidentBytes()
{
    std::string cause;
    const std::optional<uint64_t> pages = ReadResidentPages(cause);
    // Example: with 4096-byte pages, 250 resident pages give 1,024,000 bytes.
    if (pages)
        return *pages * mPageSize;
    // Logged only on this object's first failure; later failures return empty quietly.
    if (!mReported) {
        mReported = true;
        TPlatformLog::Write(kUnreadableLog, mPath.c_str(), cause.c_str());
    }
    return std::nullopt;
}

std::optional<uint64_t> TPosixProcessMemory::ReadResidentPages(std::string& cause) const
{
    const int descriptor = open(mPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        cause = std::strerror(errno);
        return std::nullopt;
    }
    char text[kMaxStatmBytes + 1];
    // A single read of at most 256 bytes; errno is saved before close can change it.
    const ssize_t length = read(descriptor, text, kMaxStatmBytes);
    const int readError = errno;
    close(descriptor);
    if (length < 0) {
        cause = std::strerror(readError);
        return std::nullopt;
    }
    // The buffer has room for the terminator at any length read, zero included.
    text[length] = '\0';
    const char* at = text;
    const std::optional<uint64_t> size = ReadNumber(at);
    const std::optional<uint64_t> resident = size ? ReadNumber(at) : std::nullopt;
    // The second number must end at a blank, a newline or the text's end, so "12 34x" is refused.
    if (!resident || (*at != ' ' && *at != '\n' && *at != '\0')) {
        cause = "no size and resident size at its start";
        return std::nullopt;
    }
    if (*resident > *size) {
        cause = "a resident size beyond the process's size";
        return std::nullopt;
    }
    // Checked here so that the multiplication in GetResidentBytes cannot wrap.
    if (*resident > UINT64_MAX / mPageSize) {
        cause = "a resident size beyond 64 bits of bytes";
        return std::nullopt;
    }
    return *resident;
}

void TPosixProcessMemory::TrimHeap()
{
#if defined(__GLIBC__)
    // Only with glibc; elsewhere TrimHeap does nothing.
    malloc_trim(0);
#endif
}
