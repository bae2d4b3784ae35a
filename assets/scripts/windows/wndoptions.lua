-- The options, over the main menu: full screen on or off (the check box switches the
-- display at once and stores the mode for every player) and the current player's volumes
-- of the sound effects and the music (the sliders change what is heard as they move; OK
-- stores them for the player, Escape leaves without storing). WndOptions sets the
-- controls from the display and the player's stored volumes as it opens.
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
local check = { "common/gui/check_off.png", "common/gui/check_on.png",
                "common/gui/check_off_over.png", "common/gui/check_on_over.png" }

local function Caption(name, y, label)
    return Text { name = name, x = 60, y = y, w = 340, h = 32, label = label,
                  font = { kFont, 22, kBrown }, flags = kHAlignLeft + kVAlignCenter }
end

local function VolumeSlider(name, y)
    return Slider { name = name, x = 60, y = y, w = 340, h = 30, hslider = 1,
                    railtop = "common/gui/slider_rail_top.png",
                    railmid = "common/gui/slider_rail_mid.png",
                    railbot = "common/gui/slider_rail_bot.png",
                    sliderimage = "common/gui/slider_knob.png",
                    sliderrollimage = "common/gui/slider_knob_over.png" }
end

MakeDialog
{
    Bitmap { name = "panel", image = "common/gui/players_panel.png", alpha = true,
             x = 170, y = 40 },
    WndOptions { name = "WndOptions", x = 170, y = 40, w = 460, h = 500,
        Text { name = "title", x = 20, y = 18, w = 420, h = 40, label = "options_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Button { name = "checkboxFullscreen", x = 60, y = 110, type = kToggle, graphics = check,
                 sound = "audio/sfx/sfx_button_press.ogg",
                 command = function()
                     ToggleFullScreen()
                     SaveWindowMode()
                 end,
                 Text { name = "label", x = 46, y = 0, w = kMax, h = kMax,
                        label = "options_fullscreen", font = { kFont, 22, kBrown },
                        flags = kHAlignLeft + kVAlignCenter } },
        Caption("lblSound", 180, "options_sound"),
        VolumeSlider("soundVolumeSlider", 220),
        Caption("lblMusic", 280, "options_music"),
        VolumeSlider("musicVolumeSlider", 320),
        YoltButton { name = "btnOK", x = 140, y = 410, graphics = buttonArt, label = "options_ok",
                     font = { kFont, 22, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     command = function()
                         SaveVolumeLevels()
                         CloseWindow("btnOK")
                     end },
    },
}
