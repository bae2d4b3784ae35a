-- The name request, on the very first start, for a new player (the players' New) and
-- when the last player was deleted: a panel asking for the player's name, a text entry
-- in its field (a white well under it, seen before anything is typed) and OK (hidden
-- once the entry is emptied; Enter presses it). OK makes the player with that name the
-- current one, loads that player's record (a fresh one for a new name) and
-- greets the player on the main menu. A name that is empty once cleaned (the rules of
-- CleanPlayerName) is not taken: the prompt says why and the entry keeps the focus.
-- While there are players already, Back leaves without a new one; with none there is no
-- way past the request but a name. A new player's dialog may set gNameRequestDone to a
-- function run after that (then cleared).
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png", "common/gui/button_disabled.png" }
local canGoBack = UserCount() > 0

local function AcceptName()
    local name = CleanPlayerName(GetLabel("txtName") or "")
    if name == "" then
        SetLabel("prompt", GetString("name_empty"))
        SetFocus("txtName")
        return
    end
    InsertUser(name)
    LoadUserData()
    if SetWelcomeName then
        SetWelcomeName()
    end
    local done = gNameRequestDone
    gNameRequestDone = nil
    CloseWindow("btnOK")
    if done then
        done()
    end
end

local function Button(name, x, label, command)
    return YoltButton { name = name, x = x, y = 162, graphics = buttonArt, label = label,
                        font = { kFont, 24, Color(255, 255, 255) },
                        sound = "audio/sfx/sfx_button_press.ogg",
                        rolloversound = "audio/sfx/sfx_button_over.ogg", command = command }
end

local okX = 140
local back = Group({})
if canGoBack then
    okX = 40
    back = Button("btnBack", 240, "players_back", function() CloseWindow("btnBack") end)
end

MakeDialog
{
    Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
             x = 170, y = 180 },
    WndUserName { name = "WndUserName", x = 170, y = 180, w = 460, h = 240,
        Text { name = "title", x = 20, y = 18, w = 420, h = 40, label = "name_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "prompt", x = 20, y = 76, w = 420, h = 30, label = "name_prompt",
               font = { kFont, 21, kBrown }, flags = kPushButtonAlignment },
        -- The field under the entry, so that it shows before anything is typed.
        Bitmap { name = "field", image = "common/gui/name_field.png", alpha = true,
                 x = 86, y = 108 },
        TextEdit { name = "txtName", x = 90, y = 112, w = 280, h = 36,
                   length = GetPlayerNameLength(), label = "", enablewindow = "btnOK",
                   font = { kFont, 22, kBrown }, flags = kHAlignCenter + kVAlignCenter },
        Button("btnOK", okX, "name_ok", AcceptName),
        back,
    },
    function() SetFocus("txtName") end,
}
