-- The credits: the lines of scripts/credits.txt rise slowly over the calm backdrop, from
-- the bottom of the frame to its top, and start again once the last has gone; Back
-- leads to the main menu and its music. The credits play music of their own.
local kFont = "fonts/arial_rounded.mvec"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

MakeDialog
{
    Bitmap { name = "background", image = "common/screens/calm_bg.png", x = 0, y = 0 },
    Text { name = "title", x = 100, y = 30, w = 600, h = 50, label = "credits_title",
           font = { kFont, 40, Color(110, 66, 38) }, flags = kPushButtonAlignment },
    WndCredits { name = "WndCredits", x = 0, y = 0, w = 800, h = 600,
                 creditsFile = "scripts/credits.txt", font = kFont, fontSize = 30,
                 color = Color(110, 66, 38), initialPosY = 430, finalPosY = 100, speed = 40 },
    YoltButton { name = "btnBack", x = 310, y = 520, graphics = buttonArt,
                 label = "credits_back", font = { kFont, 22, Color(255, 255, 255) },
                 sound = "audio/sfx/sfx_button_press.ogg",
                 rolloversound = "audio/sfx/sfx_button_over.ogg",
                 command = function()
                     SetSound("audio/music/music_menu.ogg")
                     CloseWindow("btnBack")
                 end },
}
SetSound("audio/music/music_credits.ogg")
