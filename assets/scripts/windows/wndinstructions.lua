-- How to play: a wide panel whose middle shows one how-to page at a time (the page files
-- under scripts/windows/howto/, loaded into "ContentWindow" by FillContentWindow; the
-- first is basics.lua; the last, minigames.lua, the pastimes between days), the page
-- buttons under it and Back to the main menu.
local kFont = "fonts/arial_rounded.mvec"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

local function PageButton(name, x, label, command)
    return YoltButton { name = name, x = x, y = 478, scale = 0.75, graphics = buttonArt,
                        label = label, font = { kFont, 20, Color(255, 255, 255) },
                        sound = "audio/sfx/sfx_button_press.ogg",
                        rolloversound = "audio/sfx/sfx_button_over.ogg", command = command }
end

local function Page(file)
    return function() FillContentWindow(file) end
end

MakeDialog
{
    Bitmap { name = "panel", image = "common/gui/wide_panel.png", alpha = true, x = 40, y = 24 },
    WndInstructions { name = "WndInstructions", x = 40, y = 24, w = 720, h = 540,
        Text { name = "title", x = 20, y = 18, w = 680, h = 40, label = "instructions_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Window { name = "ContentWindow", x = 20, y = 80, w = 680, h = 384 },
        PageButton("btnBasics", 19, "howto_basics",
                   Page("scripts/windows/howto/basics.lua")),
        PageButton("btnGuests", 158, "howto_guests",
                   Page("scripts/windows/howto/guests.lua")),
        PageButton("btnStations", 297, "howto_stations",
                   Page("scripts/windows/howto/stations.lua")),
        PageButton("btnMinigames", 436, "howto_minigames",
                   Page("scripts/windows/howto/minigames.lua")),
        PageButton("btnBack", 575, "instructions_back", function() CloseWindow("btnBack") end),
    },
}
