// The instructions: they open on the basics page, each page button replaces the page in
// the content area (the old page's windows gone once the event is over), a page's
// roll-over cards start hidden and show while the pointer rests on their button, and a
// button inside a page may itself ask for another page.

#include "game/shell/WndInstructions.h"

#include "engine/foundation/files/TMemoryFile.h"
#include "engine/graphics/TTexture.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/shell/InstructionsSpider.h"
#include "tests/game/shell/FrontEnd.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace YOLT::Velmora {
namespace {

// Fixture for the instructions tests; its helpers reach the instructions window the way a player
// does and find the area where pages are placed.
class Instructions : public FrontEnd
{
protected:
    // Opens the window through the main menu's btnInstructions button, so each test starts from
    // the menu and can end with BackToMenu.
    WndInstructions* Open()
    {
        return OpenFromMenu<WndInstructions>("btnInstructions", "WndInstructions");
    }
    // Pages are filled into the child named kContentWindow, so tests look for a page's windows
    // there and not on the instructions window itself.
    static TWindow* Content(WndInstructions& instructions)
    {
        return instructions.FindChild(WndInstructions::kContentWindow);
    }
};

TEST_F(Instructions, EachPageButtonReplacesThePage)
{
    WndInstructions* instructions = Open();
    ASSERT_NE(instructions, nullptr);
    TWindow* content = Content(*instructions);
    ASSERT_NE(content, nullptr);
    ASSERT_NE(content->FindChild("step1"), nullptr) << "the basics first";
    // Each row presses a button, then names one window its page must add and one from an earlier
    // page that must be gone. The order matters: btnStations checks that CustomerRollOvers is
    // gone, which only the btnGuests row before it brought in, and btnBasics returns to the
    // opening page.
    const struct
    {
        const char* button;
        const char* shown;
        const char* gone;
    } pages[] = {{"btnGuests", "CustomerRollOvers", "step1"},
                 {"btnStations", "picture1", "CustomerRollOvers"},
                 {"btnMinigames", "name1", "step1"},
                 {"btnBasics", "step1", "name1"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.button);
        // The ref is taken on the current page's first child before the click; it must read null
        // afterwards, so the old page was deleted and not just hidden.
        TWindowRef old(content->GetChildren().front().get());
        mSession.Click(*SpaSession::FindShownOnTop(page.button));
        // The page is replaced in this update, so the checks come after it.
        ASSERT_TRUE(mSession.Update());
        EXPECT_NE(content->FindChild(page.shown), nullptr);
        EXPECT_EQ(content->FindChild(page.gone), nullptr);
        EXPECT_EQ(old.Get(), nullptr) << "the old page's windows are deleted";
    }
    EXPECT_TRUE(BackToMenu("btnBack"));
}

// Pastimes tells of the four buttons of the map's side bar, in the bar's order: each with
// the button's picture beside its name and its text, one under the other inside the page.
TEST_F(Instructions, PastimesTellOfEveryButtonOfTheMapsSideBar)
{
    WndInstructions* instructions = Open();
    ASSERT_NE(instructions, nullptr);
    TWindow* content = Content(*instructions);
    ASSERT_NE(content, nullptr);
    mSession.Click(*SpaSession::FindShownOnTop("btnMinigames"));
    ASSERT_TRUE(mSession.Update());
    const struct
    {
        const char* name;
        const char* picture;
    } pastimes[] = {{"The wardrobe", "minigame_customize"},
                    {"The Mixer", "minigame_mixer"},
                    {"The meditation", "minigame_meditation"},
                    {"The sandalwood grove", "minigame_sandalwood"}};
    // above starts at the page's top and then moves to each text's bottom, so each entry must lie
    // below the one before it, in the table's order.
    const TRect page = content->GetScreenRect();
    int above = page.top;
    for (size_t i = 0; i < std::size(pastimes); ++i) {
        SCOPED_TRACE(pastimes[i].name);
        const std::string number = std::to_string(i + 1);
        auto* picture = content->FindChild<TImage>(("picture" + number).c_str());
        auto* name = content->FindChild<TText>(("name" + number).c_str());
        auto* text = content->FindChild<TText>(("text" + number).c_str());
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(picture->GetTexture(), nullptr);
        // The texture's source key must contain the expected picture name, for example
        // minigame_mixer for picture2.
        EXPECT_NE(
            std::string(picture->GetTexture()->GetSourceKey().CStr()).find(pastimes[i].picture),
            std::string::npos);
        EXPECT_EQ(std::string(name->GetText().CStr()), pastimes[i].name);
        // More than 100 characters means each entry carries a full text and not only its title.
        EXPECT_GT(text->GetText().Length(), 100);
        const TRect nameRect = name->GetScreenRect();
        const TRect textRect = text->GetScreenRect();
        EXPECT_GE(nameRect.top, above);
        EXPECT_GE(textRect.top, nameRect.bottom);
        EXPECT_LE(textRect.bottom, page.bottom);
        // The picture's right edge may not pass the name's left edge, so the picture sits to the
        // left of the name.
        EXPECT_LE(picture->GetScreenRect().right, nameRect.left);
        above = textRect.bottom;
    }
    // No fifth entry: the page has exactly the four pastimes.
    EXPECT_EQ(content->FindChild("picture5"), nullptr);
    WriteFrameIfAsked(mSession, "howto_pastimes.png");
    EXPECT_TRUE(BackToMenu("btnBack"));
}

TEST_F(Instructions, RollOverCardsStartHiddenAndShowUnderThePointer)
{
    WndInstructions* instructions = Open();
    ASSERT_NE(instructions, nullptr);
    // Loads the guests page directly, without clicking btnGuests.
    instructions->FillContentWindow("scripts/windows/howto/guests.lua");
    TWindow* cards = Content(*instructions)->FindChild(WndInstructions::kRollOvers);
    ASSERT_NE(cards, nullptr);
    // There are exactly four cards, and each must start hidden.
    ASSERT_EQ(cards->GetChildren().size(), 4u);
    for (const auto& card : cards->GetChildren())
        EXPECT_FALSE(card->IsShown()) << card->GetName().CStr();
    TWindow* button = SpaSession::FindShownOnTop("btn_grandma");
    ASSERT_NE(button, nullptr);
    const TRect rect = button->GetScreenRect();
    // The pointer goes to the button's centre, the midpoint of its edges: for left 100 and right
    // 200, x is 150. After one update, only roll_grandma may be shown.
    mSession.MouseMove(TPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    ASSERT_TRUE(mSession.Update());
    for (const auto& card : cards->GetChildren())
        EXPECT_EQ(card->IsShown(), card->GetName() == TString("roll_grandma"))
            << card->GetName().CStr();
}

// A button of the page shown asks for the next page: its own window goes, after its
// press is over.
TEST_F(Instructions, APagesOwnButtonMayAskForAnotherPage)
{
    // A one-button page whose command fills the content area with the stations page, so the button
    // replaces the page that holds it.
    const std::string page =
        "MakeDialog { YoltButton { name = 'btnOnward', x = 10, y = 10,"
        " graphics = { 'common/gui/button_up.png' },"
        " command = function() FillContentWindow('scripts/windows/howto/stations.lua') end } }";
    // Registered under the howto path, so FillContentWindow can load the text as a file.
    RegisterMemoryFile("scripts/windows/howto/onward.lua", page.data(), page.size());
    WndInstructions* instructions = Open();
    ASSERT_NE(instructions, nullptr);
    instructions->FillContentWindow("scripts/windows/howto/onward.lua");
    TWindow* onward = SpaSession::FindShownOnTop("btnOnward");
    ASSERT_NE(onward, nullptr);
    // The ref follows the button itself: after the update it must be null, and the stations page's
    // picture1 must be in place.
    TWindowRef ref(onward);
    mSession.Click(*onward);
    ASSERT_TRUE(mSession.Update());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_NE(Content(*instructions)->FindChild("picture1"), nullptr);
    // Registering null with size 0 removes the file again, so later tests no longer find it.
    RegisterMemoryFile("scripts/windows/howto/onward.lua", nullptr, 0);
}

// Runs without a session: a bare parent with three named children.
TEST(InstructionsSpider, HidesEveryWindowItVisits)
{
    TWindow parent;
    for (const char* name : {"a", "b", "c"}) {
        auto child = std::make_unique<TWindow>();
        child->SetName(name);
        // Each adoption is expected to return nullptr.
        ASSERT_EQ(parent.AdoptChild(std::move(child), false), nullptr);
    }
    InstructionsSpider hide;
    // ForEachChild with the spider must return true, and every child's kShown flag must then be
    // clear.
    EXPECT_TRUE(parent.ForEachChild(hide));
    for (const auto& child : parent.GetChildren())
        EXPECT_EQ(child->GetFlags() & TWindow::kShown, 0u) << child->GetName().CStr();
}

} // namespace
} // namespace YOLT::Velmora
