// The hints a guest brings up speak of her or him as the guest is: each kind of guest is
// made to do what raises its hints (losing a heart, which makes the mother snore and the
// pregnant woman cry; every treatment, which some dislike; a drop on no station), and
// every hint the reminders' table holds for what it raised, in the game's own words, uses
// no word for the other sex.

#include "game/spa/customers/CustomerEvents.h"
#include "game/spa/customers/kinds/CustomerKindCatalog.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/reminders/ReminderManager.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace YOLT::Velmora {
namespace {

using KindHintsTest = EngineStateTest;
using K = CustomerKind;

// Who each kind of guest is, as the figures show them.
const struct
{
    K kind;
    bool woman;
} kGuests[] = {
    {K::Businessman, false},  {K::BusinessWoman, true},  {K::OldLadie, true},
    {K::Hippie, true},        {K::HollywoodTwins, true}, {K::Metrosexual, false},
    {K::Mother, true},        {K::MrMuscles, false},     {K::OldMan, false},
    {K::PregnantWoman, true}, {K::YoungBoy, false},
};

// The reminder events the customers raise, in order.
class RaisedHints final : public CustomerEventListener
{
public:
    void OnTutorialEvent(TutorialEvent /*event*/, Customer& /*customer*/) override {}
    void OnReminderEvent(ReminderEvent event, Customer& /*customer*/) override
    {
        raised.push_back(event);
    }

    std::vector<ReminderEvent> raised;
};

std::string GameStrings()
{
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/assets/strings.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The words of text in lower case, without their punctuation.
std::set<std::string> WordsOf(const std::string& text)
{
    std::set<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

TEST_F(KindHintsTest, EveryHintAGuestBringsUpSpeaksOfHerOrHimRightly)
{
    CustomerScene scene;
    SpaHarness::Options options;
    options.content.emplace_back("strings.xml", GameStrings());
    ASSERT_TRUE(scene.Start(options));
    BaseLevel& level = scene.Level();
    const ReminderManager& reminders = level.GetReminders();
    CustomerEventListener* levelListener = GetCustomerEventListener();
    RaisedHints hints;
    SetCustomerEventListener(&hints);

    std::set<ReminderEvent> seen;
    for (const auto& guest : kGuests) {
        const CustomerKindInfo& info = GetCustomerKindInfo(guest.kind);
        SCOPED_TRACE(info.className);
        Customer* customer = level.AddCustomer(info.create(&level));
        ASSERT_NE(customer, nullptr);
        hints.raised.clear();
        customer->LoseHearts(1);
        for (int32_t type = 0; type < 3; ++type)
            customer->ApplyTreatment(type, false, 0.0f);
        customer->OnDropOnNothing();

        const std::set<std::string> otherSex =
            guest.woman ? std::set<std::string>{"he", "him", "his", "himself"}
                        : std::set<std::string>{"she", "her", "hers", "herself"};
        for (const ReminderEvent event : hints.raised) {
            seen.insert(event);
            const ReminderManager::Record* record = reminders.FindRecord(event);
            if (record == nullptr)
                continue; // an event that only cancels a hint
            const std::string text = record->text.CStr();
            SCOPED_TRACE(text);
            EXPECT_FALSE(text.empty());
            for (const std::string& word : WordsOf(text))
                EXPECT_EQ(otherSex.count(word), 0u) << "\"" << word << "\"";
        }
    }
    SetCustomerEventListener(levelListener);
    // What the kinds brought up: the snoring, the crying, a disliked treatment and a
    // guest dropped on no station.
    for (ReminderEvent event : {ReminderEvent::SnoringStarts, ReminderEvent::CryingStarts,
                                ReminderEvent::DislikedTreatment, ReminderEvent::CustomerMisplaced})
        EXPECT_EQ(seen.count(event), 1u) << "reminder event " << static_cast<int>(event);
}

} // namespace
} // namespace YOLT::Velmora
