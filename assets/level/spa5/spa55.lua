-- The island spa, day 5: hippies, smart young men, young lads, twins, mothers, mothers-to-
-- be and businessmen come in, one every 5.5 to 8.5 seconds while a waiting chair is free,
-- wanting one to three services. The room has gained by this day: a waiting chair more. The
-- villain may come to spy from the back of the room.
SetCustomerPatienceTimer(1350)
SetSpawnTimeRanges(7000, 1500)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 1 }
RegisterCustomerYoungBoy { count = 2 }
RegisterCustomerHollywoodTwins { count = 1 }
RegisterCustomerMother { count = 1 }
RegisterCustomerPregnantWoman { count = 1 }
RegisterCustomerBusinessman { count = 2 }
SetVillainSpyingNodes(24, 26)
StationWaitingChair { EntityName = "WaitingChair5", node = 6, dispX = 0, dispY = -0.619 }
MassageHelper { EntityName = "MassageHelper", restNode = 20 }
FoodHelper { EntityName = "FoodHelper", UpgradeState = "not", restNode = 24 }
