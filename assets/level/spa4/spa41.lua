-- The mountain chalet, day 1: old ladies, old men and muscle men come in, one every 6.5 to
-- 10.5 seconds while a waiting chair is free, wanting one or two services.
SetCustomerPatienceTimer(1450)
SetSpawnTimeRanges(8500, 2000)
RegisterCustomerOldLadie { count = 2 }
RegisterCustomerOldMan { count = 2 }
RegisterCustomerMrMuscles { count = 2 }
