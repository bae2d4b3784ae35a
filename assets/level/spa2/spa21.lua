-- The sea-coast spa, day 1: hippies, smart young men and businesswomen come in, one every
-- 6.5 to 10.5 seconds while a waiting chair is free, wanting one service.
SetCustomerPatienceTimer(1500)
SetSpawnTimeRanges(8500, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
