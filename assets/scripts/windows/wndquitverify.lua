-- The question asked when the player closes the game's window: leave the spa or stay.
-- DoModal gives the name of the button pressed; Enter stays (the default button), so
-- a close request answered in haste loses nothing.

local buttonArt = { "common/gui/button_up.png", "common/gui/button_down.png",
                    "common/gui/button_over.png" }

local function Label(key)
    return Text { name = "label", x = 0, y = 0, w = kMax, h = kMax, label = key,
                  flags = kPushButtonAlignment }
end

MakeDialog
{
    SetStyle { font = { "fonts/arial_rounded.mvec", 24, Color(255, 255, 255) } },
    Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
             x = kCenter, y = kCenter },
    Text { name = "title", x = kCenter, y = 198, w = 420, h = 40, label = "quit_title",
           font = { "fonts/arial_rounded.mvec", 26, Color(255, 252, 240) },
           flags = kPushButtonAlignment },
    Text { name = "question", x = kCenter, y = 262, w = 400, h = 40, label = "quit_question",
           font = { "fonts/arial_rounded.mvec", 22, Color(110, 66, 38) },
           flags = kPushButtonAlignment },
    Button { name = "btnQuitYes", x = 205, y = 322, graphics = buttonArt, close = true,
             sound = "audio/sfx/sfx_button_press.ogg",
             rolloversound = "audio/sfx/sfx_button_over.ogg",
             Label("quit_yes") },
    Button { name = "btnQuitNo", x = 415, y = 322, graphics = buttonArt, close = true,
             default = true, sound = "audio/sfx/sfx_button_press.ogg",
             rolloversound = "audio/sfx/sfx_button_over.ogg",
             Label("quit_no") },
}
