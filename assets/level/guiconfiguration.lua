-- The spa's HUD over the room: the wooden dock at the bottom centre (its money plate on
-- the left, the completion bar's trough on the right, whose top-left corner lies at
-- (148, 28) in the dock), the completion bar in that trough, and the hourglass (placed by
-- its centre, 56 x 80) at the top, just left of the top right corner: the hints' notes
-- and the tutorial's card stand in that corner (from x = 520), and the time left stays
-- in sight beside them.
SetHudDock(220, 536)
SetCompletionBar(368, 564)
SetClock(488, 46)
