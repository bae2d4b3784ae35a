-- The spa's HUD over the room: the wooden dock at the bottom centre (its money plate on
-- the left, the completion bar's trough on the right, whose top-left corner lies at
-- (148, 28) in the dock), the completion bar in that trough, and the hourglass in the
-- top right corner (placed by its centre).
SetHudDock(220, 536)
SetCompletionBar(368, 564)
SetClock(765, 46)
