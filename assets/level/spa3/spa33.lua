-- The desert bath house, day 3: smart young men, businesswomen, mothers and muscle men come
-- in, one every 6 to 10 seconds while a waiting chair is free, wanting one or two services.
-- The room has gained by this day: the treatment chair and a waiting chair more. The
-- villain may come to spy from the back of the room.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(8000, 2000)
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMother { count = 1 }
RegisterCustomerMrMuscles { count = 2 }
SetVillainSpyingNodes(22, 25)
StationTreatmentChair { EntityName = "TreatmentChair", node = 10, dispX = -0.738,
                        dispY = 0.385 }
StationWaitingChair { EntityName = "WaitingChair4", node = 5, dispX = 0, dispY = -0.619 }
Decoration { EntityName = "Amphora2", textureName = "common/decorations/amphora.png",
             x = 590, y = 215 }
