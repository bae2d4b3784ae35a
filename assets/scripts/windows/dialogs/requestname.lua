-- The name request, on the very first start and for a new player: a panel asking for the
-- player's name, a text entry and OK (hidden once the entry is emptied; Enter presses
-- it, and an empty name is not taken). OK makes the player with that name the current
-- one, loads that player's record (a fresh one for a new name) and greets the player on
-- the main menu. A new player's dialog may set gNameRequestDone to
-- a function run after that (then cleared).
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png", "common/gui/button_disabled.png" }

local function AcceptName()
    local name = GetLabel("txtName")
    if name == nil or name == "" then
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

MakeDialog
{
    Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
             x = 170, y = 180 },
    WndUserName { name = "WndUserName", x = 170, y = 180, w = 460, h = 240,
        Text { name = "title", x = 20, y = 18, w = 420, h = 40, label = "name_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "prompt", x = 20, y = 76, w = 420, h = 30, label = "name_prompt",
               font = { kFont, 21, kBrown }, flags = kPushButtonAlignment },
        TextEdit { name = "txtName", x = 90, y = 112, w = 280, h = 36, length = 16,
                   label = "", enablewindow = "btnOK", font = { kFont, 22, kBrown },
                   flags = kHAlignCenter + kVAlignCenter },
        YoltButton { name = "btnOK", x = 140, y = 162, graphics = buttonArt, label = "name_ok",
                     font = { kFont, 24, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     command = AcceptName },
    },
    function() SetFocus("txtName") end,
}
