-- The river oasis, day 3: old ladies, businesswomen, smart young men, mothers, twins and
-- businessmen come in, one every 5.5 to 8.5 seconds while a waiting chair is free, wanting
-- two or three services. The room has gained by this day: a second shower. The villain may
-- come to spy from the back of the room.
SetCustomerPatienceTimer(1350)
SetSpawnTimeRanges(7000, 1500)
RegisterCustomerOldLadie { count = 1 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerMother { count = 2 }
RegisterCustomerHollywoodTwins { count = 1 }
RegisterCustomerBusinessman { count = 1 }
SetVillainSpyingNodes(24, 13)
StationShower { EntityName = "Shower2", node = 15, dispX = 1.51, dispY = 0.183 }
Decoration { EntityName = "Amphora", textureName = "common/decorations/amphora.png",
             x = 252, y = 243 }
