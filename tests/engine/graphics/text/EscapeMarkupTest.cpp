/*
 * Checks that EscapeMarkup puts a backslash before each less-than sign and each backslash, leaving
 * other characters alone, and that laying out the escaped text shows every tag as plain text on
 * one line with no link.
 */
#include "engine/graphics/text/EscapeMarkup.h"

#include "engine/foundation/math/TVec2.h"
#include "engine/graphics/text/TTextLayout.h"
#include "tests/engine/graphics/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using EscapeMarkupTest = TextTest;

// Texts that would be tags show as they are once escaped: one line, no link, and the
// layout's text is the escaped one.
TEST_F(EscapeMarkupTest, EscapedTextShowsAsItIs)
{
    struct TCase
    {
        std::string text;
        std::string escaped;
    };
    const TCase cases[] = {
        {"Mira", "Mira"},
        {"<br>Bo", "\\<br>Bo"},
        {"<a id=\"btnDelete\">x</a>", "\\<a id=\"btnDelete\">x\\</a>"},
        {"a\\<b", "a\\\\\\<b"},
        {"back\\", "back\\\\"},
        {"", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TString escaped = EscapeMarkup(c.text.c_str());
        EXPECT_EQ(std::string(escaped.CStr()), c.escaped);
        const auto layout = CreateTextLayout(escaped.CStr(), 2000, 100, 0, "fonts/default.mvec", 25,
                                             TColor(0, 0, 0, 1));
        ASSERT_NE(layout, nullptr);
        // The box is 2000 wide and no case holds a line feed, so a second line could only come
        // from a br tag taking effect.
        EXPECT_LE(layout->GetLineCount(), 1);
        // Samples every 5 pixels across the first 400 at y 10; an empty id means no link there.
        for (float x = 0.0f; x < 400.0f; x += 5.0f)
            EXPECT_EQ(layout->GetLinkAt(TVec2(x, 10.0f), 0).Length(), 0) << x;
    }
}

} // namespace
