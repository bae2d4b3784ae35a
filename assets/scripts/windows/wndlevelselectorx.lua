-- The level selector: the map of the ten spas, scrolled sideways with the arrows (or the
-- arrow keys), five day buttons under each spa's postcard, the minigames' side bar and
-- the way back to the main menu. WndLevelSelectorX gives the buttons their looks and
-- commands from the player's record: a locked day shows the grey badge, a won day the
-- open badge, a day won at the expert mark the expert badge, and the newest playable day
-- carries the star and is centred.
local kFont = "fonts/arial_rounded.mvec"
local kFolder = "common/screens/level_select/"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
local dayArt = { kFolder .. "sublevel_up.png", kFolder .. "sublevel_over.png",
                 kFolder .. "sublevel_down.png" }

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

local function Arrow(name, x, picture, scroll)
    return YoltButton { name = name, x = x, y = 262,
                        graphics = { kFolder .. picture .. "_up.png",
                                     kFolder .. picture .. "_over.png",
                                     kFolder .. picture .. "_over.png" },
                        pressCommand = scroll,
                        releaseCommand = function() StopScroll() end,
                        releaseOutsideCommand = function() StopScroll() end,
                        rollOutCommand = function() StopScroll() end }
end

local function MiniGameButton(name, y, picture, command)
    return YoltButton { name = name, x = 14, y = y, graphics = { kFolder .. picture .. ".png" },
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
        Arrow("btnBack", 8, "arrow_back", function() ScrollBack() end),
        Arrow("btnNext", 736, "arrow_next", function() ScrollForward() end),
        -- The side bar slides out as far as its rightmost unlocked minigame.
        Window { name = "left_bar", x = 0, y = 120, w = 92, h = 340,
            Bitmap { name = "barPanel", image = kFolder .. "side_bar.png", x = 0, y = 0 },
            MiniGameButton("Mixer", 14, "minigame_mixer",
                           function() LaunchMiniGame("Mixer") end),
            MiniGameButton("Sandalwood", 94, "minigame_sandalwood",
                           function() LaunchMiniGame("Sandalwood") end),
            MiniGameButton("MeditationMiniGame", 174, "minigame_meditation",
                           function() LaunchMiniGame("MeditationMiniGame") end),
            MiniGameButton("CustomizeJadeGame", 254, "minigame_customize",
                           function() LaunchMiniGame("CustomizeJadeGame") end),
        },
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
