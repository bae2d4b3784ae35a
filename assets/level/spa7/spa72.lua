-- The garden of healing oils, day 2: hippies, mothers, mothers-to-be and young lads come
-- in, one every 5.5 to 9.5 seconds while a waiting chair is free, wanting one to three
-- services.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(7500, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMother { count = 2 }
RegisterCustomerPregnantWoman { count = 2 }
RegisterCustomerYoungBoy { count = 2 }
