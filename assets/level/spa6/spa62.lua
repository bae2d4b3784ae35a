-- The sauna lodge, day 2: old men, old ladies, muscle men and businessmen come in, one
-- every 6 to 10 seconds while a waiting chair is free, wanting one to three services. The
-- room has gained by this day: a waiting chair more.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(8000, 2000)
RegisterCustomerOldMan { count = 2 }
RegisterCustomerOldLadie { count = 1 }
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerBusinessman { count = 2 }
StationWaitingChair { EntityName = "WaitingChair5", node = 6, dispX = 0, dispY = -0.619 }
