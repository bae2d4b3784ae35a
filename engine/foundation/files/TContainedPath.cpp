/*
 * Splits a name at either separator, drops empty and "." components, and lets ".." pop the last
 * kept one; GetText joins what is kept with "/".
 */
#include "engine/foundation/files/TContainedPath.h"

namespace {

constexpr std::string_view kSeparators = "/\\";

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

void Refuse(const char** refusal, const char* reason)
{
    if (refusal != nullptr) {
        *refusal = reason;
    }
}

} // namespace

std::optional<TContainedPath> TContainedPath::Parse(std::string_view relative, const char** refusal)
{
    if (relative.size() > kMaxLength) {
        Refuse(refusal, kTooLong);
        return std::nullopt;
    }
    if (!relative.empty() && IsSeparator(relative.front())) {
        Refuse(refusal, kAbsolute);
        return std::nullopt;
    }
    TContainedPath path;
    size_t start = 0;
    // The test is <= so that the text after the last separator is read too; an empty name runs
    // once and keeps nothing.
    while (start <= relative.size()) {
        size_t end = relative.find_first_of(kSeparators, start);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        const std::string_view name = relative.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") {
            continue;
        }
        if (name != "..") {
            path.mComponents.emplace_back(name);
            continue;
        }
        // For "a/../../x", a is kept and then popped, and the second ".." finds nothing to pop.
        if (path.mComponents.empty()) {
            Refuse(refusal, kClimbs);
            return std::nullopt;
        }
        path.mComponents.pop_back();
    }
    return path;
}

std::string TContainedPath::GetText() const
{
    // A name read as a\b comes back as "a/b".
    std::string text;
    for (const std::string& name : mComponents) {
        if (!text.empty()) {
            text += '/';
        }
        text += name;
    }
    return text;
}
