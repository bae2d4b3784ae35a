-- The grand salon, day 3: businessmen, businesswomen, smart young men, young lads, twins,
-- mothers and old ladies come in, one every 5 to 8 seconds while a waiting chair is free,
-- wanting two or three services. The villain may come to spy from the back of the room.
SetCustomerPatienceTimer(1300)
SetSpawnTimeRanges(6500, 1500)
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMetrosexual { count = 1 }
RegisterCustomerYoungBoy { count = 1 }
RegisterCustomerHollywoodTwins { count = 1 }
RegisterCustomerMother { count = 2 }
RegisterCustomerOldLadie { count = 1 }
SetVillainSpyingNodes(26, 30)
Decoration { EntityName = "Orchid", textureName = "common/decorations/orchid.png",
             x = 450, y = 215 }
