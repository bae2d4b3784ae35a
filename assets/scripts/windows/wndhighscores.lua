-- The high scores: the five best days of every player on this computer, best first,
-- each with the player's name and the day's earnings (WndHighScores fills the rows as it
-- opens), and Back to the main menu. Each place stands on a dotted line, as in a book of
-- records: a place no day has filled yet, which the game fills with no name and $ 0.00,
-- reads as a blank line waiting for a name.
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local kGold = Color(176, 122, 40)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

local scores = {
    Text { name = "title", x = 20, y = 18, w = 420, h = 40, label = "highscores_title",
           font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
}
for i = 0, 4 do
    local y = 110 + i * 52
    table.insert(scores, Bitmap { name = "rule" .. i, image = "common/gui/score_rule.png",
                                  alpha = true, x = 40, y = y + 36 })
    table.insert(scores, Text { name = "rank" .. i, x = 40, y = y, w = 40, h = 40,
                                label = "#" .. (i + 1) .. ".", font = { kFont, 24, kGold },
                                flags = kHAlignLeft + kVAlignCenter })
    table.insert(scores, Text { name = "txtPlayerName" .. i, x = 84, y = y, w = 200, h = 40,
                                label = "", font = { kFont, 24, kBrown },
                                flags = kHAlignLeft + kVAlignCenter })
    table.insert(scores, Text { name = "txtPlayerScore" .. i, x = 280, y = y, w = 140, h = 40,
                                label = "", font = { kFont, 24, kBrown },
                                flags = kHAlignRight + kVAlignCenter })
end
table.insert(scores, YoltButton { name = "btnBack", x = 140, y = 410, graphics = buttonArt,
                                  label = "highscores_back",
                                  font = { kFont, 22, Color(255, 255, 255) },
                                  sound = "audio/sfx/sfx_button_press.ogg",
                                  rolloversound = "audio/sfx/sfx_button_over.ogg",
                                  command = function() CloseWindow("btnBack") end })
scores.name = "WndHighScores"
scores.x = 170
scores.y = 40
scores.w = 460
scores.h = 500

MakeDialog
{
    Bitmap { name = "panel", image = "common/gui/players_panel.png", alpha = true,
             x = 170, y = 40 },
    WndHighScores(scores),
}
