-- The desert bath house, day 2: hippies, businesswomen, mothers and old men come in, one
-- every 6.5 to 10.5 seconds while a waiting chair is free, wanting one or two services. The
-- room has gained by this day: the treatment chair.
SetCustomerPatienceTimer(1450)
SetSpawnTimeRanges(8500, 2000)
RegisterCustomerHippie { count = 2 }
RegisterCustomerBusinessWoman { count = 2 }
RegisterCustomerMother { count = 2 }
RegisterCustomerOldMan { count = 1 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 10, dispX = -0.738,
                        dispY = 0.385 }
