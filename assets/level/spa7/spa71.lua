-- The garden of healing oils, day 1: hippies, mothers, mothers-to-be and old ladies come
-- in, one every 5.5 to 9.5 seconds while a waiting chair is free, wanting one or two
-- services.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(7500, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMother { count = 2 }
RegisterCustomerPregnantWoman { count = 2 }
RegisterCustomerOldLadie { count = 1 }
