-- The island spa, day 4: hippies, smart young men, young lads, twins, mothers and mothers-
-- to-be come in, one every 6 to 9 seconds while a waiting chair is free, wanting two or
-- three services. The room has gained by this day: a waiting chair more. The villain may
-- come to spy from the back of the room.
SetCustomerPatienceTimer(1350)
SetSpawnTimeRanges(7500, 1500)
RegisterCustomerHippie { count = 1 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerYoungBoy { count = 2 }
RegisterCustomerHollywoodTwins { count = 1 }
RegisterCustomerMother { count = 2 }
RegisterCustomerPregnantWoman { count = 1 }
SetVillainSpyingNodes(24, 26)
StationWaitingChair { EntityName = "WaitingChair5", node = 6, dispX = 0, dispY = -0.619 }
MassageHelper { EntityName = "MassageHelper", restNode = 20 }
FoodHelper { EntityName = "FoodHelper", UpgradeState = "not", restNode = 24 }
