/*
 * Checks script and animation text against the contracts the class lists, by text search rather
 * than parsing. Scripts first lose their "--" comments. Helpers then find whole words (FindWord),
 * brace blocks (Block), "key = number" values (NextValue and its two wrappers) and tables built by
 * name (TableGives). Each broken contract appends one line to the caller's problems vector. The
 * animation check pairs the frame numbers that Turn plays with the <frame> elements of the same
 * file. Every member is static and keeps no state between calls.
 */
#include "tools/contentcheck/ContractCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

namespace {

// The particle scripts a minigame waits for before it goes on.
const char* const kGatingParticleScripts[] = {
    "ingredientmixingparticle.lua", "ingredient_on_slot_particle.lua",
    "wheel_completed_particle.lua", "command_complete_particles.lua",
    "relaxing_dying_particle.lua",
};

// Calls whose table must provide "scale"; each occurrence of either name in a script is checked on
// its own.
const char* const kThoughtCreators[] = {"CreateRelaxingThoughts", "CreateStressingThoughts"};

// The part after the last '/', or the whole name when there is no slash: "fx/a.lua" gives "a.lua".
std::string BaseName(const std::string& file)
{
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Where name starts as a whole word in text at or after from, or npos.
size_t FindWord(const std::string& text, const std::string& name, size_t from)
{
    // A rejected candidate resumes one character past its start, so a later or overlapping hit is
    // still found. Looking for "ab" in "xab ab" rejects 1 (preceded by 'x') and accepts 4.
    for (size_t at = text.find(name, from); at != std::string::npos; at = text.find(name, at + 1)) {
        // The cast to unsigned char keeps isalnum defined for bytes above 127.
        const bool before = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                                         text[at - 1] == '_');
        const size_t end = at + name.size();
        const bool after =
            end >= text.size() ||
            !(std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_');
        if (before && after)
            return at;
    }
    return std::string::npos;
}

} // namespace

bool ContractCheck::IsGatingParticleScript(const std::string& file)
{
    const std::string name = BaseName(file);
    for (const char* gating : kGatingParticleScripts) {
        if (name == gating)
            return true;
    }
    return false;
}

std::string ContractCheck::WithoutComments(const std::string& text)
{
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        // Text from "--" to the end of its line is dropped. The newline stays, because at resumes
        // on it, so lines are not joined; a comment with no newline after it ends the text.
        const size_t dash = text.find("--", at);
        if (dash == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, dash - at);
        const size_t end = text.find('\n', dash);
        if (end == std::string::npos)
            break;
        at = end;
    }
    return out;
}

std::string ContractCheck::Block(const std::string& text, size_t from)
{
    // Depth counting starts at the first '{' at or after from and returns what lies inside its
    // matching brace: "f{a{b}c}" gives "a{b}c".
    const size_t open = text.find('{', from);
    if (open == std::string::npos)
        return "";
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        if (text[at] == '{')
            ++depth;
        else if (text[at] == '}' && --depth == 0)
            return text.substr(open + 1, at - open - 1);
    }
    return "";
}

bool ContractCheck::NextValue(const std::string& text, const std::string& key, size_t& from,
                              long& value)
{
    for (size_t at = FindWord(text, key, from); at != std::string::npos;
         at = FindWord(text, key, at + 1)) {
        // The key counts only when '=' follows it after any whitespace. "key == 3" is a comparison
        // and is passed over.
        size_t next = text.find_first_not_of(" \t\r\n", at + key.size());
        if (next == std::string::npos || text[next] != '=' || text.compare(next, 2, "==") == 0)
            continue;
        next = text.find_first_not_of(" \t\r\n", next + 1);
        // An '=' with nothing after it ends the search.
        if (next == std::string::npos)
            return false;
        // One leading minus is allowed. The digit test then rejects names and expressions: "index
        // = n" is skipped, while "index = -2" reads -2.
        const size_t digits = next + (text[next] == '-' ? 1 : 0);
        if (digits >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digits])))
            continue;
        value = std::strtol(text.c_str() + next, nullptr, 10);
        // from moves to the value's first digit, which lies past the key, so the next call's
        // FindWord starts beyond this match.
        from = digits;
        return true;
    }
    return false;
}

bool ContractCheck::HasValue(const std::string& text, const std::string& key, long& value)
{
    size_t from = 0;
    return NextValue(text, key, from, value);
}

long ContractCheck::LargestValue(const std::string& text, const std::string& key)
{
    // -1 stands for no value found, so a caller adding one gets 0.
    long largest = -1;
    long value = 0;
    // Each call advances from, so the loop visits every "key =" number in turn until NextValue
    // finds no more.
    for (size_t from = 0; NextValue(text, key, from, value);)
        largest = std::max(largest, value);
    return largest;
}

std::string ContractCheck::ArgumentName(const std::string& text, size_t from)
{
    size_t at = from;
    // Skips spaces and '(' so that "Create( tbl)" gives "tbl". A written-out "{...}" gives "",
    // because '{' is neither skipped nor part of a name.
    while (at < text.size() &&
           (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '('))
        ++at;
    size_t end = at;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
    return text.substr(at, end - at);
}

bool ContractCheck::TableGives(const std::string& text, const std::string& table,
                               const std::string& key)
{
    for (size_t at = FindWord(text, table, 0); at != std::string::npos;
         at = FindWord(text, table, at + 1)) {
        size_t next = at + table.size();
        while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next])))
            ++next;
        // The "table.key" form. The FindWord test makes the key whole, so "t.scaleX" does not give
        // "scale".
        if (text.compare(next, key.size() + 1, "." + key) == 0 &&
            FindWord(text, key, next + 1) == next + 1)
            return true; // table.key = ...
        // The "table = {" form; the key may appear anywhere in the block, nested tables included.
        if (next < text.size() && text[next] == '=' && text.compare(next, 2, "==") != 0) {
            const size_t open = text.find_first_not_of(" \t\r\n", next + 1);
            if (open != std::string::npos && text[open] == '{' &&
                FindWord(Block(text, open), key, 0) != std::string::npos)
                return true; // table = { ... key = ... }
        }
    }
    return false;
}

void ContractCheck::CheckScript(const std::string& file, const std::string& source,
                                std::vector<std::string>& problems, const std::string& runsAfter)
{
    // Both texts lose their comments, so a commented-out call, table or key does not count.
    const std::string text = WithoutComments(source);
    const std::string before = WithoutComments(runsAfter);
    for (const char* creator : kThoughtCreators) {
        for (size_t at = FindWord(text, creator, 0); at != std::string::npos;
             at = FindWord(text, creator, at + 1)) {
            // The call's table is written out, or named: a table this script or the one
            // it runs after builds.
            const std::string name = ArgumentName(text, at + std::string(creator).size());
            const bool gives =
                name.empty() ? FindWord(Block(text, at), "scale", 0) != std::string::npos
                             : TableGives(text, name, "scale") || TableGives(before, name, "scale");
            if (!gives)
                problems.push_back(file + ": " + creator + " gives no \"scale\"");
        }
    }
    const size_t enter = FindWord(text, "CommandEnter", 0);
    // Only a definition counts: the first '=' after the name must come before the first '{', as in
    // "CommandEnter = {". With no '=' at all, find gives npos and the test fails.
    if (enter != std::string::npos && text.find('=', enter) < text.find('{', enter)) {
        // The count is the largest "index" plus one, so indices 0 to 15 give 16, which meets
        // kCommandEnterFrames. A block with no index gives 0.
        const long frames = LargestValue(Block(text, enter), "index") + 1;
        if (frames < kCommandEnterFrames)
            problems.push_back(file + ": CommandEnter runs " + std::to_string(frames) +
                               " key frames, fewer than " + std::to_string(kCommandEnterFrames));
    }
    const size_t lose = FindWord(text, "LoseCatch", 0);
    if (lose != std::string::npos && text.find('=', lose) < text.find('{', lose)) {
        // Starting at 1 lets a LoseCatch without repeatCount pass; only an explicit value of 0 or
        // less is reported.
        long repeats = 1;
        if (HasValue(Block(text, lose), "repeatCount", repeats) && repeats <= 0)
            problems.push_back(file + ": LoseCatch repeats for ever (repeatCount " +
                               std::to_string(repeats) + "); it must end");
    }
    // Any "Done()" anywhere in the uncommented text satisfies the check.
    if (IsGatingParticleScript(file) && text.find("Done()") == std::string::npos)
        problems.push_back(file + ": never calls Done(), and the minigame waits for it");
}

void ContractCheck::CheckAnimation(const std::string& file, const std::string& text,
                                   std::vector<std::string>& problems)
{
    // The header must appear exactly as "function Turn()".
    const size_t turn = text.find("function Turn()");
    if (turn == std::string::npos)
        return;
    // The body runs to the first "end" after the header, or to the end of the text when there is
    // none.
    const size_t end = text.find("end", turn);
    const std::string body =
        text.substr(turn, end == std::string::npos ? std::string::npos : end - turn);
    // The frames it plays (numbered from 1 in the frame list).
    std::set<long> played;
    for (size_t at = body.find("frames"); at != std::string::npos;
         at = body.find("frames", at + 1)) {
        const std::string list = Block(body, at);
        // Every run of digits in each "frames" block is one played frame. A '-' just before the
        // run makes it negative, so it later fails the frame < 1 test.
        for (size_t digit = list.find_first_of("0123456789"); digit != std::string::npos;) {
            const bool negative = digit > 0 && list[digit - 1] == '-';
            char* after = nullptr;
            const long frame = std::strtol(list.c_str() + digit, &after, 10);
            played.insert(negative ? -frame : frame);
            // The search resumes at the character after the digits strtol consumed.
            digit = list.find_first_of("0123456789", static_cast<size_t>(after - list.c_str()));
        }
    }
    // Each <frame> of the list, with whether it carries the point.
    std::vector<bool> carries;
    // The n-th "<frame " element in the file is frame n, so carries[n - 1] tells whether frame n
    // has the point.
    for (size_t at = text.find("<frame "); at != std::string::npos;
         at = text.find("<frame ", at + 1)) {
        const size_t close = text.find('>', at);
        if (close == std::string::npos)
            break;
        bool basket = false;
        // A self-closing frame holds no anchors and so carries nothing.
        if (text[close - 1] != '/') {
            const size_t frameEnd = text.find("</frame>", close);
            const std::string inside = text.substr(
                close, frameEnd == std::string::npos ? std::string::npos : frameEnd - close);
            // Each "<anchor" tag is searched only up to its '>' for name="basket", so a basket
            // named elsewhere in the frame does not count.
            for (size_t anchor = inside.find("<anchor"); anchor != std::string::npos && !basket;
                 anchor = inside.find("<anchor", anchor + 1)) {
                const size_t anchorEnd = inside.find('>', anchor);
                basket = inside
                             .substr(anchor, anchorEnd == std::string::npos ? std::string::npos
                                                                            : anchorEnd - anchor)
                             .find("name=\"basket\"") != std::string::npos;
            }
        }
        carries.push_back(basket);
    }
    for (long frame : played) {
        // Frames below 1 or beyond the number of <frame> elements are reported too: with 3 frames,
        // frames 0 and 4 both fail.
        if (frame < 1 || static_cast<size_t>(frame) > carries.size() || !carries[frame - 1])
            problems.push_back(file + ": Turn plays frame " + std::to_string(frame) +
                               ", which carries no \"basket\" point");
    }
}
