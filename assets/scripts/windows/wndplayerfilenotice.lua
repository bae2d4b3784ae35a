-- Told once at the start, over the main menu, when the file that holds the players was
-- damaged or could not be opened: what it cost, in the player's words (a few losses, then
-- how many more), and where the file as it was found is kept (TakePlayerFileNotice gives
-- the whole text). OK closes it; nothing else waits on it.
-- The box is laid out here for a message kMessageHeight pixels tall; the window
-- (WndPlayerFileNotice) then fits it to the message's lines: the message takes their
-- height, the button and the panel's foot move with its end, the panel's middle
-- stretches between its top and its foot, and the box is centred on the screen.
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
local kTopHeight = 96
local kMessageTop = 88
local kMessageHeight = 120
local kButtonTop = kMessageTop + kMessageHeight + 16
local kFootTop = kButtonTop + 56 + 2

MakeDialog
{
    WndPlayerFileNotice { name = "PlayerFileNotice", x = 170, y = 50, w = 460, h = kFootTop + 44,
        YoltBitmap { name = "panelTop", image = "common/gui/notice_top.png", x = 0, y = 0 },
        YoltBitmap { name = "panelMiddle", image = "common/gui/notice_middle.png", x = 0,
                     y = kTopHeight, w = 460, h = kFootTop - kTopHeight },
        YoltBitmap { name = "panelFoot", image = "common/gui/notice_foot.png", x = 0,
                     y = kFootTop },
        Text { name = "title", x = 20, y = 18, w = 420, h = 40, label = "playerfile_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "message", x = 40, y = kMessageTop, w = 380, h = kMessageHeight,
               label = "#" .. TakePlayerFileNotice(),
               font = { kFont, 19, kBrown }, flags = kHAlignLeft + kVAlignTop },
        YoltButton { name = "btnOK", x = 140, y = kButtonTop, graphics = buttonArt,
                     label = "playerfile_ok", font = { kFont, 24, Color(255, 255, 255) },
                     close = true, default = true, sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg" },
    },
}
