-- The highland sweat lodge, day 1: muscle men, young lads, old men and hippies come in, one
-- every 5.5 to 9.5 seconds while a waiting chair is free, wanting one or two services.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(7500, 2000)
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerYoungBoy { count = 2 }
RegisterCustomerOldMan { count = 2 }
RegisterCustomerHippie { count = 1 }
