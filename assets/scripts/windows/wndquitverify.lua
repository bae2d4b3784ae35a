-- The question asked when the player closes the game's window: leave the spa or stay.
-- DoModal gives the name of the button pressed; Enter stays (the default button), so
-- a close request answered in haste loses nothing.
gNotice = {
    title = GetString("quit_title"),
    message = GetString("quit_question"),
    buttons = { { name = "btnQuitYes", label = GetString("quit_yes") },
                { name = "btnQuitNo", label = GetString("quit_no"), default = true } },
}
ReadFile("scripts/windows/panelnotice.lua")
