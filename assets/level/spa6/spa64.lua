-- The sauna lodge, day 4: old men, muscle men, businessmen, businesswomen and twins come
-- in, one every 6 to 9 seconds while a waiting chair is free, wanting two or three
-- services. The room has gained by this day: a waiting chair more and a second treatment
-- chair. The villain may come to spy from the back of the room.
SetCustomerPatienceTimer(1350)
SetSpawnTimeRanges(7500, 1500)
RegisterCustomerOldMan { count = 1 }
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerHollywoodTwins { count = 1 }
SetVillainSpyingNodes(26, 24)
StationWaitingChair { EntityName = "WaitingChair5", node = 6, dispX = 0, dispY = -0.619 }
StationTreatmentChair { EntityName = "TreatmentChair2", node = 14, dispX = -0.69,
                        dispY = 0.385 }
Decoration { EntityName = "Stones", textureName = "common/decorations/stones.png",
             x = 150, y = 596 }
