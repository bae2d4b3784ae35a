-- The river oasis, day 1: old ladies, businesswomen, smart young men and mothers come in,
-- one every 5.5 to 9.5 seconds while a waiting chair is free, wanting one to three
-- services.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(7500, 2000)
RegisterCustomerOldLadie { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerMother { count = 1 }
