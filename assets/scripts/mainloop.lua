-- The program's dialog flow. The function returned here becomes the window script's
-- dialog coroutine: the game's windows, its pause and message dialogs and the buttons'
-- commands are served while it waits for messages.
--
-- The front end opens the demonstration menu of the window toolkit until the game's own
-- menu windows exist; its Quit ends the program.
return function()
    -- Returns once the menu's Quit button has popped the menu.
    DoMainWindow("scripts/windows/demomenu.lua")
    -- Ends the event loop: dispatching this message posts the quit event.
    PostMessage(CreateNamedMessage(kQuitNow, ""))
end
