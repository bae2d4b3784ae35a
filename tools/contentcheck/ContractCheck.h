#pragma once

// The promises the game's code relies on without being able to report them broken (a
// broken one makes a minigame behave oddly rather than fail): checked on the text of the
// scripts and the animation files, each broken one a problem line naming the file.
//   - the thoughts a meditation script creates (CreateRelaxingThoughts,
//     CreateStressingThoughts) give their "scale";
//   - the order icons' "CommandEnter" animation runs at least kCommandEnterFrames key
//     frames (the next icon starts at its key frame 15);
//   - "LoseCatch" ends (a repeat count of 0 plays it for ever, and the icon never goes);
//   - every frame an animation's "Turn" plays carries the "basket" point the gardener
//     hangs her basket from;
//   - the particle scripts whose end lets a minigame go on call Done().

#include <string>
#include <vector>

class ContractCheck
{
public:
    static constexpr int kCommandEnterFrames = 16;

    // A script's text; file is its name in the content folder; runsAfter is the text of
    // the script the game runs before it (a tier's script after its minigame's), where the
    // tables it passes by name may be built.
    static void CheckScript(const std::string& file, const std::string& text,
                            std::vector<std::string>& problems,
                            const std::string& runsAfter = std::string());
    // An animation file's text.
    static void CheckAnimation(const std::string& file, const std::string& text,
                               std::vector<std::string>& problems);
    // Whether file is a particle script a minigame waits for (by its file name).
    static bool IsGatingParticleScript(const std::string& file);

private:
    // The name passed to the call whose parenthesis follows from, or "" when the call
    // writes its table out.
    static std::string ArgumentName(const std::string& text, size_t from);
    // Whether text builds table with key: "table = { ... key = ... }" or "table.key = ...".
    static bool TableGives(const std::string& text, const std::string& table,
                           const std::string& key);
    // The text between the braces that open at or after from (nested braces kept), or
    // "" when they do not close.
    static std::string Block(const std::string& text, size_t from);
    // The text without its "--" comments.
    static std::string WithoutComments(const std::string& text);
    // The largest whole number following "key =" in text, or -1.
    static long LargestValue(const std::string& text, const std::string& key);
    static bool HasValue(const std::string& text, const std::string& key, long& value);
    // The first whole number following "key =" in text at or after from; from moves past
    // it.
    static bool NextValue(const std::string& text, const std::string& key, size_t& from,
                          long& value);
};
