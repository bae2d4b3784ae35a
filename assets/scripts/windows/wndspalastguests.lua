-- The note over a spa day whose time is up while guests are still in the room, run into
-- the game window where the time-up notice stood, left of the hourglass: the game writes
-- into it what the results wait for (how many guests are left to see out, out of hearts
-- or not, and how long until they are sent home), every moment, and takes it away when
-- they have gone. It lives a few seconds at a time, so that a hint waiting for it shows
-- in between; the game puts it back.
gNote = { text = "", size = 15, lifeTime = 6000, place = "clock" }
ReadFile("scripts/windows/notepanel.lua")
