#include "engine/foundation/math/TRect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void ExpectRect(const TRect& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(TRect, ContainsUnionIntersect)
{
    const TRect r(10, 20, 30, 40);
    struct Point
    {
        int x, y;
        bool inside;
    };
    const Point points[] = {{10, 20, true},  {29, 39, true}, {30, 20, false},
                            {10, 40, false}, {9, 25, false}, {15, 19, false}};
    for (const Point& p : points)
        EXPECT_EQ(r.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;

    TRect u;
    u.Union(r, TRect(0, 30, 15, 50));
    ExpectRect(u, 0, 20, 30, 50);

    TRect i;
    i.Intersect(r, TRect(25, 0, 100, 25));
    ExpectRect(i, 25, 20, 30, 25);

    TRect none;
    none.Intersect(r, TRect(50, 50, 60, 60));
    EXPECT_LT(none.right, none.left);
    EXPECT_LT(none.bottom, none.top);
    for (int x = 0; x < 70; x += 3)
        for (int y = 0; y < 70; y += 3)
            EXPECT_FALSE(none.Contains(x, y));
}

// Empty rectangles (zero or inverted width or height) add no area: the changed area of a
// frame grows from nothing and ignores draws that reach no pixel.
TEST(TRect, IsEmptyAndAdd)
{
    EXPECT_TRUE(TRect().IsEmpty());
    EXPECT_TRUE(TRect(5, 5, 5, 9).IsEmpty());
    EXPECT_TRUE(TRect(5, 9, 8, 2).IsEmpty());
    EXPECT_FALSE(TRect(5, 5, 6, 6).IsEmpty());

    TRect area;
    area.Add(TRect(40, 40, 30, 50)); // inverted: nothing
    EXPECT_TRUE(area.IsEmpty());
    area.Add(TRect(10, 20, 30, 40)); // into nothing: itself, not grown from the origin
    ExpectRect(area, 10, 20, 30, 40);
    area.Add(TRect(0, 0, 0, 100)); // empty: nothing
    ExpectRect(area, 10, 20, 30, 40);
    area.Add(TRect(25, 35, 50, 45));
    ExpectRect(area, 10, 20, 50, 45);
}

// Apart means no shared pixel: touching edges (right and bottom exclusive) are apart, one
// pixel of overlap is not, and the answer is the same either way round.
TEST(TRect, IsApartFrom)
{
    const TRect r(10, 20, 30, 40);
    const struct
    {
        TRect other;
        bool apart;
    } cases[] = {
        {TRect(30, 20, 50, 40), true},  {TRect(0, 20, 10, 40), true},
        {TRect(10, 40, 30, 60), true},  {TRect(10, 0, 30, 20), true},
        {TRect(29, 39, 31, 41), false}, {TRect(0, 0, 11, 21), false},
        {TRect(15, 25, 20, 30), false}, {TRect(0, 0, 100, 100), false},
        {TRect(50, 0, 60, 100), true},  {TRect(15, 25, 15, 30), false}, // empty, within
        {TRect(40, 25, 40, 30), true},                                  // empty, beside
    };
    for (const auto& test : cases) {
        const TRect& o = test.other;
        SCOPED_TRACE(std::to_string(o.left) + "," + std::to_string(o.top) + " to " +
                     std::to_string(o.right) + "," + std::to_string(o.bottom));
        EXPECT_EQ(r.IsApartFrom(o), test.apart);
        EXPECT_EQ(o.IsApartFrom(r), test.apart);
    }
}

} // namespace
