-- The program's dialog flow. The function returned here becomes the window script's
-- dialog coroutine: the game's windows, its pause and message dialogs and the buttons'
-- commands are served while it waits for messages.
--
-- Until the game's own menu windows exist, the front end is one window whose Quit ends
-- the program.
return function()
    -- Returns once the window's Quit button has popped it.
    DoMainWindow("scripts/windows/wndfront.lua")
    -- Ends the event loop: dispatching this message posts the quit event.
    PostMessage(CreateNamedMessage(kQuitNow, ""))
end
