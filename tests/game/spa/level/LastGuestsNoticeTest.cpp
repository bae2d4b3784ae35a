// The note over a day whose guests left are all out of hearts: its text, for any string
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
    "<Row><Cell><Data ss:Type=\"String\">spa_last_guests</Data></Cell>"
    "<Cell><Data ss:Type=\"String\">%1% wait, home in %2%.</Data></Cell></Row>"
    "<Row><Cell><Data ss:Type=\"String\">spa_last_guest</Data></Cell>"
    "<Cell><Data ss:Type=\"String\">One waits, home in %2%.</Data></Cell></Row>"
    "</Table></Worksheet></Workbook>";

TEST(LastGuestsNoticeText, NamesTheGuestsLeftAndTheTimeUntilTheyAreSentHome)
{
    TEngineFixture engine;
    engine.WriteContent("strings.xml", kSheet);
    ASSERT_TRUE(engine.Start());
    const struct
    {
        size_t guests;
        int64_t msLeft;
        const char* text;
    } cases[] = {
        {1, 180000, "One waits, home in 3:00."}, {3, 179001, "3 wait, home in 3:00."},
        {2, 61001, "2 wait, home in 1:02."},     {2, 60000, "2 wait, home in 1:00."},
        {12, 9000, "12 wait, home in 0:09."},    {1, 1, "One waits, home in 0:01."},
        {1, 0, "One waits, home in 0:00."},      {4, -300, "4 wait, home in 0:00."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(std::string(LastGuestsNotice::MakeText(test.guests, test.msLeft).CStr()),
                  test.text);
    }
}

TEST(LastGuestsNoticeText, NoGuestsNeedNoNote)
{
    EXPECT_FALSE(LastGuestsNotice::IsDue({}));
    EXPECT_FALSE(LastGuestsNotice::IsDue({nullptr}));
}

} // namespace
} // namespace YOLT::Velmora
