#pragma once
// The files of a content folder (the build's assets/, or a test's), by their names below
// it, and how a name that content or code asks for is found among them:
// - what follows a '?' (load options such as "?group=1000") is not part of the name;
// - a name is looked up as given and, when it has an asker, also beside the asker's own
//   file (an effect's "bubble.png" next to fx/buttonbubbles.lua);
// - a name without an extension is a picture or an animation: it stands for each of its
//   files with ".png", ".jpg", ".xml" or ".anm" (the loaders try them in turn);
// - where base names are allowed, an extensionless name that no file has also stands for
//   every file that extends it with "_" ("common/gui/loading_bar" for its "_bg.png" and
//   "_bar.png").

#include <set>
#include <string>
#include <vector>

class ContentFolder
{
public:
    // Lists every regular file below root. False, with reason set, when root is no folder.
    bool Open(const std::string& root, std::string& reason);

    const std::string& Root() const { return mRoot; }
    const std::set<std::string>& Files() const { return mFiles; }
    bool Has(const std::string& file) const { return mFiles.count(file) != 0; }

    // The files the name stands for, asked for from asker (a file of the folder, or empty
    // for the game's code); empty when no file provides it.
    std::vector<std::string> Resolve(const std::string& name, const std::string& asker,
                                     bool allowBaseName) const;

    // The name without its load options.
    static std::string StripOptions(const std::string& name);
    // The folder part of a file name ("fx/" for "fx/a.lua", "" for "a.lua").
    static std::string FolderOf(const std::string& file);
    // Whether the last part of the name has an extension.
    static bool HasExtension(const std::string& name);
    // Whether name ends with end (".lua").
    static bool EndsWith(const std::string& name, const std::string& end);

private:
    std::vector<std::string> ResolveExactly(const std::string& name, bool allowBaseName) const;

    std::string mRoot;
    std::set<std::string> mFiles;
};
