-- The sauna lodge, day 1: old men, old ladies, muscle men and businessmen come in, one
-- every 6 to 10 seconds while a waiting chair is free, wanting one or two services.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(8000, 2000)
RegisterCustomerOldMan { count = 2 }
RegisterCustomerOldLadie { count = 2 }
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerBusinessman { count = 1 }
