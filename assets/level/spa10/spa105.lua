-- The grand salon, day 5: businessmen, businesswomen, smart young men, young lads, twins,
-- mothers, mothers-to-be, old men, old ladies, muscle men and hippies come in, one every
-- 4.5 to 7.5 seconds while a waiting chair is free, wanting one to three services. The
-- villain may come to spy from the back of the room.
SetCustomerPatienceTimer(1250)
SetSpawnTimeRanges(6000, 1500)
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMetrosexual { count = 1 }
RegisterCustomerYoungBoy { count = 1 }
RegisterCustomerHollywoodTwins { count = 1 }
RegisterCustomerMother { count = 1 }
RegisterCustomerPregnantWoman { count = 1 }
RegisterCustomerOldMan { count = 1 }
RegisterCustomerOldLadie { count = 1 }
RegisterCustomerMrMuscles { count = 1 }
RegisterCustomerHippie { count = 1 }
SetVillainSpyingNodes(26, 30)
Decoration { EntityName = "Orchid", textureName = "common/decorations/orchid.png",
             x = 450, y = 215 }
