-- The front end until the game's menus exist: the spa at dawn, the game's name and a
-- button that ends the program, with the menu music, set outright as a new screen sets
-- its music (the screens that lead back here after a day bring it back).

local buttonArt = { "common/gui/button_up.png", "common/gui/button_down.png",
                    "common/gui/button_over.png" }

MakeDialog
{
    Bitmap { name = "bg", image = "common/screens/fadebackground.jpg" },
    Text { name = "title", x = kCenter, y = 96, w = 600, h = 60, label = "windowtitle",
           font = { "fonts/arial_rounded.mvec", 48, Color(110, 66, 38) },
           flags = kPushButtonAlignment },
    -- A close button: it pops the window, which ends DoMainWindow.
    Button { name = "btnQuit", x = kCenter, y = 470, graphics = buttonArt, close = true,
             sound = "audio/sfx/sfx_button_press.ogg",
             rolloversound = "audio/sfx/sfx_button_over.ogg",
             Text { name = "label", x = 0, y = 0, w = kMax, h = kMax, label = "front_quit",
                    font = { "fonts/arial_rounded.mvec", 24, Color(255, 255, 255) },
                    flags = kPushButtonAlignment } },
}
-- The game object, which owns the music, is made after the dialog flow's first steps: the
-- music is set from the command queue, which the flow serves once it waits for messages.
table.insert(gCommandQueue, function() SetSound("audio/music/music_menu.ogg") end)
