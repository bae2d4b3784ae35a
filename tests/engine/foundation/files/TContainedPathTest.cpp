/*
 * Tests TContainedPath::Parse, which splits a relative name into components and keeps it only
 * while it stays inside its folder. Backslashes count as separators too, and empty and "."
 * components are dropped. Each ".." removes the component before it. A ".." with nothing left to
 * remove is refused as kClimbs, a leading separator as kAbsolute, and a name longer than
 * kMaxLength as kTooLong. GetText joins the kept components with "/", and an optional pointer
 * receives the reason for a refusal.
 */
#include "engine/foundation/files/TContainedPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TContainedPathTest, ANameIsKeptOnlyWhileItStaysBelowItsFolder)
{
    struct TCase
    {
        const char* relative;
        const char* kept;    // the joined components; null when refused
        const char* refusal; // the reason when refused
    } cases[] = {
        {"strings.xml", "strings.xml", nullptr},
        {"lang/strings.xml", "lang/strings.xml", nullptr},
        {"lang\\strings.xml", "lang/strings.xml", nullptr},
        {"lang//strings.xml", "lang/strings.xml", nullptr},
        {"./lang/./strings.xml", "lang/strings.xml", nullptr},
        {"lang/", "lang", nullptr},
        {"lang/../strings.xml", "strings.xml", nullptr},
        {"a/b/../../c", "c", nullptr},
        {"a/..", "", nullptr}, // the folder itself
        {"", "", nullptr},
        {".", "", nullptr},
        {"...", "...", nullptr}, // an ordinary name
        {"..x/y..", "..x/y..", nullptr},
        {"C:/x", "C:/x", nullptr}, // a drive letter means nothing here
        {"..", nullptr, TContainedPath::kClimbs},
        {"../", nullptr, TContainedPath::kClimbs},
        {"../outside.lua", nullptr, TContainedPath::kClimbs},
        {"..\\outside.lua", nullptr, TContainedPath::kClimbs},
        {"a/../../x", nullptr, TContainedPath::kClimbs},
        {"a\\..\\..\\x", nullptr, TContainedPath::kClimbs},
        {"a/b/../../..", nullptr, TContainedPath::kClimbs}, // a trailing ".."
        {"./../x", nullptr, TContainedPath::kClimbs},
        {"a//..//..//x", nullptr, TContainedPath::kClimbs},
        {"/etc/passwd", nullptr, TContainedPath::kAbsolute},
        {"//server/share", nullptr, TContainedPath::kAbsolute},
        {"\\etc\\passwd", nullptr, TContainedPath::kAbsolute},
        {"/", nullptr, TContainedPath::kAbsolute},
    };
    for (const TCase& c : cases) {
        // Preset so that a refusal the parser failed to report shows up as a mismatch against
        // c.refusal.
        const char* refusal = "";
        const std::optional<TContainedPath> path = TContainedPath::Parse(c.relative, &refusal);
        if (c.kept == nullptr) {
            EXPECT_FALSE(path.has_value()) << c.relative;
            EXPECT_STREQ(refusal, c.refusal) << c.relative;
            continue;
        }
        ASSERT_TRUE(path.has_value()) << c.relative;
        EXPECT_EQ(path->GetText(), c.kept) << c.relative;
        // Every kept component is a real name, so no empty, "." or ".." part survives the parse.
        for (const std::string& name : path->GetComponents()) {
            EXPECT_TRUE(name != "" && name != "." && name != "..") << c.relative;
        }
    }
}

TEST(TContainedPathTest, ANameLongerThanTheSystemsLimitIsRefusedUnread)
{
    // kMaxLength minus 2 letters plus "/b" comes to exactly kMaxLength bytes, which is accepted;
    // adding one more byte is refused with kTooLong.
    const std::string longest = std::string(TContainedPath::kMaxLength - 2, 'a') + "/b";
    ASSERT_TRUE(TContainedPath::Parse(longest).has_value());
    EXPECT_EQ(TContainedPath::Parse(longest)->GetComponents().size(), 2u);
    const char* refusal = "";
    EXPECT_FALSE(TContainedPath::Parse(longest + "c", &refusal).has_value());
    EXPECT_STREQ(refusal, TContainedPath::kTooLong);
    // However many components a huge name has, none is kept.
    std::string huge;
    // 2^20 copies of "a/" make a name of 2 MiB, far beyond the limit, so it is refused for its
    // length and none of its components is kept.
    for (int i = 0; i < 1 << 20; ++i)
        huge += "a/";
    EXPECT_FALSE(TContainedPath::Parse(huge, &refusal).has_value());
    EXPECT_STREQ(refusal, TContainedPath::kTooLong);
}

} // namespace
