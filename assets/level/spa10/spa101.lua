-- The grand salon, day 1: businessmen, businesswomen, smart young men and young lads come
-- in, one every 5 to 9 seconds while a waiting chair is free, wanting one to three
-- services.
SetCustomerPatienceTimer(1350)
SetSpawnTimeRanges(7000, 2000)
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerYoungBoy { count = 1 }
