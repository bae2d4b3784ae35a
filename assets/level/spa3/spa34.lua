-- The desert bath house, day 4: hippies, businesswomen, mothers, muscle men and old ladies
-- come in, one every 6.5 to 9.5 seconds while a waiting chair is free, wanting two or three
-- services. The room has gained by this day: the treatment chair, a waiting chair more and
-- the shower. The villain may come to spy from the back of the room.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(8000, 1500)
RegisterCustomerHippie { count = 1 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMother { count = 2 }
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerOldLadie { count = 1 }
SetVillainSpyingNodes(22, 25)
StationTreatmentChair { EntityName = "TreatmentChair", node = 10, dispX = -0.738,
                        dispY = 0.385 }
StationWaitingChair { EntityName = "WaitingChair4", node = 5, dispX = 0, dispY = -0.619 }
-- The shower against the back wall, behind the shiatsu mat.
StationShower { EntityName = "Shower", node = 11, dispX = -0.72, dispY = -0.34 }
Decoration { EntityName = "Amphora2", textureName = "common/decorations/amphora.png",
             x = 590, y = 215 }
