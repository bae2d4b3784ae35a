-- Asked before the game ends while the player's progress is held that could not be saved
-- (QuitGame in scripts/mainloop.lua tried once more first): stay, and the game goes on
-- and tries again at its next save (the default, so Enter loses nothing), or quit anyway
-- and lose it. DoModal gives the name of the button pressed.
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

-- A button that closes the question and gives DoModal its name.
local function ChoiceButton(name, x, label, default)
    return Button { name = name, x = x, y = 340, graphics = buttonArt, close = true,
                    default = default, sound = "audio/sfx/sfx_button_press.ogg",
                    rolloversound = "audio/sfx/sfx_button_over.ogg",
        Text { name = "label", x = 0, y = 0, w = kMax, h = kMax, label = label,
               font = { kFont, 22, Color(255, 255, 255) }, flags = kPushButtonAlignment } }
end

MakeDialog
{
    Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
             x = 170, y = 180 },
    Window { name = "UnsavedQuit", x = 170, y = 180, w = 460, h = 240,
        Text { name = "title", x = 20, y = 18, w = 420, h = 40, label = "unsaved_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "message", x = 36, y = 66, w = 388, h = 90, label = "unsaved_question",
               font = { kFont, 18, kBrown }, flags = kPushButtonAlignment },
    },
    ChoiceButton("btnStay", 205, "unsaved_stay", true),
    ChoiceButton("btnQuitAnyway", 415, "unsaved_quit", false),
}
