-- The sea-coast spa, day 5: hippies, smart young men, businesswomen, old ladies, old men,
-- businessmen and young lads come in, one every 6 to 9 seconds while a waiting chair is
-- free, wanting one to three services. The room has gained by this day: the treatment
-- chair, a waiting chair more and the shower.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(7500, 1500)
RegisterCustomerHippie { count = 1 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerOldLadie { count = 1 }
RegisterCustomerOldMan { count = 1 }
RegisterCustomerBusinessman { count = 2 }
RegisterCustomerYoungBoy { count = 1 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 9, dispX = 0.738, dispY = 0.385 }
StationWaitingChair { EntityName = "WaitingChair4", node = 5, dispX = 0, dispY = -0.619 }
StationShower { EntityName = "Shower", node = 10, dispX = 0.72, dispY = 0.183 }
Decoration { EntityName = "Stones", textureName = "common/decorations/stones.png",
             x = 766, y = 380 }
