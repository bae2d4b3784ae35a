-- The warm-up's HUD: a sand clock of its two seconds.
SetClock(700, 40)
