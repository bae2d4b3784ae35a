-- The sea-coast spa, day 3: hippies, smart young men, businesswomen, old ladies and old men
-- come in, one every 6 to 10 seconds while a waiting chair is free, wanting one or two
-- services. The room has gained by this day: the treatment chair and a waiting chair more.
SetCustomerPatienceTimer(1450)
SetSpawnTimeRanges(8000, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 1 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerOldLadie { count = 1 }
RegisterCustomerOldMan { count = 2 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 9, dispX = 0.738, dispY = 0.385 }
StationWaitingChair { EntityName = "WaitingChair4", node = 5, dispX = 0, dispY = -0.619 }
Decoration { EntityName = "Stones", textureName = "common/decorations/stones.png",
             x = 766, y = 380 }
