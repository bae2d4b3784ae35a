// The players' windows on the game's own content, headless, with the player's mouse and
// keys: the Players dialog (WndChangePlayer and its script: the rows, the current
// player's box, New, Delete and its question, Play, Back, the pages) and the name request
// (OK, Enter, Back, an empty name), each walked through with its real buttons, and what
// the player file holds afterwards.

#include "game/shell/WndChangePlayer.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/files/TPathMap.h"
#include "engine/foundation/prefs/TPrefs.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/text/EscapeMarkup.h"
#include "engine/platform/TKeyCode.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TButton.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/widgets/TTextEdit.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/GameLoop.h"
#include "game/core/data/UserManager.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltText.h"
#include "game/core/windows/WndTransition.h"
#include "game/shell/ShellReport.h"
#include "tests/game/shell/FrontEnd.h"
#include "tests/support/EngineStateTest.h"
#include "tools/support/session/GameSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr const char* kMenu = "scripts/windows/wndmainmenu.lua";
constexpr const char* kPlayers = "scripts/windows/dialogs/changeplayer.lua";
constexpr const char* kNameRequest = "scripts/windows/dialogs/requestname.lua";
constexpr const char* kQuestion = "scripts/windows/panelnotice.lua";
constexpr const char* kPlayerFileNotice = "scripts/windows/wndplayerfilenotice.lua";
// The small dialogs' panel picture is clear this far above its paper.
constexpr int kPanelMargin = 8;

class WndChangePlayerTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        EngineStateTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "velmora_players_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mData = pattern;
    }
    void TearDown() override
    {
        mSession.Stop();
        ShellReport::Reset();
        fs::remove_all(mData);
    }

    // The game started on the test's player files as player ("": none made), stepped
    // until its front screen takes clicks: the main menu, or the name request when no
    // player is stored.
    void Start(const std::string& player = "Mira")
    {
        mSession.Stop();
        GameSession::Options options;
        options.content = VELMORA_BINARY_DIR;
        options.data = mData;
        options.player = player;
        std::string error;
        ASSERT_TRUE(mSession.Start(options, error)) << error;
        const bool none = Core::UserManager::Instance().UserCount() == 0;
        ASSERT_TRUE(StepUntil([&] { return IsOnTop(none ? kNameRequest : kMenu); }));
    }

    // Players made one after the other, the last current, the game at the main menu.
    void StartWithPlayers(const Names& names)
    {
        Start(names.front());
        for (const std::string& name : names)
            Core::UserManager::Instance().InsertUser(name.c_str());
        Start(names.back());
    }

    template <class Done> bool StepUntil(Done done, int maxSteps = 3000)
    {
        return StepSessionUntil(mSession, done, maxSteps);
    }

    static bool IsOnTop(const char* script)
    {
        return GameSession::GetTopName() == TString(script) &&
               !Core::WndTransition::IsTransitionActive();
    }

    // The top dialog's own window of that name (a direct child, never a player's row).
    static TWindow* DialogWindow(const char* name)
    {
        TModalWindow* top = GameSession::GetTopModal();
        if (top == nullptr)
            return nullptr;
        for (const std::unique_ptr<TWindow>& child : top->GetChildren())
            if (child->GetName() == TString(name))
                return child.get();
        return top->FindChild(name);
    }

    // Clicks the top dialog's shown button and steps until script is on top (with anew,
    // a dialog other than the one that was on top before the question that is on top
    // now: a dialog opened again).
    bool Press(const char* button, const char* script, const TString& before = TString())
    {
        TWindow* pressed = DialogWindow(button);
        EXPECT_TRUE(pressed != nullptr && pressed->IsShown()) << button;
        if (pressed == nullptr || !pressed->IsShown())
            return false;
        mSession.Click(*pressed);
        const bool reached = StepUntil(
            [&] { return IsOnTop(script) && GameSession::GetTopModal()->GetIdString() != before; });
        EXPECT_TRUE(reached) << button << " did not lead to " << script
                             << " (top: " << GameSession::GetTopName().CStr() << ")";
        return reached;
    }

    // Delete, and Yes to its question: the players' dialog opened again, or the name
    // request, takes the old dialog's place.
    bool DeleteChecked(const char* then)
    {
        const TString players = GameSession::GetTopModal()->GetIdString();
        return Press("btnDelete", kQuestion) && Press("btnDeleteYes", then, players);
    }

    // Clicks window (a row's box, a page arrow) and lets the game take it.
    void Click(TWindow* window)
    {
        ASSERT_NE(window, nullptr);
        mSession.Click(*window);
        mSession.Update();
    }

    // Characters typed, as the platform's 8-bit mode gives them.
    void Type(const std::string& text)
    {
        for (const char c : text) {
            TEvent event;
            event.type = TEvent::kChar;
            event.param = static_cast<unsigned char>(c);
            Core::GameLoop::HandleEvent(event);
            mSession.Update();
        }
    }

    void PressEnter()
    {
        TEvent event;
        event.type = TEvent::kKeyDown;
        event.param = 13;
        Core::GameLoop::HandleEvent(event);
        mSession.Update();
    }

    static WndChangePlayer* List()
    {
        TModalWindow* top = GameSession::GetTopModal();
        return top != nullptr ? top->FindChild<WndChangePlayer>("WndChangePlayer") : nullptr;
    }

    // The names of the players whose boxes are on, or (shown) whose rows show.
    static Names Rows(bool shown)
    {
        Names rows;
        Core::UserManager& users = Core::UserManager::Instance();
        for (int i = 0; i < users.UserCount(); ++i) {
            TButton* box = List()->FindBox(i);
            if (box != nullptr && (shown ? box->IsShown() : box->GetToggleState()))
                rows.push_back(users.GetUserName(i).CStr());
        }
        return rows;
    }
    static Names Checked() { return Rows(false); }
    static Names Shown() { return Rows(true); }

    // What the player file holds: the players in order, and the current one last.
    static Names Stored()
    {
        TPrefs prefs(false);
        Names stored;
        for (int n = 0; n < prefs.GetUserCount(); ++n)
            stored.push_back(prefs.GetString("name", "", n).CStr());
        stored.push_back(std::string("current ") + prefs.GetString("currentuser", "").CStr());
        return stored;
    }

    static std::string Welcome()
    {
        TModalWindow* top = GameSession::GetTopModal();
        auto* label = top != nullptr ? top->FindChild<Core::YoltText>("lblWelcome") : nullptr;
        return label != nullptr ? std::string(label->GetFullText().CStr()) : "<none>";
    }

    static std::string TextOf(const char* name)
    {
        auto* text = KindCast<TText>(DialogWindow(name));
        return text != nullptr ? std::string(text->GetText().CStr()) : "<none>";
    }

    fs::path mData;
    GameSession mSession;
};

TEST_F(WndChangePlayerTest, TheCurrentPlayersBoxIsCheckedAndNoBoxMeansMinusOne)
{
    StartWithPlayers({"Ann", "Bea", "Cy"});
    ASSERT_TRUE(Press("btnChangePlayer", kPlayers));
    EXPECT_EQ(Checked(), (Names{"Cy"}));
    EXPECT_EQ(List()->GetSelectedPlayer(), 2);
    Core::UserManager& users = Core::UserManager::Instance();
    for (int i = 0; i < users.UserCount(); ++i)
        List()->FindBox(i)->SetToggleState(false);
    EXPECT_EQ(List()->GetSelectedPlayer(), -1);
    TScript* script = Core::WindowScript::Get();
    ASSERT_NE(script, nullptr);
    script->DoLuaString("gSelected = GetSelectedPlayer()");
    EXPECT_EQ(script->GetGlobalNumber("gSelected"), -1);
    ASSERT_TRUE(Press("btnBack", kMenu));
    EXPECT_EQ(users.GetCurrentUser(), TString("Cy"));
}

// The rows stand where the globals put them: player i's box at cbxPy + i x space and
// its label at lblPy + i x space, each keeping its x.
TEST_F(WndChangePlayerTest, TheRowsStandWhereTheGlobalsPutThem)
{
    StartWithPlayers({"Ann", "Bea", "Cy"});
    TScript* script = Core::WindowScript::Get();
    ASSERT_NE(script, nullptr);
    script->DoLuaString(
        "cbxPy = 100 lblPy = 104 space = 30 rowsShown = 0 "
        "PushModal('rows') "
        "local rows = { name = 'list', x = 0, y = 0, w = 400, h = 400 } "
        "for i = 0, UserCount() - 1 do "
        "  table.insert(rows, Button { name = GetUserName(i), x = 7, y = 0, w = 20, h = 20, "
        "                              type = kRadio }) "
        "  table.insert(rows, Text { name = 'lbl' .. GetUserName(i), x = 40, y = 0, w = 100, "
        "                            h = 20, label = '#' .. GetUserName(i) }) "
        "end "
        "MakeDialog { WndChangePlayer(rows) } "
        "UpdatePlayerGUI()");
    WndChangePlayer* list = GameSession::GetTopModal()->FindChild<WndChangePlayer>("list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetBoxRowY(), 100);
    EXPECT_EQ(list->GetLabelRowY(), 104);
    EXPECT_EQ(list->GetSpacing(), 30);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(list->FindBox(i), nullptr);
        ASSERT_NE(list->FindLabel(i), nullptr);
        EXPECT_EQ(list->FindBox(i)->GetTop(), 100 + i * 30);
        EXPECT_EQ(list->FindBox(i)->GetLeft(), 7);
        EXPECT_EQ(list->FindLabel(i)->GetTop(), 104 + i * 30);
        EXPECT_EQ(list->FindLabel(i)->GetLeft(), 40);
    }
    EXPECT_EQ(list->FindBox(2)->GetTop(), 160);
    EXPECT_EQ(list->FindLabel(2)->GetTop(), 164);
    EXPECT_EQ(list->GetSelectedPlayer(), 2) << "the current player's box";
    EXPECT_TRUE(list->FindBox(2)->GetToggleState());
    EXPECT_EQ(list->GetPageCount(), 1);
}

// New: the name request takes the dialog's place; OK makes the player, current and
// greeted, and the file holds it. Back there leaves without one.
TEST_F(WndChangePlayerTest, NewAsksForANameInThePlayersPlace)
{
    Start("Mira");
    ASSERT_TRUE(Press("btnChangePlayer", kPlayers));
    ASSERT_TRUE(Press("btnNew", kNameRequest));
    // In the place of the players: the menu is right under it.
    TModalWindow* request = GameSession::GetTopModal();
    ASSERT_NE(request->GetParent(), nullptr);
    EXPECT_EQ(std::string(KindCast<TModalWindow>(request->GetParent())->GetName().CStr()), kMenu);
    EXPECT_NE(DialogWindow("btnBack"), nullptr) << "with players stored, Back leads out";
    Type("Noor");
    ASSERT_TRUE(Press("btnOK", kMenu));
    Core::UserManager& users = Core::UserManager::Instance();
    EXPECT_EQ(users.GetCurrentUser(), TString("Noor"));
    EXPECT_EQ(Welcome(), "Welcome, Noor");
    EXPECT_EQ(Stored(), (Names{"Mira", "Noor", "current Noor"}));

    ASSERT_TRUE(Press("btnChangePlayer", kPlayers));
    EXPECT_EQ(Checked(), (Names{"Noor"}));
    ASSERT_TRUE(Press("btnNew", kNameRequest));
    Type("Zed");
    ASSERT_TRUE(Press("btnBack", kMenu));
    EXPECT_EQ(Stored(), (Names{"Mira", "Noor", "current Noor"}));
    EXPECT_EQ(Welcome(), "Welcome, Noor");
}

// Play: the checked player becomes current, with her own record, and is greeted.
TEST_F(WndChangePlayerTest, PlayChangesToTheCheckedPlayer)
{
    StartWithPlayers({"Ann", "Bea"});
    ASSERT_TRUE(Press("btnChangePlayer", kPlayers));
    Click(List()->FindBox(0));
    EXPECT_EQ(Checked(), (Names{"Ann"}));
    ASSERT_TRUE(Press("btnPlay", kMenu));
    EXPECT_EQ(Welcome(), "Welcome, Ann");
    EXPECT_EQ(Stored(), (Names{"Ann", "Bea", "current Ann"}));
}

// The name field takes the characters 32 to 127 only: a letter beyond them, typed, is not
// taken. A player saved earlier with such letters in the name is still listed, greeted
// and loaded under it.
TEST_F(WndChangePlayerTest, ANameSavedWithLettersBeyondAsciiStillShowsAndLoads)
{
    const std::string zoe = "Zo\xC3\xAB";
    StartWithPlayers({zoe, "Bea"});
    ASSERT_TRUE(Press("btnChangePlayer", kPlayers));
    Click(List()->FindBox(0));
    EXPECT_EQ(Checked(), (Names{zoe}));
    ASSERT_TRUE(Press("btnPlay", kMenu));
    EXPECT_EQ(Welcome(), "Welcome, " + zoe);
    EXPECT_EQ(Core::UserManager::Instance().GetCurrentUser(), TString(zoe.c_str()));
    EXPECT_EQ(Stored(), (Names{zoe, "Bea", "current " + zoe}));

    ASSERT_TRUE(Press("btnChangePlayer", kPlayers));
    ASSERT_TRUE(Press("btnNew", kNameRequest));
    Type("Al\xE9x"); // the platform's 8-bit mode gives the letter as one byte
    EXPECT_EQ(TextOf("txtName"), "Alx");
    ASSERT_TRUE(Press("btnOK", kMenu));
    EXPECT_EQ(Stored(), (Names{zoe, "Bea", "Alx", "current Alx"}));
}

// Delete and its question: No keeps the player; Yes deletes it and the players left come
// back; the last one deleted brings the name request, which takes no empty name (the
// prompt says why, and typing goes on in the field) and has no way out but a name.
TEST_F(WndChangePlayerTest, DeletingPlayersDownToTheLastAsksForAName)
{
    StartWithPlayers({"Ann", "Bea"});
    ASSERT_TRUE(Press("btnChangePlayer", kPlayers));
    ASSERT_TRUE(Press("btnDelete", kQuestion));
    ASSERT_TRUE(Press("btnDeleteNo", kPlayers));
    EXPECT_EQ(Stored(), (Names{"Ann", "Bea", "current Bea"}));

    ASSERT_TRUE(DeleteChecked(kPlayers));
    EXPECT_EQ(Stored(), (Names{"Ann", "current Ann"}));
    EXPECT_EQ(Checked(), (Names{"Ann"}));
    EXPECT_EQ(GameSession::GetTopModal()->GetParent()->GetName(), TString(kMenu));

    ASSERT_TRUE(DeleteChecked(kNameRequest));
    EXPECT_EQ(Stored(), (Names{"current "}));
    EXPECT_EQ(DialogWindow("btnBack"), nullptr) << "no player: no way out but a name";
    EXPECT_EQ(Welcome(), "<none>"); // the menu is under the request

    WriteFrameIfAsked(mSession, "name_request.png");
    // The entry stands in its field, a picture seen before anything is typed.
    auto* field = KindCast<TImage>(DialogWindow("field"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsShown());
    ASSERT_NE(field->GetTexture(), nullptr);
    const TRect well = field->GetScreenRect();
    const TRect entry = DialogWindow("txtName")->GetScreenRect();
    EXPECT_EQ(well.right - well.left, field->GetTexture()->GetWidth());
    EXPECT_TRUE(well.left < entry.left && well.top < entry.top && entry.right < well.right &&
                entry.bottom < well.bottom);

    const std::string prompt = TextOf("prompt");
    ASSERT_TRUE(Press("btnOK", kNameRequest));
    EXPECT_EQ(TextOf("prompt"), "Type a name first, then press OK.");
    EXPECT_NE(TextOf("prompt"), prompt);
    EXPECT_EQ(GetWindowManager()->GetFocusWindow(), DialogWindow("txtName"))
        << "the field keeps the focus";
    Type("   ");
    PressEnter(); // blanks only: no name either
    EXPECT_TRUE(IsOnTop(kNameRequest));
    EXPECT_EQ(Stored(), (Names{"current "}));
    Type("Cy");
    PressEnter();
    ASSERT_TRUE(StepUntil([] { return IsOnTop(kMenu); }));
    EXPECT_EQ(Welcome(), "Welcome, Cy");
    EXPECT_EQ(Stored(), (Names{"Cy", "current Cy"}));
}

// Delete asks about the checked player by name (as the row shows it, markup and all) and
// stands below the list, so that every row of a full page stays in sight; No leaves the
// list as it was.
TEST_F(WndChangePlayerTest, TheDeleteQuestionNamesThePlayerAndLeavesTheListInSight)
{
    const Names names{"Ann", "Bea", "Cy", "Dot", "Eve", "<b>Flo</b>"};
    StartWithPlayers(names);
    ASSERT_TRUE(Press("btnChangePlayer", kPlayers));
    EXPECT_EQ(Shown(), names);
    std::vector<TRect> rows;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        rows.push_back(List()->FindBox(i)->GetScreenRect());
        rows.push_back(List()->FindLabel(i)->GetScreenRect());
    }
    for (const int checked : {4, 5}) {
        SCOPED_TRACE(names[size_t(checked)]);
        Click(List()->FindBox(checked));
        ASSERT_TRUE(Press("btnDelete", kQuestion));
        EXPECT_EQ(TextOf("subject"), EscapeMarkup(names[size_t(checked)].c_str()).CStr());
        EXPECT_EQ(TextOf("message"), "Forget this player's spa for good?");
        WriteFrameIfAsked(mSession, "players_delete_" + std::to_string(checked + 1) + ".png");
        // The panel's picture is clear above its paper (kPanelMargin).
        const TRect panel = DialogWindow("panel")->GetScreenRect();
        for (const TRect& row : rows)
            EXPECT_LE(row.bottom, panel.top + kPanelMargin) << "a row under the question";
        EXPECT_LE(panel.bottom, 600) << "the panel stands on the screen";
        for (const char* button : {"btnDeleteYes", "btnDeleteNo"})
            EXPECT_LE(DialogWindow(button)->GetScreenRect().bottom, panel.bottom) << button;
        ASSERT_TRUE(Press("btnDeleteNo", kPlayers));
        EXPECT_EQ(Checked(), (Names{names[size_t(checked)]}));
    }
    ASSERT_TRUE(DeleteChecked(kPlayers));
    EXPECT_EQ(Shown(), (Names{"Ann", "Bea", "Cy", "Dot", "Eve"}));
}

// Players called like the dialog's own windows, "lbl" + another player's name, or like
// markup leave the dialog alone: every box is the player's own, each label shows the name
// as it is (a link in a name presses nothing), the dialog's buttons stay where they are
// and work, and each player can be chosen and deleted.
TEST_F(WndChangePlayerTest, PlayersMayBeCalledLikeTheDialogsWindows)
{
    const Names names{"btnDelete", "WndChangePlayer",  "Mira",
                      "lblMira",   "<a id='btnNew'>x", "btnPageUp"};
    StartWithPlayers(names);
    ASSERT_TRUE(Press("btnChangePlayer", kPlayers));
    EXPECT_EQ(Checked(), (Names{"btnPageUp"}));
    Core::UserManager& users = Core::UserManager::Instance();
    for (int i = 0; i < users.UserCount(); ++i) {
        SCOPED_TRACE(names[size_t(i)]);
        ASSERT_NE(List()->FindBox(i), nullptr);
        EXPECT_EQ(List()->FindBox(i)->GetParent(), List());
        EXPECT_EQ(std::string(List()->FindLabel(i)->GetText().CStr()),
                  EscapeMarkup(names[size_t(i)].c_str()).CStr());
        EXPECT_EQ(List()->FindBox(i)->GetTop(), i * 40) << "row " << i;
    }
    EXPECT_EQ(DialogWindow("btnDelete")->GetTop(), 456);
    EXPECT_FALSE(DialogWindow("btnPageUp")->IsShown()) << "one page: no arrows";
    Click(List()->FindLabel(4)); // the name's "link": the row is chosen, New not pressed
    EXPECT_TRUE(IsOnTop(kPlayers));
    EXPECT_EQ(Checked(), (Names{"<a id='btnNew'>x"}));
    for (const char* deleted : {"btnDelete", "lblMira", "WndChangePlayer"}) {
        SCOPED_TRACE(deleted);
        int index = 0;
        while (users.GetUserName(index) != TString(deleted))
            ++index;
        Click(List()->FindBox(index));
        EXPECT_EQ(List()->GetSelectedPlayer(), index);
        ASSERT_TRUE(DeleteChecked(kPlayers));
    }
    EXPECT_EQ(Stored(), (Names{"Mira", "<a id='btnNew'>x", "btnPageUp", "current Mira"}));
    Click(List()->FindBox(0));
    ASSERT_TRUE(Press("btnPlay", kMenu));
    EXPECT_EQ(Welcome(), "Welcome, Mira");
}

// Fourteen players, six rows a page: the list opens at the current player's page, the
// arrows turn the pages (each shown only where there is a page to go to), the wheel too,
// and a player of any page can be chosen.
TEST_F(WndChangePlayerTest, EveryPlayerIsReachedPageByPage)
{
    Names names;
    for (int i = 1; i <= 14; ++i)
        names.push_back("P" + std::to_string(i));
    StartWithPlayers(names);
    ASSERT_TRUE(Press("btnChangePlayer", kPlayers));
    EXPECT_EQ(List()->GetPageCount(), 3);
    EXPECT_EQ(List()->GetPage(), 2);
    EXPECT_EQ(Shown(), (Names{"P13", "P14"}));
    EXPECT_EQ(Checked(), (Names{"P14"}));
    EXPECT_EQ(TextOf("lblPage"), "3 / 3");
    EXPECT_TRUE(DialogWindow("btnPageUp")->IsShown());
    EXPECT_FALSE(DialogWindow("btnPageDown")->IsShown());
    // The first row of every page stands where the first page's first row stood.
    const int firstRowTop = List()->FindBox(12)->GetScreenRect().top;

    Click(DialogWindow("btnPageUp"));
    EXPECT_EQ(Shown(), (Names{"P7", "P8", "P9", "P10", "P11", "P12"}));
    EXPECT_EQ(TextOf("lblPage"), "2 / 3");
    EXPECT_EQ(List()->FindBox(6)->GetScreenRect().top, firstRowTop);
    EXPECT_TRUE(DialogWindow("btnPageDown")->IsShown());
    Click(DialogWindow("btnPageUp"));
    EXPECT_EQ(Shown(), (Names{"P1", "P2", "P3", "P4", "P5", "P6"}));
    EXPECT_FALSE(DialogWindow("btnPageUp")->IsShown());
    EXPECT_EQ(List()->FindBox(0)->GetScreenRect().top, firstRowTop);

    // The wheel over the list: toward the player, the next page; away, the one before.
    const TRect rect = List()->FindBox(0)->GetScreenRect();
    auto turnWheel = [&](int direction) {
        TEvent wheel;
        wheel.type = TEvent::kMouseButton;
        wheel.param = direction;
        wheel.x = (rect.left + rect.right) / 2;
        wheel.y = (rect.top + rect.bottom) / 2;
        Core::GameLoop::HandleEvent(wheel);
        mSession.Update();
    };
    turnWheel(TEvent::kWheelToward);
    EXPECT_EQ(List()->GetPage(), 1);
    turnWheel(TEvent::kWheelToward);
    EXPECT_EQ(List()->GetPage(), 2);
    turnWheel(TEvent::kWheelAway);
    EXPECT_EQ(List()->GetPage(), 1);

    Click(DialogWindow("btnPageDown"));
    EXPECT_EQ(Shown(), (Names{"P13", "P14"}));
    EXPECT_EQ(TextOf("lblPage"), "3 / 3");
    EXPECT_FALSE(DialogWindow("btnPageDown")->IsShown()) << "no page after the last";
    EXPECT_EQ(List()->FindBox(12)->GetScreenRect().top, firstRowTop);
    Click(DialogWindow("btnPageUp"));
    EXPECT_EQ(List()->GetPage(), 1);

    Click(List()->FindBox(8));
    EXPECT_EQ(Checked(), (Names{"P9"}));
    ASSERT_TRUE(Press("btnPlay", kMenu));
    EXPECT_EQ(Core::UserManager::Instance().GetCurrentUser(), TString("P9"));
    EXPECT_EQ(Stored().back(), "current P9");
}

// A player file too damaged to keep any player: the notice about it comes first, over the
// name request, and once it is closed with OK what the player types goes into the name
// field (the field that had the focus before the notice has it again), and the name is
// taken.
TEST_F(WndChangePlayerTest, AfterThePlayerFileNoticeTheNameRequestTakesWhatIsTyped)
{
    Start("Mira");
    const fs::path file = ResolvePath("user:prefs.dat", false).CStr();
    mSession.Stop();
    {
        // Cut inside its first value: every player is lost.
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ASSERT_GT(bytes.size(), 12u);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, 12);
    }
    GameSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    options.data = mData;
    options.player = "";
    std::string error;
    ASSERT_TRUE(mSession.Start(options, error)) << error;
    ASSERT_TRUE(StepUntil([] { return IsOnTop(kPlayerFileNotice); }));
    EXPECT_EQ(Core::UserManager::Instance().UserCount(), 0);
    ASSERT_TRUE(Press("btnOK", kNameRequest));
    EXPECT_EQ(GetWindowManager()->GetFocusWindow(), DialogWindow("txtName"));
    Type("Noor");
    WriteFrameIfAsked(mSession, "name_request_after_notice.png");
    EXPECT_EQ(TextOf("txtName"), "Noor");
    PressEnter();
    ASSERT_TRUE(StepUntil([] { return IsOnTop(kMenu); }));
    EXPECT_EQ(Welcome(), "Welcome, Noor");
    EXPECT_EQ(Stored(), (Names{"Noor", "current Noor"}));
}

} // namespace
} // namespace YOLT::Velmora
