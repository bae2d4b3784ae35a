// contentcheck: checks a content folder against the names the game asks for.
//   contentcheck FOLDER NAMES.txt [--strict]
// Reads every script and animation of FOLDER (the build's assets/, where the generated
// pictures, sounds, fonts and music are), runs its asset scripts and start-up scripts
// as the game would, and reports on the standard error stream every name that the game's
// code (the list NAMES.txt) or the content asks for and no file provides, every label
// missing from strings.xml, every script that does not compile and every picture over
// 1024 pixels a side. The files nothing names are listed on the standard output.
// Exit status 0 when nothing is missing, 1 otherwise (with --strict, also when a file is
// unused), 2 for a wrong command line.

#include "tools/contentcheck/CodeNames.h"
#include "tools/contentcheck/ContentCheck.h"
#include "tools/contentcheck/ContentFolder.h"
#include "tools/support/ToolMain.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const TToolHelp kHelp{
    "contentcheck", "FOLDER NAMES.txt [--strict]",
    "Reports content the game asks for that no file of a content folder provides.",
    "  FOLDER              the content folder (the build's assets/)\n"
    "  NAMES.txt           the names the game's code asks for: one a line, or \"string: KEY\"\n"
    "  --strict            files that nothing names are faults too\n"};

int Check(int argc, char** argv)
{
    std::vector<std::string> operands;
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--strict") == 0)
            strict = true;
        else
            operands.push_back(argv[i]);
    }
    if (operands.size() != 2)
        return UsageError(kHelp);
    ContentFolder folder;
    std::string reason;
    if (!folder.Open(operands[0], reason)) {
        std::fprintf(stderr, "contentcheck: cannot read the folder %s: %s\n", operands[0].c_str(),
                     reason.c_str());
        return 1;
    }
    CodeNames codeNames;
    if (!codeNames.Load(operands[1], reason)) {
        std::fprintf(stderr, "contentcheck: cannot read the names %s: %s\n", operands[1].c_str(),
                     reason.c_str());
        return 1;
    }
    ContentCheck check(folder, codeNames);
    check.Run();
    for (const std::string& problem : check.Problems())
        std::fprintf(stderr, "contentcheck: %s\n", problem.c_str());
    const std::vector<std::string> unused = check.Unused();
    for (const std::string& file : unused)
        std::printf("contentcheck: unused: %s (no script, animation or code names it)\n",
                    file.c_str());
    std::printf("contentcheck: %zu files, %zu names asked for, %zu problems, %zu files unused\n",
                folder.Files().size(), check.AskedCount(), check.Problems().size(), unused.size());
    const bool failed = !check.Problems().empty() || (strict && !unused.empty());
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &Check);
}
