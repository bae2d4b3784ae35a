-- A reminder on the level selector, built inside its dialog (not a dialog of its own): a
-- note at the top of the map, its title on the band, saying something new waits in the
-- wardrobe, OK, which takes the note away again, and Wardrobe, which opens the dressing
-- room.
local kFont = "fonts/arial_rounded.mvec"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
MakeDialog {
    Window { name = "customizationReminder", x = 170, y = 20, w = 460, h = 240,
        Bitmap { name = "notePanel", image = "common/gui/dialog_panel.png", alpha = true,
                 x = 0, y = 0 },
        Text { name = "reminderTitle", x = 20, y = 18, w = 420, h = 40,
               label = "reminder_customization_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "reminderText", x = 30, y = 70, w = 400, h = 80,
               label = "reminder_customization", font = { kFont, 19, Color(110, 66, 38) },
               flags = kPushButtonAlignment },
        -- The two buttons (180 wide each, 20 apart) centred under the text.
        YoltButton { name = "btnReminderClose", x = 40, y = 170, graphics = buttonArt,
                     label = "reminder_close", font = { kFont, 20, Color(255, 255, 255) },
                     command = function() DestroyWindow("customizationReminder") end },
        YoltButton { name = "btnReminderGo", x = 240, y = 170, graphics = buttonArt,
                     label = "reminder_customization_go", font = { kFont, 20, Color(255, 255, 255) },
                     command = function()
                         DestroyWindow("customizationReminder")
                         LaunchMiniGame("CustomizeJadeGame")
                     end },
    },
}
