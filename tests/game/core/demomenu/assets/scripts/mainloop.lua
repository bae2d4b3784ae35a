-- The dialog flow of the window toolkit's demonstration menu, the toolkit's end-to-end
-- test (tests/game/core/menu-walkthrough.sh): the menu, then the end of the program.
return function()
    -- Returns once the menu's Quit button has popped the menu.
    DoMainWindow("scripts/windows/demomenu.lua")
    -- Ends the event loop: dispatching this message posts the quit event.
    PostMessage(CreateNamedMessage(kQuitNow, ""))
end
