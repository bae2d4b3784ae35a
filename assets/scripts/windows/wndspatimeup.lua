-- The notice at the end of a spa day's time, run into the top window: a note left of the
-- hourglass for five seconds, while the guests still in the room are served. A hint keeps
-- its own corner beside it.
gNote = { text = GetString("spa_time_up"), size = 17, lifeTime = 5000, place = "clock" }
ReadFile("scripts/windows/notepanel.lua")
