-- The players: one round check box per player with the player's name beside it (the
-- current player's checked), and Play (the checked player becomes the current one, the
-- record that player saved is loaded and the menu greets them), New (the name request;
-- the new player becomes current), Delete (after a question; with no player left the
-- name request follows) and Back. WndChangePlayer lays the rows out from cbxPy, lblPy
-- and space, which must be set before it is built.
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
local radio = { "common/gui/radio_off.png", "common/gui/radio_on.png",
                "common/gui/radio_off_over.png", "common/gui/radio_on_over.png" }
local kMaxRows = 6

cbxPy = 140
lblPy = 140
space = 40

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
    DoModal("scripts/windows/dialogs/requestname.lua")
end

local function DeleteSelected()
    local index = GetSelectedPlayer()
    if index < 0 then
        return
    end
    gNotice = {
        title = GetString("players_delete_title"),
        message = GetString("players_delete_question"),
        buttons = { { name = "btnDeleteYes", label = GetString("players_delete_yes") },
                    { name = "btnDeleteNo", label = GetString("players_delete_no"),
                      default = true } },
    }
    local answer = DisplayDialog({ "scripts/windows/panelnotice.lua" })
    if answer ~= "btnDeleteYes" then
        return
    end
    DeleteUser(index)
    CloseWindow("btnDelete")
    if UserCount() == 0 then
        DoModal("scripts/windows/dialogs/requestname.lua")
        return
    end
    LoadUserData()
    Greet()
    DoModal("scripts/windows/dialogs/changeplayer.lua")
end

local dialog = {
    Bitmap { name = "panel", image = "common/gui/players_panel.png", alpha = true,
             x = 170, y = 40 },
    Text { name = "title", x = 190, y = 58, w = 420, h = 40, label = "players_title",
           font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
    BeginGroup(),
}
local rows = UserCount()
if rows > kMaxRows then
    rows = kMaxRows
end
for i = 0, rows - 1 do
    local name = GetUserName(i)
    table.insert(dialog, Button { name = name, x = 250, y = 0, type = kRadio,
                                  graphics = radio, sound = "audio/sfx/sfx_button_press.ogg" })
    table.insert(dialog, Text { name = "lbl" .. name, x = 296, y = 0, w = 260, h = 32,
                                label = "#" .. name, font = { kFont, 22, kBrown },
                                flags = kHAlignLeft + kVAlignCenter })
end
local function Action(name, x, y, label, command)
    return YoltButton { name = name, x = x, y = y, graphics = buttonArt, label = label,
                        font = { kFont, 22, Color(255, 255, 255) },
                        sound = "audio/sfx/sfx_button_press.ogg",
                        rolloversound = "audio/sfx/sfx_button_over.ogg", command = command }
end
table.insert(dialog, WndChangePlayer { name = "WndChangePlayer", x = 0, y = 0, w = 0, h = 0 })
table.insert(dialog, Action("btnPlay", 210, 400, "players_play", PlaySelected))
table.insert(dialog, Action("btnNew", 410, 400, "players_new", NewPlayer))
table.insert(dialog, Action("btnDelete", 210, 456, "players_delete", DeleteSelected))
table.insert(dialog, Action("btnBack", 410, 456, "players_back",
                            function() CloseWindow("btnBack") end))
MakeDialog(dialog)
UpdatePlayerGUI()
if GetSelectedPlayer() < 0 then
    SelectFirstValidPlayer()
end
