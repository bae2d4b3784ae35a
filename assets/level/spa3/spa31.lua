-- The desert bath house, day 1: hippies, businesswomen and mothers come in, one every 6.5
-- to 10.5 seconds while a waiting chair is free, wanting one service.
SetCustomerPatienceTimer(1450)
SetSpawnTimeRanges(8500, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMother { count = 2 }
