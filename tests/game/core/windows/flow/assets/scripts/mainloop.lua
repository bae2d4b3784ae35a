-- The dialog flow of the flow test: the test menu, whose Quit button ends the program.
-- Play turns the menu's dialog into the loading window, which closes once the minigame's
-- assets are in; the game's windows that follow (the story's buttons among them) are
-- served here from then on.
return function()
    DoMainWindow("scripts/windows/wndlevelselectorx.lua")
    while true do
        gLastMessage = WaitForMessage()
    end
end
