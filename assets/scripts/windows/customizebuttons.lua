-- The dressing room's buttons, built inside the game window: "Save" keeps the new look,
-- "Done" keeps it and leaves, and the corner button leaves without saving. The ribbon
-- with the save message at the bottom left shows once the look was saved. Save and Done
-- are a little smaller than the other buttons, to sit below the shoes' shelf.
local kFont = "fonts/arial_rounded.mvec"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
local kWhite = Color(255, 255, 255)
MakeDialog {
    Window { name = "TutorialButtonWindow", x = 0, y = 0, w = 800, h = 600,
        YoltBitmap { name = "saveTextBox", x = 40, y = 532, image = "level/customization/texture/save_box.png" },
        YoltText { name = "saveTextShade", x = 72, y = 548, w = 240, h = 28, label = "customize_saved",
                   font = { kFont, 20, Color(120, 50, 36) }, flags = kHAlignCenter + kVAlignTop },
        YoltText { name = "saveText", x = 70, y = 546, w = 240, h = 28, label = "customize_saved",
                   font = { kFont, 20, kWhite }, flags = kHAlignCenter + kVAlignTop },
        YoltButton { name = "customApply", x = 420, y = 553, scale = 0.8, graphics = buttonArt,
                     label = "customize_save", font = { kFont, 22, kWhite },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     command = function() Save(false) end },
        YoltButton { name = "customClose", x = 610, y = 553, scale = 0.8, graphics = buttonArt,
                     label = "customize_done", font = { kFont, 22, kWhite },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     command = function() Save(true) end },
        YoltButton { name = "menu_open", x = 8, y = 8, graphics = buttonArt,
                     positionMatrix = { x = 0, y = 0, scaleX = 0.6, scaleY = 0.6 },
                     w = 108, h = 34, label = "customize_leave",
                     font = { kFont, 28, kWhite },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     command = function() Close() end },
    }
}
