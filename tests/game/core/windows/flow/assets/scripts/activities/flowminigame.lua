-- The flow test minigame's HUD: a sand clock of its duration.
SetClock(700, 40)
