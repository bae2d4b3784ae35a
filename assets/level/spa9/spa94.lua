-- The river oasis, day 4: old ladies, businesswomen, smart young men, mothers, twins,
-- businessmen and mothers-to-be come in, one every 5 to 8 seconds while a waiting chair is
-- free, wanting two or three services. The room has gained by this day: a second shower.
-- The villain may come to spy from the back of the room.
SetCustomerPatienceTimer(1300)
SetSpawnTimeRanges(6500, 1500)
RegisterCustomerOldLadie { count = 1 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMetrosexual { count = 1 }
RegisterCustomerMother { count = 2 }
RegisterCustomerHollywoodTwins { count = 1 }
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerPregnantWoman { count = 1 }
SetVillainSpyingNodes(24, 13)
StationShower { EntityName = "Shower2", node = 15, dispX = 1.51, dispY = 0.183 }
Decoration { EntityName = "Amphora", textureName = "common/decorations/amphora.png",
             x = 252, y = 243 }
