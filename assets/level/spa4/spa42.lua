-- The mountain chalet, day 2: old ladies, old men, muscle men and mothers-to-be come in,
-- one every 6.5 to 10.5 seconds while a waiting chair is free, wanting one to three
-- services. The room has gained by this day: the jacuzzi.
SetCustomerPatienceTimer(1450)
SetSpawnTimeRanges(8500, 2000)
RegisterCustomerOldLadie { count = 2 }
RegisterCustomerOldMan { count = 2 }
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerPregnantWoman { count = 1 }
StationJacuzzi { EntityName = "Jacuzzi", node = 11, dispX = 0.65, dispY = 0.321 }
