-- The highland sweat lodge, day 2: muscle men, young lads, old men and twins come in, one
-- every 5.5 to 9.5 seconds while a waiting chair is free, wanting one to three services.
SetCustomerPatienceTimer(1350)
SetSpawnTimeRanges(7500, 2000)
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerYoungBoy { count = 2 }
RegisterCustomerOldMan { count = 2 }
RegisterCustomerHollywoodTwins { count = 1 }
