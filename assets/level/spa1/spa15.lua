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
