-- The island spa, day 3: hippies, smart young men, young lads, twins and mothers come in,
-- one every 5.5 to 9.5 seconds while a waiting chair is free, wanting one to three
-- services. The room has gained by this day: a waiting chair more.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(7500, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerYoungBoy { count = 1 }
RegisterCustomerHollywoodTwins { count = 1 }
RegisterCustomerMother { count = 1 }
StationWaitingChair { EntityName = "WaitingChair5", node = 6, dispX = 0, dispY = -0.619 }
MassageHelper { EntityName = "MassageHelper", restNode = 20 }
FoodHelper { EntityName = "FoodHelper", UpgradeState = "not", restNode = 24 }
