-- The island spa, day 2: hippies, smart young men, young lads and twins come in, one every
-- 6 to 10 seconds while a waiting chair is free, wanting one to three services.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(8000, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 1 }
RegisterCustomerYoungBoy { count = 2 }
RegisterCustomerHollywoodTwins { count = 1 }
FoodHelper { EntityName = "FoodHelper", UpgradeState = "not", restNode = 24 }
