/*
 * Writes report lines to a stream chosen once from the environment; tests can replace the stream
 * and restore it.
 */
#include "game/shell/ShellReport.h"

#include "game/core/GameStateReport.h"

#include <cstdlib>
#include <cstring>

namespace YOLT::Velmora {

namespace {

std::FILE* AskedOutput()
{
    const char* value = std::getenv(Core::GameStateReport::kVariable);
    // Only the exact value "1" turns the report on.
    return value != nullptr && std::strcmp(value, "1") == 0 ? stdout : nullptr;
}

std::FILE*& Output()
{
    static std::FILE* out = AskedOutput();
    return out;
}

} // namespace

void ShellReport::Say(const TString& line)
{
    std::FILE* out = Output();
    if (out == nullptr)
        return;
    std::fprintf(out, "%s\n", line.CStr());
    // Flushed at once so that a script waiting for the line sees it.
    std::fflush(out);
}

void ShellReport::SetOutput(std::FILE* out)
{
    Output() = out;
}

void ShellReport::Reset()
{
    Output() = AskedOutput();
}

} // namespace YOLT::Velmora
