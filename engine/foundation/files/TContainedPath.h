#pragma once

// A name below a folder that is known to stay below it. The text after "user:",
// "common:", "desktop:" and "::" comes from content and scripts; it names a file of a data
// folder or of the working folder, and nothing else. TPathMap turns such a text into a
// disk path only through a TContainedPath, so a name that would leave its folder never
// reaches the disk, for reading or for writing.
//
// How a name is read:
//   - "/" and "\" both separate components (the file layer maps "\" to "/" on disk);
//   - empty components (repeated or trailing separators) and "." are dropped;
//   - ".." steps back over the component before it; with none left to step back over the
//     name climbs above its folder and is refused ("..", "a/../../x", "a/..\..");
//   - a name that begins with a separator is absolute and is refused;
//   - what is left may be empty: the name then stands for the folder itself;
//   - a name longer than kMaxLength names no file the system could open and is refused
//     before it is read (so a huge name costs nothing).
// The kept components are what the system is handed, so it never resolves a ".." of the
// name's own.
//
// Only the name is judged, not the disk: symbolic links below the folder are followed.
// A link there is placed by the folder's owner (no script or content can make one), and
// the owner's links are meant (a data folder kept on another disk, an assets folder linked
// into a build tree). Names are C strings: a name with a NUL byte is cut there before it
// comes here, and the cut name is the one judged and opened.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TContainedPath
{
public:
    // Why a name was refused, in words for a log line.
    static constexpr const char* kClimbs = "climbs above its folder";
    static constexpr const char* kAbsolute = "is an absolute path";
    static constexpr const char* kTooLong = "is too long";

    // The longest name read, in bytes: the system's own limit on a path.
    static constexpr std::size_t kMaxLength = 4096;

    // The path that relative names below its folder, or nothing when relative would leave
    // the folder; refusal (when not null) then receives kClimbs, kAbsolute or kTooLong.
    static std::optional<TContainedPath> Parse(std::string_view relative,
                                               const char** refusal = nullptr);

    // The kept components, never "", "." or "..".
    const std::vector<std::string>& GetComponents() const { return mComponents; }
    // The components joined by "/"; "" for the folder itself.
    std::string GetText() const;

private:
    TContainedPath() = default;

    std::vector<std::string> mComponents;
};
