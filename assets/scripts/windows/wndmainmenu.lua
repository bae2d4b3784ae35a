-- The title screen: the spa at dusk under rising foam bubbles, the game's name, the
-- welcome line with the player's name and the menu: Play (the level selector, opened over
-- this screen with the player's progress loaded), Players (choose, add or delete a
-- player), Options (full screen and the volumes), High scores, How to play, Credits,
-- The ending (the ending comic, shown once the player has won the last day) and Quit (the
-- end of the program, QuitGame: asked first when progress could not be saved). With no player yet the name request opens over it first
-- (WndMainMenu queues it).
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

local function MenuButton(name, x, y, label, command)
    return YoltButton { name = name, x = x, y = y, graphics = buttonArt, label = label,
                        font = { kFont, 24, Color(255, 255, 255) },
                        sound = "audio/sfx/sfx_button_press.ogg",
                        rolloversound = "audio/sfx/sfx_button_over.ogg", command = command }
end

-- The middle column (Play, Players, Quit) and the columns either side of it.
local kLeft = 90
local kMiddle = 310
local kRight = 530

MakeDialog
{
    Bitmap { name = "bg", image = "common/screens/fadebackground.jpg" },
    WndMainMenu { name = "WndMainMenu", x = 0, y = 0, w = 800, h = 600,
                  bgm = "audio/music/music_menu.ogg",
        Text { name = "title", x = 100, y = 70, w = 600, h = 64, label = "windowtitle",
               font = { kFont, 52, kBrown }, flags = kPushButtonAlignment },
        YoltText { name = "lblWelcome", x = 100, y = 150, w = 600, h = 40, label = "",
                   font = { kFont, 26, kBrown }, flags = kPushButtonAlignment },
        MenuButton("btnPlay", kMiddle, 250, "menu_play", function()
            LoadUserData()
            DoModalWithTransition("wndlevelselectorx.lua")
        end),
        MenuButton("btnChangePlayer", kMiddle, 330, "menu_changeplayer", function()
            DoModal("scripts/windows/dialogs/changeplayer.lua")
        end),
        MenuButton("btnQuit", kMiddle, 410, "menu_quit", function()
            QuitGame()
        end),
        MenuButton("btnOptions", kLeft, 250, "menu_options", function()
            DoModal("scripts/windows/wndoptions.lua")
        end),
        MenuButton("btnHighScores", kLeft, 330, "menu_highscores", function()
            DoModal("scripts/windows/wndhighscores.lua")
        end),
        MenuButton("btnInstructions", kRight, 250, "menu_instructions", function()
            DoModal("scripts/windows/wndinstructions.lua")
        end),
        MenuButton("btnCredits", kRight, 330, "menu_credits", function()
            DoModalWithTransition("wndcredits.lua")
        end),
        MenuButton("btnEnding", kRight, 410, "menu_ending", function()
            DoModalWithTransition("wndendingcomic.lua")
        end),
    },
}
-- At start-up the game object, which owns the music, is made after the dialog flow's
-- first steps, so the menu's music is also set from the command queue, which the flow
-- serves once it waits for messages (before the name request queued above it).
table.insert(gCommandQueue, function() SetSound("audio/music/music_menu.ogg") end)
