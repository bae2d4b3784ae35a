-- The mountain chalet, day 4: old men, muscle men, mothers-to-be, businessmen and young
-- lads come in, one every 6 to 9 seconds while a waiting chair is free, wanting two or
-- three services. The room has gained by this day: the jacuzzi and a waiting chair more.
-- The villain may come to spy from the back of the room.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(7500, 1500)
RegisterCustomerOldMan { count = 2 }
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerPregnantWoman { count = 2 }
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerYoungBoy { count = 1 }
SetVillainSpyingNodes(22, 25)
StationJacuzzi { EntityName = "Jacuzzi", node = 11, dispX = 0.65, dispY = 0.321 }
StationWaitingChair { EntityName = "WaitingChair5", node = 6, dispX = 0, dispY = -0.619 }
MassageHelper { EntityName = "MassageHelper", restNode = 28 }
Decoration { EntityName = "Bonsai", textureName = "common/decorations/bonsai.png",
             x = 232, y = 215 }
