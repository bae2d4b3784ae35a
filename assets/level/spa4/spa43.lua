-- The mountain chalet, day 3: old ladies, old men, muscle men, mothers-to-be and
-- businessmen come in, one every 6.5 to 9.5 seconds while a waiting chair is free, wanting
-- one to three services. The room has gained by this day: the jacuzzi.
SetCustomerPatienceTimer(1400)
SetSpawnTimeRanges(8000, 1500)
RegisterCustomerOldLadie { count = 1 }
RegisterCustomerOldMan { count = 2 }
RegisterCustomerMrMuscles { count = 2 }
RegisterCustomerPregnantWoman { count = 2 }
RegisterCustomerBusinessman { count = 1 }
StationJacuzzi { EntityName = "Jacuzzi", node = 11, dispX = 0.65, dispY = 0.321 }
MassageHelper { EntityName = "MassageHelper", restNode = 28 }
Decoration { EntityName = "Bonsai", textureName = "common/decorations/bonsai.png",
             x = 232, y = 215 }
