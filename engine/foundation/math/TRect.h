#pragma once

// An integer rectangle; right and bottom are exclusive. Rectangles are never normalised:
// one with right <= left or bottom <= top is empty and contains no point.

struct TRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    TRect() = default;
    TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // Whether this and other share no pixel: one ends at or before the other begins,
    // across or down (what two windows, or a window and a picture, that must not cover
    // each other are asked). The edges are compared as given, like Union: an empty
    // rectangle lying within the other's spans is not apart from it.
    bool IsApartFrom(const TRect& other) const
    {
        return right <= other.left || other.right <= left || bottom <= other.top ||
               other.bottom <= top;
    }
    // this = the smallest rectangle holding a and b (both taken as given, empty or not).
    void Union(const TRect& a, const TRect& b);
    // Grows this to hold other, empty rectangles counting as no area: an empty this
    // becomes other, an empty other changes nothing.
    void Add(const TRect& other);
    // this = the common part of a and b; may come out empty or inverted, and is left so.
    void Intersect(const TRect& a, const TRect& b);
};
