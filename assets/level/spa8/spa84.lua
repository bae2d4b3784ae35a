-- The highland sweat lodge, day 4: muscle men, young lads, old men, twins, businesswomen
-- and mothers-to-be come in, one every 5.5 to 8.5 seconds while a waiting chair is free,
-- wanting two or three services. The room has gained by this day: a waiting chair more. The
-- villain may come to spy from the back of the room.
SetCustomerPatienceTimer(1300)
SetSpawnTimeRanges(7000, 1500)
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerYoungBoy { count = 1 }
RegisterCustomerOldMan { count = 1 }
RegisterCustomerHollywoodTwins { count = 1 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerPregnantWoman { count = 2 }
SetVillainSpyingNodes(25, 28)
StationWaitingChair { EntityName = "WaitingChair6", node = 7, dispX = 0, dispY = -0.619 }
Decoration { EntityName = "Stones", textureName = "common/decorations/stones.png",
             x = 150, y = 596 }
