// contentcheck: checks a content folder against the names the game asks for.
//   contentcheck FOLDER NAMES.txt [--strict] [--known LIST]
// Reads every script and animation of FOLDER (the build's assets/, where the generated
// pictures, sounds, fonts and music are), runs its asset scripts and start-up scripts
// as the game would, and reports on the standard error stream every name that the game's
// code (the list NAMES.txt) or the content asks for and no file provides, every label
// missing from strings.xml, every script that does not compile and every picture over
// 1024 pixels a side. The files nothing names are listed on the standard output.
// The problems LIST names (KnownProblems) are listed on the standard output and fail
// nothing; a line of LIST that no longer matches a problem fails the check.
// Exit status 0 when nothing is missing, 1 otherwise (with --strict, also when a file is
// unused), 2 for a wrong command line.

#include "tools/contentcheck/CodeNames.h"
#include "tools/contentcheck/ContentCheck.h"
#include "tools/contentcheck/ContentFolder.h"
#include "tools/contentcheck/KnownProblems.h"
#include "tools/support/ToolMain.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const TToolHelp kHelp{
    "contentcheck", "FOLDER NAMES.txt [--strict] [--known LIST]",
    "Reports content the game asks for that no file of a content folder provides.",
    "  FOLDER              the content folder (the build's assets/)\n"
    "  NAMES.txt           the names the game's code asks for: one a line, or \"string: KEY\"\n"
    "  --strict            files that nothing names are faults too\n"
    "  --known LIST        problems known and waiting for their fix, one a line\n"};

int Check(int argc, char** argv)
{
    std::vector<std::string> operands;
    bool strict = false;
    std::string knownList;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--strict") == 0)
            strict = true;
        else if (std::strcmp(argv[i], "--known") == 0 && i + 1 < argc)
            knownList = argv[++i];
        else if (std::strcmp(argv[i], "--known") == 0)
            return UsageError(kHelp);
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
    KnownProblems knownProblems;
    if (!knownList.empty() && !knownProblems.Load(knownList, reason)) {
        std::fprintf(stderr, "contentcheck: cannot read the known problems %s: %s\n",
                     knownList.c_str(), reason.c_str());
        return 1;
    }
    ContentCheck check(folder, codeNames);
    check.Run();
    std::vector<std::string> problems = check.Problems();
    std::vector<std::string> known;
    std::vector<std::string> stale;
    knownProblems.Sort(problems, known, stale);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "contentcheck: %s\n", problem.c_str());
    for (const std::string& line : stale)
        std::fprintf(stderr, "contentcheck: %s no longer happens: %s\n", knownList.c_str(),
                     line.c_str());
    for (const std::string& problem : known)
        std::printf("contentcheck: known: %s\n", problem.c_str());
    const std::vector<std::string> unused = check.Unused();
    for (const std::string& file : unused)
        std::printf("contentcheck: unused: %s (no script, animation or code names it)\n",
                    file.c_str());
    std::printf("contentcheck: %zu files, %zu names asked for, %zu problems, %zu files unused\n",
                folder.Files().size(), check.AskedCount(), problems.size(), unused.size());
    if (!knownList.empty())
        std::printf("contentcheck: %zu problems known from %s\n", known.size(), knownList.c_str());
    const bool failed = !problems.empty() || !stale.empty() || (strict && !unused.empty());
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool(kHelp, argc, argv, &Check);
}
