-- The note over a spa day whose time is up while every guest still in the room is out of
-- hearts, run into the game window where the time-up notice stood, left of the
-- hourglass: the game writes into it how many guests are left to see out and how long
-- until they are sent home, every moment, and takes it away when they have gone. It
-- lives a few seconds at a time, so that a hint waiting for it shows in between; the
-- game puts it back.
gNote = { text = "", size = 15, lifeTime = 6000, place = "clock" }
ReadFile("scripts/windows/notepanel.lua")
