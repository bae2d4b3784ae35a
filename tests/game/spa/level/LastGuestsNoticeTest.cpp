// The note over a day whose guests left are all out of hearts: its text, for any string
// table (the note itself is walked through on a day in DayFlowTest).

#include "game/spa/level/LastGuestsNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

// A string table that shows which key was asked for.
TString Keyed(const TString& key)
{
    return TString("[") + key + "]";
}

TEST(LastGuestsNoticeText, NamesTheGuestsLeftAndTheTimeUntilTheyAreSentHome)
{
    const struct
    {
        size_t guests;
        int64_t msLeft;
        const char* text;
    } cases[] = {
        {1, 180000, "[spa_last_guest] 3:00."},    {3, 179001, "3 [spa_last_guests] 3:00."},
        {2, 61001, "2 [spa_last_guests] 1:02."},  {2, 60000, "2 [spa_last_guests] 1:00."},
        {12, 9000, "12 [spa_last_guests] 0:09."}, {1, 1, "[spa_last_guest] 0:01."},
        {1, 0, "[spa_last_guest] 0:00."},         {4, -300, "4 [spa_last_guests] 0:00."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(std::string(LastGuestsNotice::MakeText(test.guests, test.msLeft, &Keyed).CStr()),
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
