-- The garden room, day 3: businessmen come on their lunch hour, with little patience to
-- spare. One guest every 6 to 10 seconds while a waiting chair is free, each for a
-- massage.
SetCustomerPatienceTimer(1450)
SetSpawnTimeRanges(8000, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerOldLadie { count = 2 }
RegisterCustomerBusinessman { count = 2 }
