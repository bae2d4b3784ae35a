-- Run when the player asks to close the game's window (the close box, or the window
-- manager's close). It asks whether to quit, over whatever is open, and quits when the
-- answer is yes (QuitGame, scripts/mainloop.lua: asked once more when progress could not
-- be saved); no answer, or no, leaves everything as it was.
--
-- This runs outside the dialog flow, which alone can open a dialog and wait for its
-- answer; so the question is handed to the flow as a command, and a message wakes the
-- flow to run it. A second close request while the question is open asks nothing more.
-- The question counts as open until it is answered (its buttons end it, see
-- wndquitverify.lua), not until the flow has heard it close: a request made at once
-- after the answer is asked again.
if not gQuitVerifyOpen then
    local asking = {}
    gQuitVerifyOpen = asking
    table.insert(gCommandQueue, function()
        local answer = DoModal("scripts/windows/wndquitverify.lua")
        if gQuitVerifyOpen == asking then
            gQuitVerifyOpen = nil
        end
        if answer == "btnQuitYes" then
            QuitGame()
        end
    end)
    PostMessage(CreateNamedMessage(kDefaultAction, "quitverify"))
end
