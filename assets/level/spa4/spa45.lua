-- The mountain chalet, day 5: old ladies, old men, muscle men, mothers-to-be, businessmen
-- and businesswomen come in, one every 6 to 9 seconds while a waiting chair is free,
-- wanting one to three services. The room has gained by this day: the jacuzzi, a waiting
-- chair more and a second massage table. The villain may come to spy from the back of the
-- room.
SetCustomerPatienceTimer(1350)
SetSpawnTimeRanges(7500, 1500)
RegisterCustomerOldLadie { count = 1 }
RegisterCustomerOldMan { count = 1 }
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerPregnantWoman { count = 2 }
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
SetVillainSpyingNodes(22, 25)
StationJacuzzi { EntityName = "Jacuzzi", node = 11, dispX = 0.65, dispY = 0.321 }
StationWaitingChair { EntityName = "WaitingChair5", node = 6, dispX = 0, dispY = -0.619 }
StationMassageTable { EntityName = "MassageTable2", node = 12, dispX = -0.738, dispY = 0.479 }
MassageHelper { EntityName = "MassageHelper", restNode = 28 }
Decoration { EntityName = "Bonsai", textureName = "common/decorations/bonsai.png",
             x = 232, y = 215 }
