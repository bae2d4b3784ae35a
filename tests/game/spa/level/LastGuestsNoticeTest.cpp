// The note over a day whose time is up while guests are left: its text, for any string
// table (the note itself is walked through on a day in DayFlowTest).

#include "game/spa/level/LastGuestsNotice.h"

#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace YOLT::Velmora {
namespace {

// A string table that shows which text was taken and where its placeholders went.
constexpr const char* kSheet =
    "<Workbook><Worksheet><Table>"
    "<Row><Cell><Data ss:Type=\"String\">spa_last_guests_waiting</Data></Cell>"
    "<Cell><Data ss:Type=\"String\">Results wait for %1%, home in %2%.</Data></Cell></Row>"
    "<Row><Cell><Data ss:Type=\"String\">spa_last_guest_waiting</Data></Cell>"
    "<Cell><Data ss:Type=\"String\">Results wait for one, home in %2%.</Data></Cell></Row>"
    "<Row><Cell><Data ss:Type=\"String\">spa_last_guests</Data></Cell>"
    "<Cell><Data ss:Type=\"String\">%1% wait, home in %2%.</Data></Cell></Row>"
    "<Row><Cell><Data ss:Type=\"String\">spa_last_guest</Data></Cell>"
    "<Cell><Data ss:Type=\"String\">One waits, home in %2%.</Data></Cell></Row>"
    "</Table></Worksheet></Workbook>";

// Guests out of hearts are told of as such; while one at least has hearts, the text says
// what the results wait for.
TEST(LastGuestsNoticeText, NamesTheGuestsLeftAndTheTimeUntilTheyAreSentHome)
{
    TEngineFixture engine;
    engine.WriteContent("strings.xml", kSheet);
    ASSERT_TRUE(engine.Start());
    const struct
    {
        size_t guests;
        bool outOfHearts;
        int64_t msLeft;
        const char* text;
    } cases[] = {
        {1, true, 180000, "One waits, home in 3:00."},
        {3, true, 179001, "3 wait, home in 3:00."},
        {2, true, 61001, "2 wait, home in 1:02."},
        {2, true, 60000, "2 wait, home in 1:00."},
        {12, true, 9000, "12 wait, home in 0:09."},
        {1, true, 1, "One waits, home in 0:01."},
        {1, true, 0, "One waits, home in 0:00."},
        {4, true, -300, "4 wait, home in 0:00."},
        {1, false, 175000, "Results wait for one, home in 2:55."},
        {3, false, 174001, "Results wait for 3, home in 2:55."},
        {2, false, 0, "Results wait for 2, home in 0:00."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(
            std::string(
                LastGuestsNotice::MakeText(test.guests, test.outOfHearts, test.msLeft).CStr()),
            test.text);
    }
}

TEST(LastGuestsNoticeText, NoGuestsNeedNoNote)
{
    EXPECT_FALSE(LastGuestsNotice::IsDue({}));
    EXPECT_FALSE(LastGuestsNotice::IsDue({nullptr}));
    EXPECT_FALSE(LastGuestsNotice::AreAllOutOfHearts({}));
    EXPECT_FALSE(LastGuestsNotice::AreAllOutOfHearts({nullptr}));
}

} // namespace
} // namespace YOLT::Velmora
