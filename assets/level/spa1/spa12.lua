-- The garden room, day 2: the old ladies of the town have heard of it. Hippies, smart
-- young men and old ladies come in, one every 6.5 to 10.5 seconds while a waiting chair
-- is free, each for a massage.
SetCustomerPatienceTimer(1500)
SetSpawnTimeRanges(8500, 2000)
RegisterCustomerHippie { count = 3 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerOldLadie { count = 2 }
