-- The notice at the end of a spa day's time, run into the top window: a note in the
-- top right corner for five seconds, while the guests still in the room are served.
gNote = { text = GetString("spa_time_up"), size = 17, lifeTime = 5000 }
ReadFile("scripts/windows/notepanel.lua")
