-- The river oasis, day 2: old ladies, businesswomen, smart young men, mothers and twins
-- come in, one every 5 to 9 seconds while a waiting chair is free, wanting one to three
-- services.
SetCustomerPatienceTimer(1350)
SetSpawnTimeRanges(7000, 2000)
RegisterCustomerOldLadie { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerMother { count = 1 }
RegisterCustomerHollywoodTwins { count = 1 }
