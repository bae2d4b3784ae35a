-- The players: one round check box per player with the player's name beside it (the
-- current player's checked), six rows a page with arrows to the other pages, and Play
-- (the checked player becomes the current one, the record that player saved is loaded
-- and the menu greets them), New (the name request in this dialog's place; the new
-- player becomes current), Delete (after a question; the players left come back in this
-- dialog, or with no player left the name request takes its place; the question names
-- the player and leaves the rows in sight) and Back.
-- WndChangePlayer holds the rows and lays them out from cbxPy, lblPy and space (set
-- before it is built, measured inside it), six to a page (rowsShown); it finds each row
-- among its own children by name and class, so a player may be called anything.
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local kNameRequest = "scripts/windows/dialogs/requestname.lua"
-- The delete question's panel top: its paper begins 8 pixels below the picture's top, at
-- the sixth row's bottom (368), so that no row of the page is covered.
local kQuestionTop = 360
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
local radio = { "common/gui/radio_off.png", "common/gui/radio_on.png",
                "common/gui/radio_off_over.png", "common/gui/radio_on_over.png" }

cbxPy = 0
lblPy = 0
space = 40
rowsShown = 6

-- The name as the label shows it: its "\" and "<" escaped, never read as markup.
local function Literal(name)
    local escaped = string.gsub(name, "([\\<])", "\\%1")
    return escaped
end

local function Greet()
    if SetWelcomeName then
        SetWelcomeName()
    end
end

local function PlaySelected()
    local index = GetSelectedPlayer()
    if index >= 0 then
        ChangeUser(index)
        LoadUserData()
        Greet()
    end
    CloseWindow("btnPlay")
end

local function NewPlayer()
    CloseWindow("btnNew")
    DoModal(kNameRequest)
end

local function DeleteSelected()
    local index = GetSelectedPlayer()
    if index < 0 then
        return
    end
    -- The question names the player and stands below the rows, so that the player's
    -- row stays in sight.
    gNotice = {
        title = GetString("players_delete_title"),
        subject = Literal(GetUserName(index)),
        message = GetString("players_delete_question"),
        top = kQuestionTop,
        buttons = { { name = "btnDeleteYes", label = GetString("players_delete_yes") },
                    { name = "btnDeleteNo", label = GetString("players_delete_no"),
                      default = true } },
    }
    local answer = DisplayDialog({ "scripts/windows/panelnotice.lua" })
    if answer ~= "btnDeleteYes" then
        return
    end
    DeleteUser(index)
    LoadUserData()
    Greet()
    CloseWindow("btnDelete")
    if UserCount() == 0 then
        DoModal(kNameRequest)
        return
    end
    DoModal("scripts/windows/dialogs/changeplayer.lua")
end

local function Action(name, x, y, label, command)
    return YoltButton { name = name, x = x, y = y, graphics = buttonArt, label = label,
                        font = { kFont, 22, Color(255, 255, 255) },
                        sound = "audio/sfx/sfx_button_press.ogg",
                        rolloversound = "audio/sfx/sfx_button_over.ogg", command = command }
end

local pageUpArt = { "common/gui/page_up.png", "common/gui/page_up_down.png",
                    "common/gui/page_up_over.png" }
local pageDownArt = { "common/gui/page_down.png", "common/gui/page_down_down.png",
                      "common/gui/page_down_over.png" }

local function PageArrow(name, y, art, step)
    return Button { name = name, x = 566, y = y, sound = "audio/sfx/sfx_button_press.ogg",
                    graphics = art, command = function() TurnPlayerPage(step) end }
end

local rows = { name = "WndChangePlayer", x = 250, y = 136, w = 310, h = rowsShown * space,
               BeginGroup() }
for i = 0, UserCount() - 1 do
    local name = GetUserName(i)
    table.insert(rows, Button { name = name, x = 0, y = 0, type = kRadio, graphics = radio,
                                sound = "audio/sfx/sfx_button_press.ogg" })
    table.insert(rows, Text { name = "lbl" .. name, x = 46, y = 0, w = 260, h = 32,
                              label = "#" .. Literal(name), font = { kFont, 22, kBrown },
                              flags = kHAlignLeft + kVAlignCenter })
end

MakeDialog
{
    Bitmap { name = "panel", image = "common/gui/players_panel.png", alpha = true,
             x = 170, y = 40 },
    Text { name = "title", x = 190, y = 58, w = 420, h = 40, label = "players_title",
           font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
    WndChangePlayer(rows),
    PageArrow("btnPageUp", 140, pageUpArt, -1),
    Text { name = "lblPage", x = 550, y = 238, w = 68, h = 28, label = "",
           font = { kFont, 17, kBrown }, flags = kPushButtonAlignment },
    PageArrow("btnPageDown", 336, pageDownArt, 1),
    Action("btnPlay", 210, 400, "players_play", PlaySelected),
    Action("btnNew", 410, 400, "players_new", NewPlayer),
    Action("btnDelete", 210, 456, "players_delete", DeleteSelected),
    Action("btnBack", 410, 456, "players_back", function() CloseWindow("btnBack") end),
}
UpdatePlayerGUI()
if GetSelectedPlayer() < 0 then
    SelectFirstValidPlayer()
end
