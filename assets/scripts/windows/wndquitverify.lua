-- The question asked when the player closes the game's window: leave the spa or stay.
-- DoModal gives the name of the button pressed; Enter stays (the default button), so
-- a close request answered in haste loses nothing. Either answer ends the question at
-- once for scripts/quitverify.lua, so the next close request asks again.
local function Answered()
    gQuitVerifyOpen = nil
end

gNotice = {
    title = GetString("quit_title"),
    message = GetString("quit_question"),
    buttons = { { name = "btnQuitYes", label = GetString("quit_yes"), command = Answered },
                { name = "btnQuitNo", label = GetString("quit_no"), default = true,
                  command = Answered } },
}
ReadFile("scripts/windows/panelnotice.lua")
