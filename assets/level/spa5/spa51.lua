-- The island spa, day 1: hippies, smart young men, young lads and businesswomen come in,
-- one every 6 to 10 seconds while a waiting chair is free, wanting one or two services.
SetCustomerPatienceTimer(1450)
SetSpawnTimeRanges(8000, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerYoungBoy { count = 2 }
RegisterCustomerBusinessWoman { count = 1 }
