-- The garden room, day 4: the young lads of the town join the regulars. One guest every
-- 6.5 to 9.5 seconds while a waiting chair is free, each for a massage.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(8000, 1500)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 1 }
RegisterCustomerOldLadie { count = 2 }
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerYoungBoy { count = 2 }
