-- The pause dialog, opened over an activity when the game loses the player's attention
-- (its window loses activation). Every sound pauses while it is open. Resume (Enter)
-- goes on where the activity stood; Leave ends the activity and returns to the level
-- selector. The game finds the dialog by its window "pausemenu" and opens no second one.
PauseAllSounds()
gNotice = {
    name = "pausemenu",
    title = GetString("pause_title"),
    message = GetString("pause_message"),
    buttons = { { name = "btnLeave", label = GetString("pause_leave"),
                  command = function()
                      ResumeAllSounds()
                      ReturnToLevelSelector()
                  end },
                { name = "btnResume", label = GetString("pause_resume"), default = true,
                  command = function() ResumeAllSounds() end } },
}
ReadFile("scripts/windows/panelnotice.lua")
