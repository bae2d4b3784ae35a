/*
 * Compiles a script without running it, walks the compiled function and each nested function for
 * string constants spelled like content names, then scans the source text for the keys windows are
 * labelled with. Scan clears both lists first, so Names and LabelKeys always hold only the last
 * scanned script. A string passes LooksLikeContentName when, after its options are stripped, it is
 * a relative path of plain characters that either ends in one of the listed extensions or, having
 * no extension, contains a '/'.
 */
#include "tools/contentcheck/ScriptScan.h"

#include "engine/script/lua/compiler/LChunkCompiler.h"
#include "engine/script/lua/objects/LFunction.h"
#include "engine/script/lua/objects/LString.h"
#include "tools/contentcheck/ContentFolder.h"

namespace {

// The extensions of the files content is made of.
const char* const kContentExtensions[] = {".png", ".jpg",  ".jpeg", ".ogg",  ".lua",
                                          ".xml", ".mvec", ".anm",  ".mesh", ".txt"};

bool HasSuffix(const std::string& text, const std::string& end)
{
    // The size test comes first so the subtraction never wraps below zero. An empty end always
    // matches.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

size_t SkipSpaces(const std::string& text, size_t at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    return at;
}

// Recurses into every nested prototype, so constants of inner functions count too. A name is
// pushed once for each prototype that holds it, so repeats are kept.
void CollectConstants(const LProto* proto, std::vector<std::string>& names)
{
    for (int i = 0; i < proto->mSizeConstants; ++i) {
        const LValue& value = proto->mConstants[i];
        if (!value.IsString())
            continue;
        const LString* text = value.AsString();
        const std::string constant(text->Text(), text->mLength);
        if (ScriptScan::LooksLikeContentName(constant))
            names.push_back(constant);
    }
    for (int i = 0; i < proto->mSizeProtos; ++i)
        CollectConstants(proto->mProtos[i], names);
}

} // namespace

bool ScriptScan::LooksLikeContentName(const std::string& text)
{
    const std::string name = ContentFolder::StripOptions(text);
    // Rejects strings shorter than three characters, absolute paths, names starting with '.',
    // anything climbing with "..", and folder paths ending in '/'.
    if (name.size() < 3 || name[0] == '/' || name[0] == '.' ||
        name.find("..") != std::string::npos || name.back() == '/')
        return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '/';
        if (!plain)
            return false;
    }
    // Without an extension, only a string holding a '/' counts as a name.
    if (!ContentFolder::HasExtension(name))
        return name.find('/') != std::string::npos;
    // With an extension, it must end in one of kContentExtensions; any other ending rejects the
    // string.
    for (const char* extension : kContentExtensions) {
        if (HasSuffix(name, extension))
            return true;
    }
    return false;
}

bool ScriptScan::Scan(lua_State* L, const std::string& text, const std::string& chunkName,
                      std::string& error)
{
    mNames.clear();
    mLabelKeys.clear();
    const LCompileResult result =
        luaY_compilebuffer(L, text.data(), text.size(), chunkName.c_str());
    // Nothing is collected on a compile error, and both lists were already cleared, so they read
    // empty.
    if (result.mStatus != 0) {
        error = result.mMessage;
        return false;
    }
    CollectConstants(result.mProto, mNames);
    ScanLabels(text);
    return true;
}

void ScriptScan::ScanLabels(const std::string& text)
{
    // 'label = "key"', 'Label("key")' and 'GetString("key")', in either kind of quotes.
    const struct
    {
        const char* mWord;
        char mBetween;
    } kForms[] = {{"label", '='}, {"Label", '('}, {"GetString", '('}};
    for (const auto& form : kForms) {
        const std::string word = form.mWord;
        // The search restarts one byte past each hit, so overlapping and repeated uses are all
        // visited.
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            // A name character just before the hit means the word ends a longer name, as in
            // "mylabel", so it is skipped. A longer word such as "labels" fails the next test,
            // because 's' is not the expected '=' or '('.
            if (at > 0 && IsNameCharacter(text[at - 1]))
                continue;
            size_t next = SkipSpaces(text, at + word.size());
            if (next >= text.size() || text[next] != form.mBetween)
                continue;
            next = SkipSpaces(text, next + 1);
            if (next >= text.size() || (text[next] != '"' && text[next] != '\''))
                continue;
            const char quote = text[next];
            // The key ends at the matching quote. A backslash or newline found first, as in
            // Label("a\"b"), makes the call skip that use instead of cutting the key short.
            const size_t close = text.find_first_of(std::string(1, quote) + "\\\n", next + 1);
            if (close == std::string::npos || text[close] != quote)
                continue;
            const std::string key = text.substr(next + 1, close - next - 1);
            // An empty key is not a key of strings.xml.
            if (!key.empty() && key[0] != '#')
                mLabelKeys.push_back(key);
        }
    }
}
