#include "tools/support/ToolMain.h"

#include "tools/support/ToolOptions.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <vector>

namespace {

bool IsHelp(const char* argument)
{
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

bool AsksForHelp(const TToolHelp& help, int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (IsHelp(argv[i]))
            return true;
        if (help.mHelpOnlyBeforeOperands && argv[i][0] != '-')
            return false;
    }
    return false;
}

struct TListedOption
{
    std::string mName; // "--content", "-d"; "--" passes the rest on as they are
    bool mTakesValue = false;
};

// The options the help lists: a line "  --word VALUE   what it is" (or "  -x, --word")
// names one, with a value when a word follows its name before the gap.
std::vector<TListedOption> ListedOptions(const std::string& lines)
{
    std::vector<TListedOption> options;
    size_t start = 0;
    for (size_t end; start < lines.size(); start = end + 1) {
        end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        const std::string line = lines.substr(start, end - start);
        if (line.compare(0, 3, "  -") != 0)
            continue;
        const std::string head = line.substr(2, line.find("  ", 2) - 2);
        size_t from = 0;
        for (size_t comma; from < head.size(); from = comma + 2) {
            comma = head.find(", ", from);
            if (comma == std::string::npos)
                comma = head.size();
            const std::string alias = head.substr(from, comma - from);
            const size_t blank = alias.find(' ');
            options.push_back({alias.substr(0, blank), blank != std::string::npos});
        }
    }
    return options;
}

bool IsOptionWord(const char* argument)
{
    double number = 0;
    return argument[0] == '-' && argument[1] != '\0' &&
           !ParseNumber(argument, -std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::max(), number);
}

// The first argument that looks like an option (a "-" word that is no number) but is
// none the help lists, or null. The value of a listed option is never one, nor is
// anything after "--" where the tool passes it on, or after the first operand where
// help is only looked for before the operands. A listed option that takes a value but
// ends the command line sets missingValue.
const char* UnknownOption(const TToolHelp& help, int argc, char** argv, bool& missingValue)
{
    const std::vector<TListedOption> options = ListedOptions(help.mOptions);
    for (int i = 1; i < argc; ++i) {
        if (!IsOptionWord(argv[i])) {
            if (help.mHelpOnlyBeforeOperands)
                return nullptr;
            continue;
        }
        const TListedOption* listed = nullptr;
        for (const TListedOption& option : options)
            listed = option.mName == argv[i] ? &option : listed;
        if (listed == nullptr)
            return argv[i];
        if (listed->mName == "--")
            return nullptr;
        missingValue = missingValue || (listed->mTakesValue && i + 1 >= argc);
        i += listed->mTakesValue ? 1 : 0;
    }
    return nullptr;
}

} // namespace

std::string HelpText(const TToolHelp& help)
{
    return std::string("usage: ") + help.mName + (help.mUsage[0] != '\0' ? " " : "") + help.mUsage +
           "\n" + help.mSummary + "\n" + help.mOptions +
           "  -h, --help          print this help and do nothing else\n";
}

int UsageError(const TToolHelp& help)
{
    std::fprintf(stderr, "usage: %s%s%s\n", help.mName, help.mUsage[0] != '\0' ? " " : "",
                 help.mUsage);
    return 2;
}

int RunTool(const TToolHelp& help, int argc, char** argv, int (*body)(int argc, char** argv))
{
    if (AsksForHelp(help, argc, argv)) {
        std::fputs(HelpText(help).c_str(), stdout);
        return 0;
    }
    bool missingValue = false;
    if (const char* unknown = UnknownOption(help, argc, argv, missingValue)) {
        std::fprintf(stderr, "%s: unknown option %s\n", help.mName, unknown);
        return UsageError(help);
    }
    if (missingValue)
        return UsageError(help); // never a file or folder named after the option

    try {
        return body(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory\n", help.mName);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", help.mName, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: stopped by an unexpected failure\n", help.mName);
    }
    return 1;
}
