-- The program's dialog flow. The function returned here becomes the window script's
-- dialog coroutine: the game's windows, its pause and message dialogs and the buttons'
-- commands are served while it waits for messages.
--
-- The window stack: the main menu lies at the bottom for the whole run; Play opens the
-- level selector over it, and the selector, the loading window and the game window then
-- take one another's place above the menu. The program ends only when something posts
-- the quit message (the menu's Quit, or yes to the question asked when the window is
-- closed), never because a window closed.
return function()
    DoMainWindow("scripts/windows/wndmainmenu.lua")
    while true do
        gLastMessage = WaitForMessage()
    end
end
