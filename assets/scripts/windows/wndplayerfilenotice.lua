-- Told once at the start, over the main menu, when the file that holds the players was
-- damaged or could not be opened: what it cost, in the player's words, and where the file
-- as it was found is kept (TakePlayerFileNotice gives the whole text). OK closes it;
-- nothing else waits on it.
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

MakeDialog
{
    Bitmap { name = "panel", image = "common/gui/players_panel.png", alpha = true,
             x = 170, y = 50 },
    Window { name = "PlayerFileNotice", x = 170, y = 50, w = 460, h = 500,
        Text { name = "title", x = 20, y = 18, w = 420, h = 40, label = "playerfile_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "message", x = 40, y = 90, w = 380, h = 300,
               label = "#" .. TakePlayerFileNotice(),
               font = { kFont, 19, kBrown }, flags = kHAlignLeft + kVAlignTop },
        YoltButton { name = "btnOK", x = 140, y = 410, graphics = buttonArt,
                     label = "playerfile_ok", font = { kFont, 24, Color(255, 255, 255) },
                     close = true, default = true, sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg" },
    },
}
