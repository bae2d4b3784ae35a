-- The sea-coast spa, day 2: hippies, smart young men, businesswomen and old ladies come in,
-- one every 6.5 to 10.5 seconds while a waiting chair is free, wanting one or two services.
-- The room has gained by this day: the treatment chair.
SetCustomerPatienceTimer(1500)
SetSpawnTimeRanges(8500, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMetrosexual { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerOldLadie { count = 1 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 9, dispX = 0.738, dispY = 0.385 }
