-- The level selector: the map of the ten spas, scrolled sideways with the arrows (or the
-- arrow keys), five day buttons under each spa's postcard, the minigames' side bar and
-- the way back to the main menu. WndLevelSelectorX gives the buttons their looks and
-- commands from the player's record: a locked day shows the grey badge, a won day the
-- open badge, a day won at the expert mark the expert badge, and the newest playable day
-- carries the star and is centred.
local kFont = "fonts/arial_rounded.mvec"
local kBarInk = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
local dayArt = { "common/screens/level_select/sublevel_up.png",
                 "common/screens/level_select/sublevel_over.png",
                 "common/screens/level_select/sublevel_down.png" }

-- Country c's postcard centre and its five days along the path below it.
local kCountryWidth = 400
local kDayOffsets = { { -144, 414 }, { -72, 446 }, { 0, 424 }, { 72, 446 }, { 144, 414 } }
local kDaySize = 56
local countries = { "level_usa", "level_mexico", "level_japan", "level_india", "level_peru",
                    "level_china", "level_swiss", "level_africa", "level_australia",
                    "level_france" }

local positions = {}
local images = {}
local days = {}
for c = 0, 9 do
    local country = c
    local centre = kCountryWidth * country + kCountryWidth / 2
    images[countries[country + 1]] = { x = centre, y = 208 }
    for s = 0, 4 do
        local day = s
        local name = "btn_" .. country .. "_" .. day
        local offset = kDayOffsets[day + 1]
        positions[name] = { x = centre + offset[1] - kDaySize / 2, y = offset[2] - kDaySize / 2 }
        table.insert(days, YoltButton {
            name = name, x = 0, y = 0, graphics = dayArt, label = "#" .. (day + 1),
            font = { kFont, 22, Color(255, 252, 240) },
            sound = "audio/sfx/sfx_button_press.ogg",
            rolloversound = "audio/sfx/sfx_button_over.ogg" })
    end
end

-- pictures: the arrow's up and over pictures (the over picture serves as down too).
local function Arrow(name, x, pictures, scroll)
    return YoltButton { name = name, x = x, y = 262,
                        graphics = { pictures[1], pictures[2], pictures[2] },
                        pressCommand = scroll,
                        releaseCommand = function() StopScroll() end,
                        releaseOutsideCommand = function() StopScroll() end,
                        rollOutCommand = function() StopScroll() end }
end

-- A minigame's button on the side bar, its name written under its picture.
local function MiniGameButton(name, x, picture, label, command)
    return YoltButton { name = name, x = x, y = 508, graphics = { picture }, label = label,
                        labelMatrix = { x = 0, y = 30 }, font = { kFont, 13, kBarInk },
                        sound = "audio/sfx/sfx_button_press.ogg",
                        rolloversound = "audio/sfx/sfx_button_over.ogg", command = command }
end

local container = { name = "buttonContainer", x = 0, y = 0, w = 800, h = 600 }
for i = 1, table.getn(days) do
    table.insert(container, days[i])
end

MakeDialog
{
    WndLevelSelectorX {
        name = "WndLevelSelectorX", x = 0, y = 0, w = 800, h = 600,
        bgm = "audio/music/music_menu.ogg",
        sublevelDisabledMatrix = { saturation = 0, brightness = -0.3 },
        pos = positions,
        posImg = images,
        Window(container),
        Arrow("btnBack", 8, { "common/screens/level_select/arrow_back_up.png",
                             "common/screens/level_select/arrow_back_over.png" },
              function() ScrollBack() end),
        Arrow("btnNext", 736, { "common/screens/level_select/arrow_next_up.png",
                                "common/screens/level_select/arrow_next_over.png" },
              function() ScrollForward() end),
        -- The side bar along the bottom of the map, below the day buttons: the wardrobe's
        -- plate at the left edge, and the bar sliding out from under it as far as the
        -- rightmost minigame the player has opened (only those are shown).
        Window { name = "left_bar", x = 0, y = 500, w = 380, h = 100,
            Bitmap { name = "barPanel", image = "common/screens/level_select/side_bar.png",
                     x = 0, y = 0 },
        },
        Bitmap { name = "barEnd", image = "common/screens/level_select/side_bar_end.png",
                 x = 0, y = 500 },
        MiniGameButton("CustomizeJadeGame", 14,
                       "common/screens/level_select/minigame_customize.png",
                       "selector_label_customize",
                       function() LaunchMiniGame("CustomizeJadeGame") end),
        MiniGameButton("Mixer", 112, "common/screens/level_select/minigame_mixer.png",
                       "selector_label_mixer", function() LaunchMiniGame("Mixer") end),
        MiniGameButton("MeditationMiniGame", 196,
                       "common/screens/level_select/minigame_meditation.png",
                       "selector_label_meditation",
                       function() LaunchMiniGame("MeditationMiniGame") end),
        MiniGameButton("Sandalwood", 280, "common/screens/level_select/minigame_sandalwood.png",
                       "selector_label_sandalwood", function() LaunchMiniGame("Sandalwood") end),
        YoltButton { name = "btnMenu", x = 610, y = 538, graphics = buttonArt,
                     label = "selector_menu", font = { kFont, 22, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     command = function()
                         StopScroll()
                         CloseWindow("btnMenu")
                     end },
    },
}
