// Virtual paths through the file layer's resolution: the input as a path of its own and
// after each prefix ("user:", "common:", "desktop:", "::", "assets/"), resolved for
// reading and for writing over a small tree of real folders. Whatever the name, every
// location found must lie inside the working folder or a data folder, with no "." or ".."
// component after it; an input that resolves anywhere else is a finding. The name's own
// reading (TContainedPath) is checked too: its components are never "", "." or "..".
#include "engine/foundation/files/TContainedPath.h"
#include "engine/foundation/files/TPathMap.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// A temporary tree: work/ (the working folder, with an assets folder), user/, common/
// and desktop/, and a file beside them that no name may reach. Removed at exit.
class TPathTree
{
public:
    TPathTree()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-paths-XXXXXX").string();
        mRoot = mkdtemp(pattern.data());
        for (const char* file :
             {"work/assets/a.txt", "work/Sub/B.txt", "user/x.txt", "user/Lang/s.xml",
              "common/c/d.txt", "desktop/e.txt", "outside.txt"}) {
            const std::filesystem::path path = mRoot + "/" + file;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "x";
        }
    }
    ~TPathTree()
    {
        std::error_code error;
        std::filesystem::remove_all(mRoot, error);
    }

    std::string Folder(const char* name) const { return mRoot + "/" + name; }

private:
    std::string mRoot;
};

// True when location is folder itself or a path below it with no "." or ".." component.
bool IsBelow(const std::string& location, const std::string& folder)
{
    if (location.compare(0, folder.size(), folder) != 0)
        return false;
    const std::string rest = location.substr(folder.size());
    if (rest.empty())
        return true;
    if (rest[0] != '/')
        return false;
    size_t start = 1;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        const std::string name = rest.substr(start, end - start);
        if (name == "." || name == "..")
            return false;
        start = end + 1;
    }
    return true;
}

void Check(const TPathTree& tree, const std::string& path, bool mustExist)
{
    const std::string location = ResolvePath(path.c_str(), mustExist).CStr();
    if (location.empty())
        return;
    for (const char* folder : {"work", "user", "common", "desktop"}) {
        if (IsBelow(location, tree.Folder(folder)))
            return;
    }
    std::fprintf(stderr, "path_resolve: %s resolved outside its folders, to %s\n", path.c_str(),
                 location.c_str());
    std::abort();
}

void CheckReading(const std::string& text)
{
    const std::optional<TContainedPath> path = TContainedPath::Parse(text);
    if (!path)
        return;
    for (const std::string& name : path->GetComponents()) {
        if (name.empty() || name == "." || name == "..") {
            std::fprintf(stderr, "path_resolve: %s kept the component \"%s\"\n", text.c_str(),
                         name.c_str());
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TPathTree tree;
    // Names are C strings: the engine never sees what follows a NUL byte.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::char_traits<char>::length(text.c_str()));

    TPathMap& map = TPathMap::Get();
    map.Clear(); // resolved data-folder names are remembered; each input starts afresh
    map.SetWorkingFolder(tree.Folder("work").c_str());
    map.SetDataFolders(tree.Folder("user").c_str(), tree.Folder("common").c_str(),
                       tree.Folder("desktop").c_str());
    CheckReading(text);
    for (const char* prefix : {"", "user:", "common:", "desktop:", "::", "assets/"}) {
        const std::string path = prefix + text;
        Check(tree, path, true);
        Check(tree, path, false);
    }
    map.Clear();
    return 0;
}
