/*
 * The class is final, so its overrides can be called directly. Its yes-or-no and string queries
 * answer false or an empty string for an empty path without a system call, but ListFolder takes an
 * empty path as the current folder.
 */
#pragma once

#include "engine/platform/TFileSystem.h"

// TFileSystem on POSIX calls: access, lstat, realpath, mkdir, opendir/readdir with lstat, mmap.
class TPosixFileSystem final : public TFileSystem
{
public:
    bool IsReadable(const std::string& path) override;
    bool IsReadWritable(const std::string& path) override;
    bool IsFolder(const std::string& path) override;
    bool IsSpecialFile(const std::string& path) override;
    bool IsBrokenLink(const std::string& path) override;
    bool Exists(const std::string& path) override;
    std::string WhyUnreadable(const std::string& path) override;
    std::string LinkTarget(const std::string& path) override;
    bool MakeFolder(const std::string& path) override;
    bool ListFolder(const std::string& path, std::vector<TFolderEntry>& entries) override;
    std::unique_ptr<TMappedFile> MapReadOnly(const std::string& path) override;
};
