#pragma once

#include <cstdint>
#include <vector>

// What Utf8Next answers for bytes that begin no whole UTF-8 sequence.
inline constexpr int32_t kNotUtf8 = -1;

// The code point of the UTF-8 sequence that begins at text[index] (length bytes in all),
// with index moved past it. Only whole, shortest sequences of a code point up to
// U+10FFFF that is no surrogate count: anything else (a stray continuation byte, a
// sequence cut short, an overlong form) gives kNotUtf8 and moves index past its first
// byte only. index must be below length.
int32_t Utf8Next(const char* text, int length, int& index);

// The characters of text (length bytes): its code points when all of it is valid UTF-8,
// else its bytes, each an 8-bit character whose value is its code point.
std::vector<int32_t> TextCharacters(const char* text, int length);
