-- The spa's game window: the room with its people on the whole screen and, over the
-- HUD dock the level lays at the bottom (level/guiconfiguration.lua), the day's money
-- in dollars and cents on the dock's money plate and the two targets above the
-- completion bar (the flag: the money to pass; the crown: the expert rank). The game
-- writes them as the day (or its tutorial) begins: until then they read nothing, so that
-- the shop before the day, which draws neither the dock nor the bar, shows no money of
-- the day beside the player's cash. The menu button in the top left corner pauses the
-- day. The purchase mode builds its own HUD into "WndGameParent", in front of the room's
-- picture "yoltBackground".
local kScoreColour = Color(110, 66, 38)
local kTargetColour = Color(122, 84, 48)

MakeDialog {
    Window { name = "WndGameParent", x = 0, y = 0, w = 800, h = 600,
        Bitmap { name = "yoltBackground", x = 0, y = 0 },
        WndGame { name = "game", x = 0, y = 0, w = 800, h = 600 },
        Text { name = "txtScore", x = 262, y = 550, w = 78, h = 30, label = "",
               font = { "fonts/arial_rounded.mvec", 22, kScoreColour },
               flags = kHAlignRight + kVAlignTop },
        Text { name = "txtScoreCents", x = 340, y = 551, w = 22, h = 20, label = "",
               font = { "fonts/arial_rounded.mvec", 15, kScoreColour },
               flags = kHAlignLeft + kVAlignTop },
        Text { name = "txtTargetScore", x = 386, y = 542, w = 90, h = 18, label = "",
               font = { "fonts/arial_rounded.mvec", 15, kTargetColour },
               flags = kHAlignLeft + kVAlignCenter },
        Text { name = "txtExpertScore", x = 522, y = 542, w = 60, h = 18, label = "",
               font = { "fonts/arial_rounded.mvec", 15, kTargetColour },
               flags = kHAlignLeft + kVAlignCenter },
        YoltButton { name = "menu_open", x = 8, y = 8,
                     graphics = { "common/gui/button_up.png", "common/gui/button_over.png",
                                  "common/gui/button_down.png" },
                     positionMatrix = { x = 0, y = 0, scaleX = 0.6, scaleY = 0.6 },
                     w = 108, h = 34, label = "menu_button",
                     -- The label shrinks with the button: 28 shows as about 17.
                     font = { "fonts/arial_rounded.mvec", 28, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     command = function() DoModal("scripts/windows/wndpause.lua") end },
    },
}
