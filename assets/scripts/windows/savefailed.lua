-- The notice that the player's progress could not be saved (WndSaveNotice builds it into
-- a window over every other one, for a few seconds): a card near the top of the screen
-- with the text "save_failed". It takes no input: the game goes on under it.
local kFont = "fonts/arial_rounded.mvec"

MakeDialog
{
    Bitmap { name = "panel", image = "common/gui/save_notice.png", alpha = true,
             x = 120, y = 12 },
    Text { name = "message", x = 200, y = 20, w = 460, h = 60, label = "save_failed",
           font = { kFont, 18, Color(110, 66, 38) }, flags = kHAlignLeft + kVAlignCenter },
}
