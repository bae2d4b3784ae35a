-- The layout of the game's small dialogs, read by the dialog files that fill gNotice
-- before they read this one:
--   gNotice = { title = text, message = text,
--               buttons = { { name = "btnYes", label = text, default = true,
--                             command = function (optional: run before it closes) }, ... },
--               background = picture (optional: a full screen behind the panel),
--               name = the panel's window name (optional),
--               bgm = music (optional: set outright once the dialog is built),
--               subject = text (optional: a line above the message, what it is about),
--               top = the panel's top (optional: a dialog that must leave what lies
--                     above it in sight; by default the panel stands in the middle) }
-- The texts are shown as given (a dialog file takes them from strings.xml with
-- GetString). One or two close buttons sit side by side under the message; DoModal gives
-- the name of the one pressed, and Enter presses the default one. Places are absolute
-- (the panel centred across the 800 x 600 screen), so that the layout also holds where it
-- replaces a dialog's windows (SwapToModal), whose emptied window has no size yet.

local buttonArt = { "common/gui/button_up.png", "common/gui/button_down.png",
                    "common/gui/button_over.png" }
local kButtonWidth = 180
local kButtonGap = 30

local notice = gNotice
gNotice = nil

-- The x of button i of count, centred as a row in the 800-pixel screen.
local function ButtonX(i, count)
    local row = count * kButtonWidth + (count - 1) * kButtonGap
    return 400 - row / 2 + (i - 1) * (kButtonWidth + kButtonGap)
end

local dialog = {
    SetStyle { font = { "fonts/arial_rounded.mvec", 24, Color(255, 255, 255) } },
}
if notice.background then
    table.insert(dialog, Bitmap { name = "background", image = notice.background, x = 0, y = 0 })
end
local top = notice.top or 180
local parts = {
    Bitmap { name = notice.name or "panel", image = "common/gui/dialog_panel.png", alpha = true,
             x = 170, y = top },
    Text { name = "title", x = 190, y = top + 18, w = 420, h = 40, label = "#" .. notice.title,
           font = { "fonts/arial_rounded.mvec", 26, Color(255, 252, 240) },
           flags = kPushButtonAlignment },
}
if notice.subject then
    table.insert(parts, Text { name = "subject", x = 200, y = top + 74, w = 400, h = 30,
                               label = "#" .. notice.subject,
                               font = { "fonts/arial_rounded.mvec", 22, Color(176, 122, 40) },
                               flags = kPushButtonAlignment })
    table.insert(parts, Text { name = "message", x = 200, y = top + 104, w = 400, h = 32,
                               label = "#" .. notice.message,
                               font = { "fonts/arial_rounded.mvec", 19, Color(110, 66, 38) },
                               flags = kPushButtonAlignment })
else
    table.insert(parts, Text { name = "message", x = 200, y = top + 82, w = 400, h = 40,
                               label = "#" .. notice.message,
                               font = { "fonts/arial_rounded.mvec", 21, Color(110, 66, 38) },
                               flags = kPushButtonAlignment })
end
for i = 1, table.getn(parts) do
    table.insert(dialog, parts[i])
end
local count = table.getn(notice.buttons)
for i = 1, count do
    local button = notice.buttons[i]
    table.insert(dialog, Button {
        name = button.name, x = ButtonX(i, count), y = top + 142, graphics = buttonArt,
        close = true, default = button.default, command = button.command,
        sound = "audio/sfx/sfx_button_press.ogg",
        rolloversound = "audio/sfx/sfx_button_over.ogg",
        Text { name = "label", x = 0, y = 0, w = kMax, h = kMax, label = "#" .. button.label,
               flags = kPushButtonAlignment } })
end
MakeDialog(dialog)
if notice.bgm then
    SetSound(notice.bgm)
end
