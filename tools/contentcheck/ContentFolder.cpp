/*
 * Indexes every regular file under a content root as a sorted set of '/'-separated names relative
 * to that root, then works out which of those files a requested name stands for. Open must run
 * first, because Has and Resolve only consult the set it fills. Resolve strips load options and
 * tries the name as given, then beside the asker's folder. ResolveExactly makes each try, falling
 * back from an exact match to the implicit extensions and then, when allowed, to "_"-extended base
 * names.
 */
#include "tools/contentcheck/ContentFolder.h"

#include <filesystem>

namespace {

// The extensions an extensionless picture or animation name is tried with, in order.
const char* const kImplicitExtensions[] = {".png", ".jpg", ".xml", ".anm"};

} // namespace

bool ContentFolder::Open(const std::string& root, std::string& reason)
{
    namespace fs = std::filesystem;
    // One error_code is shared by the folder test, the iterator and each relative() call. Any
    // failure ends the walk and is reported below rather than thrown.
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        reason = "no folder";
        return false;
    }
    mRoot = root;
    // Clearing keeps a second Open on another root from mixing its files with the first root's.
    mFiles.clear();
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        // generic_string gives '/' separators whatever the platform, so stored names compare equal
        // to the names content asks for.
        if (it->is_regular_file(error))
            mFiles.insert(fs::relative(it->path(), root, error).generic_string());
    }
    if (error) {
        reason = error.message();
        return false;
    }
    return true;
}

std::string ContentFolder::StripOptions(const std::string& name)
{
    // With no '?', find gives npos and substr keeps the whole name. "a.png?group=1000" gives
    // "a.png".
    return name.substr(0, name.find('?'));
}

std::string ContentFolder::FolderOf(const std::string& file)
{
    const size_t slash = file.rfind('/');
    // The trailing slash is kept so that FolderOf(asker) + name is a complete name: "fx/" +
    // "bubble.png".
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

bool ContentFolder::HasExtension(const std::string& name)
{
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    // A dot in a folder part does not count: in "v1.2/bar" the last dot lies before the last
    // slash, so there is no extension.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

std::vector<std::string> ContentFolder::Resolve(const std::string& name, const std::string& asker,
                                                bool allowBaseName) const
{
    const std::string plain = StripOptions(name);
    std::vector<std::string> found = ResolveExactly(plain, allowBaseName);
    // The asker's folder is tried only when the plain lookup found nothing and the asker sits in a
    // subfolder; for an asker at the root it would repeat the first lookup.
    if (found.empty() && !asker.empty() && !FolderOf(asker).empty())
        found = ResolveExactly(FolderOf(asker) + plain, allowBaseName);
    return found;
}

std::vector<std::string> ContentFolder::ResolveExactly(const std::string& name,
                                                       bool allowBaseName) const
{
    // An exact match is returned alone, even when extended variants of the name also exist.
    if (Has(name))
        return {name};
    // A name that carries its own extension gets neither implicit extensions nor base-name
    // matches.
    if (HasExtension(name))
        return {};
    std::vector<std::string> found;
    // Every matching extension is collected, not just the first, so "bar" with both bar.png and
    // bar.xml gives both files.
    for (const char* extension : kImplicitExtensions) {
        if (Has(name + extension))
            found.push_back(name + extension);
    }
    if (!found.empty())
        return found;
    std::vector<std::string> extended;
    if (allowBaseName) {
        const std::string prefix = name + "_";
        // lower_bound lands on the first name at or after the prefix in sorted order. The loop
        // stops at the first name that no longer starts with it, so only the "name_" run is
        // visited.
        for (auto it = mFiles.lower_bound(prefix);
             it != mFiles.end() && it->compare(0, prefix.size(), prefix) == 0; ++it) {
            // Files deeper down are skipped: for the prefix "gui/loading_", "gui/loading_bar.png"
            // is kept and "gui/loading_x/a.png" is not.
            if (it->find('/', prefix.size()) == std::string::npos)
                extended.push_back(*it);
        }
    }
    return extended;
}

bool ContentFolder::EndsWith(const std::string& name, const std::string& end)
{
    // The size test comes first so that name.size() - end.size() cannot wrap around below zero.
    return name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
}
