-- The garden room, day 5: the busiest day before Jade sets off. Every kind of guest the
-- room has seen, one every 6 to 9 seconds while a waiting chair is free, each for a
-- massage.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(7500, 1500)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerOldLadie { count = 2 }
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerYoungBoy { count = 2 }
-- On the last day the incense stands by the front corridor, within reach of the waiting
-- chairs and the till: Jade lights a stick of the player's stock (made in the sandalwood
-- grove) for the hearts of those near by; the number over it is the sticks left.
StationIncense { EntityName = "Incense", node = 16, dispX = -0.8, dispY = 0.3,
                 relaxingRadius = 220 }
