-- The grand salon, day 2: businessmen, businesswomen, smart young men, young lads and twins
-- come in, one every 5.5 to 8.5 seconds while a waiting chair is free, wanting one to three
-- services.
SetCustomerPatienceTimer(1350)
SetSpawnTimeRanges(7000, 1500)
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerYoungBoy { count = 1 }
RegisterCustomerHollywoodTwins { count = 1 }
