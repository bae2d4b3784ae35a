/*
 * Runs Lua-style pattern matching over a subject and a pattern held as byte ranges, using
 * recursive backtracking. The constructor cuts the pattern at its first zero byte and strips a
 * leading anchor. It also finds a required first item, which MatchAt and NextStart use to reject
 * start positions without recursing. MatchAt resets the capture level and depth, then DoMatch
 * walks the pattern item by item, recursing through the quantifier, capture, balance and frontier
 * helpers. These record captures in mCaptures below mLevel. PushCaptures and PushCapture read the
 * records of the last MatchAt, so they must run before the next one.
 */
#include "engine/script/lua/lib/LPatternMatcher.h"

#include "engine/script/lua/LuaAux.h"
#include "engine/script/lua/lib/LTextBuilder.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kEscape = '%';
// Every character that gives a pattern meaning beyond a literal byte; strchr also finds the
// terminating zero, so a zero byte counts as special wherever this is searched.
constexpr char kSpecials[] = "^$*+?.([%-";

// Read through unsigned char so bytes 128-255 index the tables as 128-255 rather than as negative
// numbers.
int Byte(const char* p)
{
    return static_cast<unsigned char>(*p);
}

// Character classes of the C locale, for every byte (bytes 128-255 are in none).
enum : uint16_t
{
    kAlpha = 1 << 0,
    kControl = 1 << 1,
    kDigit = 1 << 2,
    kLower = 1 << 3,
    kPunct = 1 << 4,
    kSpace = 1 << 5,
    kUpper = 1 << 6,
    kHexDigit = 1 << 7,
    kZero = 1 << 8,        // the byte 0 (%z)
    kComplement = 1 << 15, // in a class letter's entry: an upper-case letter, the complement
};

struct TClassTable
{
    uint16_t mFlags[256] = {};

    constexpr TClassTable()
    {
        for (int c = 0; c < 128; ++c) {
            uint16_t f = 0;
            const bool upper = c >= 'A' && c <= 'Z';
            const bool lower = c >= 'a' && c <= 'z';
            const bool digit = c >= '0' && c <= '9';
            if (upper)
                f |= kUpper | kAlpha;
            if (lower)
                f |= kLower | kAlpha;
            if (digit)
                f |= kDigit | kHexDigit;
            if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
                f |= kHexDigit;
            if (c < 32 || c == 127)
                f |= kControl;
            if (c == ' ' || (c >= 9 && c <= 13))
                f |= kSpace;
            // Punctuation is every printable byte other than space, letters and digits, so '!' and
            // '~' are in it and 128-255 are not.
            if (c > 32 && c < 127 && !upper && !lower && !digit)
                f |= kPunct;
            if (c == 0)
                f |= kZero;
            mFlags[c] = f;
        }
    }
};

// What each class letter after '%' stands for: the flags of the class, with
// kComplement for its upper-case form; 0 for a letter that is no class (the escaped
// character itself).
struct TClassLetters
{
    uint16_t mClass[256] = {};

    constexpr TClassLetters()
    {
        const struct
        {
            char mLetter;
            uint16_t mFlags;
        } classes[] = {
            {'a', kAlpha}, {'c', kControl}, {'d', kDigit},          {'l', kLower},    {'p', kPunct},
            {'s', kSpace}, {'u', kUpper},   {'w', kAlpha | kDigit}, {'x', kHexDigit}, {'z', kZero},
        };
        for (const auto& entry : classes) {
            mClass[static_cast<unsigned char>(entry.mLetter)] = entry.mFlags;
            // The upper-case letter gets the same flags plus kComplement: 'd' gives kDigit and 'D'
            // gives kDigit | kComplement.
            mClass[static_cast<unsigned char>(entry.mLetter - 'a' + 'A')] =
                entry.mFlags | kComplement;
        }
    }
};

constexpr TClassTable kClassTable;
constexpr TClassLetters kClassLetters;

} // namespace

void LPatternMatcher::Charge(size_t steps) const
{
    lua_chargesteps(mL, steps);
}

LPatternMatcher::LPatternMatcher(lua_State* L, const char* subject, size_t subjectLength,
                                 const char* pattern, size_t patternLength, bool allowAnchor)
    : mL(L), mSubject(subject), mSubjectEnd(subject + subjectLength), mPattern(pattern)
{
    // The pattern ends at the first zero byte even if patternLength says more; every later scan
    // stops at mPatternEnd.
    const void* zero = std::memchr(pattern, 0, patternLength);
    mPatternEnd = zero ? static_cast<const char*>(zero) : pattern + patternLength;
    // The anchor is taken off here, so DoMatch never sees it and a later '^' is an ordinary
    // character.
    if (allowAnchor && mPattern < mPatternEnd && *mPattern == '^') {
        mAnchored = true;
        ++mPattern;
    }
    // The charge covers the whole given length, including any bytes past a zero byte.
    lua_chargebytes(mL, patternLength);
    mFirstItem = RequiredFirstItem();
    if (mFirstItem != nullptr)
        mFirstItemEnd = mFirstItem + (*mFirstItem == kEscape ? 2 : 1);
}

// Returns the item every match must begin with, or null when there is no such item. A '%' item
// spans two bytes, any other item one byte.
const char* LPatternMatcher::RequiredFirstItem() const
{
    // Opening captures (position captures "()" included) come before the item; past
    // the capture limit DoMatch must run to raise its error.
    const char* p = mPattern;
    int captures = 0;
    while (p < mPatternEnd && *p == '(') {
        // "()" is a position capture and is skipped as a unit, so "()a" still yields 'a' as the
        // first item.
        p += (p + 1 < mPatternEnd && p[1] == ')') ? 2 : 1;
        // At the capture limit the shortcut is dropped rather than risk turning away a start whose
        // match would raise "too many captures".
        if (++captures >= kMaxCaptures)
            return nullptr;
    }
    if (p >= mPatternEnd)
        return nullptr;
    const char* ep;
    if (*p == kEscape) {
        // Not %b, %f nor a back-reference, which DoMatch handles on its own.
        if (p + 1 >= mPatternEnd || p[1] == 'b' || p[1] == 'f' ||
            std::isdigit(static_cast<unsigned char>(p[1])))
            return nullptr;
        ep = p + 2;
    } else if (*p == '.' || (*p != ')' && std::strchr(kSpecials, *p) == nullptr)) {
        ep = p + 1; // (a zero byte is found among the specials: no item then)
    } else {
        return nullptr; // a set, an anchor-like character or a closing capture
    }
    // An item followed by * ? or - may match nothing, so a match need not begin with it; '+' still
    // needs one byte and keeps the item.
    if (ep < mPatternEnd && (*ep == '*' || *ep == '?' || *ep == '-'))
        return nullptr;
    return p;
}

// Scans only up to a zero byte, as the matcher does; '^' is among the specials, so an anchored
// pattern is never plain.
bool LPatternMatcher::IsPlain(const char* pattern, size_t patternLength)
{
    for (size_t i = 0; i < patternLength && pattern[i] != 0; ++i) {
        if (std::strchr(kSpecials, pattern[i]))
            return false;
    }
    return true;
}

long LPatternMatcher::MatchAt(size_t start)
{
    // Each try starts with no captures and depth zero, whatever a failed or raised earlier try
    // left behind.
    mLevel = 0;
    mDepth = 0;
    Charge(1);
    const char* s = mSubject + start;
    // DoMatch would fail on this first item before anything else.
    if (mFirstItem != nullptr &&
        (s >= mSubjectEnd || !SingleMatch(Byte(s), mFirstItem, mFirstItemEnd)))
        return -1;
    const char* end = DoMatch(s, mPattern);
    return end ? static_cast<long>(end - mSubject) : -1;
}

size_t LPatternMatcher::NextStart(size_t from) const
{
    const char* s = mSubject + from;
    // Without a first item, or with '.', which matches any byte, no offset can be skipped; at or
    // past the end the offset is returned as it stands.
    if (mFirstItem == nullptr || s >= mSubjectEnd || *mFirstItem == '.')
        return from;
    if (*mFirstItem != kEscape) {
        // A plain character.
        const void* found = std::memchr(s, *mFirstItem, static_cast<size_t>(mSubjectEnd - s));
        // When the character is absent the result is the subject's length, so the caller's search
        // ends there.
        const char* next = found ? static_cast<const char*>(found) : mSubjectEnd;
        lua_chargebytes(mL, static_cast<size_t>(next - s));
        s = next;
    } else {
        const char* from = s;
        while (s < mSubjectEnd && !SingleMatch(Byte(s), mFirstItem, mFirstItemEnd))
            ++s;
        // The escaped class is tested byte by byte; the extra step pays for the final test or the
        // end check.
        Charge(static_cast<size_t>(s - from) + 1);
    }
    return static_cast<size_t>(s - mSubject);
}

// A letter with no class entry matches only itself, so "%." matches '.'. For "%D" with c = '5' the
// digit flag is set, so inClass is true and the complement returns false.
bool LPatternMatcher::MatchClass(int c, int classLetter)
{
    const uint16_t letterClass = kClassLetters.mClass[classLetter & 0xFF];
    if (letterClass == 0)
        return classLetter == c;
    const bool inClass = (kClassTable.mFlags[c & 0xFF] & letterClass & ~kComplement) != 0;
    return (letterClass & kComplement) ? !inClass : inClass;
}

// Returns the pointer just past one item: two bytes for an escape, through the closing ']' for a
// set, one byte otherwise.
const char* LPatternMatcher::ClassEnd(const char* p) const
{
    const char c = *p++;
    if (c == kEscape) {
        if (p >= mPatternEnd)
            luaL_error(mL, "malformed pattern (ends with `%%')");
        return p + 1;
    }
    if (c != '[')
        return p;
    const char* set = p;
    if (p < mPatternEnd && *p == '^')
        ++p;
    // The first character of a set is always a member, so "[]]" holds a bracket.
    do {
        // The loop condition keeps going when p reaches the end, so an unclosed set always arrives
        // here and raises.
        if (p >= mPatternEnd)
            luaL_error(mL, "malformed pattern (missing `]')");
        const char member = *p++;
        if (member == kEscape && p < mPatternEnd)
            ++p;
    } while (p >= mPatternEnd || *p != ']');
    // For "[%]]" the '%' member skips the escaped ']', so the set ends at the second ']' and the
    // result points past it.
    Charge(static_cast<size_t>(p - set));
    return p + 1;
}

// Returns true when c is in the set, flipped by a leading '^'. For "[^%d]" with c = '7', member is
// false and %d hits, so the result is false.
bool LPatternMatcher::MatchBracketClass(int c, const char* p, const char* ec) const
{
    // p is at '[', ec at the closing ']'.
    Charge(static_cast<size_t>(ec - p));
    bool member = true;
    if (p[1] == '^') {
        member = false;
        ++p;
    }
    while (++p < ec) {
        if (*p == kEscape) {
            ++p;
            if (MatchClass(c, Byte(p)))
                return member;
        } else if (p + 2 < ec && p[1] == '-') {
            // A range needs a byte after the '-' before ec, so in "[a-]" the '-' is a plain
            // member. In "[a-z]" p moves to 'z' and c is tested between 'a' and 'z'.
            p += 2;
            if (Byte(p - 2) <= c && c <= Byte(p))
                return member;
        } else if (Byte(p) == c) {
            return member;
        }
    }
    return !member;
}

bool LPatternMatcher::SingleMatch(int c, const char* p, const char* ep) const
{
    switch (*p) {
    case '.':
        return true;
    case kEscape:
        return MatchClass(c, Byte(p + 1));
    case '[':
        return MatchBracketClass(c, p, ep - 1);
    default:
        return Byte(p) == c;
    }
}

// p points at the two bytes after "%b". For "%b()" on "(a(b))c", depth reaches 2, then returns to
// 0 at offset 5, and the result points at 'c'.
const char* LPatternMatcher::MatchBalance(const char* s, const char* p) const
{
    if (p + 1 >= mPatternEnd)
        luaL_error(mL, "unbalanced pattern");
    // When open and close are the same byte, the close test comes first, so "%b''" ends at the
    // next quote.
    if (s >= mSubjectEnd || *s != *p)
        return nullptr;
    const char open = p[0];
    const char close = p[1];
    const char* from = s;
    int depth = 1;
    while (++s < mSubjectEnd) {
        if (*s == close) {
            if (--depth == 0)
                break;
        } else if (*s == open) {
            ++depth;
        }
    }
    Charge(static_cast<size_t>(s - from));
    return s < mSubjectEnd ? s + 1 : nullptr;
}

// The byte the subject must hold for DoMatch(s, p) to get past its first item, when
// that item is a plain character (after closing captures that are open now) with no
// quantifier that lets it be absent; -1 otherwise. A try at a position holding another
// byte would fail at once without raising anything (no capture error, and the depth
// stays under the limit), so it can be left out.
int LPatternMatcher::RequiredNextByte(const char* p) const
{
    // Each ')' ahead closes one of the captures still unfinished; more ')' than those must reach
    // DoMatch so it raises "invalid pattern capture".
    int closable = 0;
    for (int level = 0; level < mLevel; ++level)
        closable += mCaptures[level].mLength == kUnfinished ? 1 : 0;
    // DoMatch on the rest adds one level and each ')' adds one more through EndCapture. Past
    // kMaxDepth the hint is dropped, so the try runs and raises "pattern too complex".
    int depth = mDepth + 1;
    while (p < mPatternEnd && *p == ')') {
        if (closable-- == 0)
            return -1;
        ++p;
        ++depth;
    }
    // Only a literal byte qualifies. '$', '.', '%' and sets are among the specials, so they give
    // -1.
    if (p >= mPatternEnd || depth > kMaxDepth || *p == ')' || std::strchr(kSpecials, *p))
        return -1;
    const char* ep = p + 1;
    if (ep < mPatternEnd && (*ep == '*' || *ep == '?' || *ep == '-'))
        return -1;
    return Byte(p);
}

// Greedy: counts every byte the item matches, then tries the rest from the longest run down. For
// "a*a" on "aaa", count is 3; count 3 is skipped as past the end, and count 2 finds 'a' and
// succeeds.
const char* LPatternMatcher::MaxExpand(const char* s, const char* p, const char* ep)
{
    ptrdiff_t count = 0;
    while (s + count < mSubjectEnd && SingleMatch(Byte(s + count), p, ep))
        ++count;
    Charge(static_cast<size_t>(count));
    const int next = RequiredNextByte(ep + 1);
    for (; count >= 0; --count) {
        Charge(1);
        // A shorter run is still charged a step even when the required next byte skips it.
        if (next >= 0 && (s + count >= mSubjectEnd || Byte(s + count) != next))
            continue;
        if (const char* res = DoMatch(s + count, ep + 1))
            return res;
    }
    return nullptr;
}

// Lazy: tries the rest of the pattern before each extra byte of the item, so "a-b" on "aab" tries
// the rest three times.
const char* LPatternMatcher::MinExpand(const char* s, const char* p, const char* ep)
{
    for (;;) {
        if (const char* res = DoMatch(s, ep + 1))
            return res;
        if (s < mSubjectEnd && SingleMatch(Byte(s), p, ep))
            ++s;
        else
            return nullptr;
    }
}

// Pushes a capture record: its start and kUnfinished for '(' or kPosition for "()".
const char* LPatternMatcher::StartCapture(const char* s, const char* p, long what)
{
    if (mLevel >= kMaxCaptures)
        luaL_error(mL, "too many captures");
    mCaptures[mLevel].mStart = s;
    mCaptures[mLevel].mLength = what;
    ++mLevel;
    const char* res = DoMatch(s, p);
    // On failure the record is popped, so a failed branch leaves mLevel as it was.
    if (!res)
        --mLevel;
    return res;
}

int LPatternMatcher::CaptureToClose() const
{
    for (int level = mLevel - 1; level >= 0; --level) {
        if (mCaptures[level].mLength == kUnfinished)
            return level;
    }
    luaL_error(mL, "invalid pattern capture");
    return 0;
}

const char* LPatternMatcher::EndCapture(const char* s, const char* p)
{
    const int level = CaptureToClose();
    // The innermost capture still unfinished is the one a ')' closes.
    mCaptures[level].mLength = static_cast<long>(s - mCaptures[level].mStart);
    const char* res = DoMatch(s, p);
    // Reopening the capture lets another branch close it at a different place.
    if (!res)
        mCaptures[level].mLength = kUnfinished;
    return res;
}

// '0' gives index -1 and is rejected with the other bad indices.
int LPatternMatcher::CheckedCaptureIndex(int digit) const
{
    const int index = digit - '1';
    if (index < 0 || index >= mLevel || mCaptures[index].mLength == kUnfinished)
        luaL_error(mL, "invalid capture index");
    return index;
}

const char* LPatternMatcher::MatchBackReference(const char* s, int digit) const
{
    const TCapture& capture = mCaptures[CheckedCaptureIndex(digit)];
    // A position capture compares as empty and always matches.
    const size_t length = capture.mLength == kPosition ? 0 : static_cast<size_t>(capture.mLength);
    lua_chargebytes(mL, length);
    if (static_cast<size_t>(mSubjectEnd - s) >= length &&
        std::memcmp(capture.mStart, s, length) == 0)
        return s + length;
    return nullptr;
}

// Matches from s with the pattern at p and returns the end of the match or null. Literal items and
// '?' misses loop here; captures and quantifiers end the call through helpers that recurse.
const char* LPatternMatcher::DoMatch(const char* s, const char* p)
{
    struct TDepthGuard
    {
        int& mDepth;
        explicit TDepthGuard(int& depth) : mDepth(depth) { ++mDepth; }
        ~TDepthGuard() { --mDepth; }
    } guard(mDepth);
    // MatchAt sets mDepth back to zero before each try, so the count starts fresh even after a
    // raise.
    if (mDepth > kMaxDepth)
        luaL_error(mL, "pattern too complex");

    for (;;) {
        Charge(1);
        if (p >= mPatternEnd)
            return s;
        switch (*p) {
        case '(':
            if (p + 1 < mPatternEnd && p[1] == ')')
                return StartCapture(s, p + 2, kPosition);
            return StartCapture(s, p + 1, kUnfinished);
        case ')':
            return EndCapture(s, p + 1);
        case '$':
            // '$' anchors only as the last pattern byte; anywhere else it falls through and
            // matches a literal '$'.
            if (p + 1 == mPatternEnd)
                return s == mSubjectEnd ? s : nullptr;
            break;
        case kEscape:
            if (p + 1 < mPatternEnd) {
                const char next = p[1];
                if (next == 'b') {
                    s = MatchBalance(s, p + 2);
                    if (!s)
                        return nullptr;
                    // Skips '%', 'b' and the two delimiter bytes.
                    p += 4;
                    continue;
                }
                if (next == 'f') {
                    p += 2;
                    if (p >= mPatternEnd || *p != '[')
                        luaL_error(mL, "missing `[' after `%%f' in pattern");
                    const char* ep = ClassEnd(p);
                    // Before the subject start, and past its end, the byte is taken as 0. "%f[%a]"
                    // at the start of "hi" passes, because 0 is not a letter and 'h' is.
                    const int previous = (s == mSubject) ? 0 : Byte(s - 1);
                    const int current = (s < mSubjectEnd) ? Byte(s) : 0;
                    if (MatchBracketClass(previous, p, ep - 1) ||
                        !MatchBracketClass(current, p, ep - 1))
                        return nullptr;
                    p = ep;
                    continue;
                }
                if (std::isdigit(static_cast<unsigned char>(next))) {
                    s = MatchBackReference(s, next);
                    if (!s)
                        return nullptr;
                    p += 2;
                    continue;
                }
            }
            break;
        default:
            break;
        }

        // A single character class, possibly followed by a quantifier.
        const char* ep = ClassEnd(p);
        // matched stays false at the end of the subject, so '?', '*' and '-' can still succeed
        // there with nothing.
        const bool matched = s < mSubjectEnd && SingleMatch(Byte(s), p, ep);
        const char quantifier = ep < mPatternEnd ? *ep : 0;
        switch (quantifier) {
        // First tries the rest with the byte taken, then falls through to the rest without it.
        case '?':
            if (matched) {
                if (const char* res = DoMatch(s + 1, ep + 1))
                    return res;
            }
            p = ep + 1;
            continue;
        case '*':
            return MaxExpand(s, p, ep);
        case '+':
            // One byte is required before the greedy run starts one byte later.
            return matched ? MaxExpand(s + 1, p, ep) : nullptr;
        case '-':
            return MinExpand(s, p, ep);
        default:
            if (!matched)
                return nullptr;
            ++s;
            p = ep;
            continue;
        }
    }
}

// An index past the recorded captures is allowed only as 0 and stands for the whole match
// start..end.
void LPatternMatcher::PushCapture(int index, size_t start, size_t end)
{
    if (index >= mLevel) {
        if (index != 0)
            luaL_error(mL, "invalid capture index");
        lua_pushlstring(mL, mSubject + start, end - start);
        return;
    }
    const TCapture& capture = mCaptures[index];
    if (capture.mLength == kUnfinished)
        luaL_error(mL, "unfinished capture");
    // A position capture pushes its 1-based subject offset as a number.
    if (capture.mLength == kPosition)
        lua_pushnumber(mL, static_cast<double>(capture.mStart - mSubject + 1));
    else
        lua_pushlstring(mL, capture.mStart, static_cast<size_t>(capture.mLength));
}

int LPatternMatcher::PushCaptures(size_t start, size_t end, bool wholeIfNone)
{
    // With no captures and wholeIfNone, the whole match is pushed as one value.
    const int count = (mLevel == 0 && wholeIfNone) ? 1 : mLevel;
    luaL_checkstack(mL, count, "too many captures");
    for (int i = 0; i < count; ++i)
        PushCapture(i, start, end);
    return count;
}
