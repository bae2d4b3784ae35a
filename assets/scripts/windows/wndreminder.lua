-- A hint for the player, run into the top window: a note in the top right corner (the
-- game moves it there and writes the hint into "txtReminder") that goes after four
-- seconds.
gNote = { text = "", size = 15, lifeTime = 4000 }
ReadFile("scripts/windows/notepanel.lua")
