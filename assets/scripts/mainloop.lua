-- The program's dialog flow. The function returned here becomes the window script's
-- dialog coroutine: the game's windows, its pause and message dialogs and the buttons'
-- commands are served while it waits for messages.
--
-- The window stack: the main menu lies at the bottom for the whole run; Play opens the
-- level selector over it, and the selector, the loading window and the game window then
-- take one another's place above the menu. The program ends only when something posts
-- the quit message (the menu's Quit, or yes to the question asked when the window is
-- closed), never because a window closed.

-- Ends the program (the menu's Quit, and yes to the close question), but never with the
-- player's progress held that could not be saved without asking first: the save is
-- tried once more, and when it still fails the player stays (the game goes on, and its
-- next save tries again) or quits anyway (wndunsavedquit.lua). Runs in the dialog flow.
function QuitGame()
    if not SaveHeldProgress() then
        if DoModal("scripts/windows/wndunsavedquit.lua") ~= "btnQuitAnyway" then
            return
        end
    end
    PostMessage(CreateNamedMessage(kQuitNow, ""))
end

return function()
    DoMainWindow("scripts/windows/wndmainmenu.lua")
    while true do
        gLastMessage = WaitForMessage()
    end
end
