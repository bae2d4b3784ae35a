#pragma once

// A class name as a template argument: Identified<Base, "Name"> and
// TWindowIdentified<Self, Base, "Name"> take the name of the class they give an identity.

#include <algorithm>
#include <cstddef>

template <size_t N> struct TClassName
{
    constexpr TClassName(const char (&text)[N]) { std::copy_n(text, N, mText); }
    char mText[N];
};
