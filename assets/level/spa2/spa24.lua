-- The sea-coast spa, day 4: hippies, smart young men, businesswomen, old men and
-- businessmen come in, one every 6.5 to 9.5 seconds while a waiting chair is free, wanting
-- one to three services. The room has gained by this day: the treatment chair, a waiting
-- chair more and the shower.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(8000, 1500)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerOldMan { count = 2 }
RegisterCustomerBusinessman { count = 1 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 9, dispX = 0.738, dispY = 0.385 }
StationWaitingChair { EntityName = "WaitingChair4", node = 5, dispX = 0, dispY = -0.619 }
StationShower { EntityName = "Shower", node = 10, dispX = 0.72, dispY = 0.183 }
Decoration { EntityName = "Stones", textureName = "common/decorations/stones.png",
             x = 766, y = 380 }
