-- The sauna lodge, day 3: old men, old ladies, muscle men, businessmen and businesswomen
-- come in, one every 6 to 9 seconds while a waiting chair is free, wanting one to three
-- services. The room has gained by this day: a waiting chair more. The villain may come to
-- spy from the back of the room.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(7500, 1500)
RegisterCustomerOldMan { count = 1 }
RegisterCustomerOldLadie { count = 1 }
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
SetVillainSpyingNodes(26, 24)
StationWaitingChair { EntityName = "WaitingChair5", node = 6, dispX = 0, dispY = -0.619 }
Decoration { EntityName = "Stones", textureName = "common/decorations/stones.png",
             x = 150, y = 596 }
