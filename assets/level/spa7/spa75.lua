-- The garden of healing oils, day 5: hippies, mothers, mothers-to-be, young lads, twins,
-- smart young men and businessmen come in, one every 5 to 8 seconds while a waiting chair
-- is free, wanting one to three services. The room has gained by this day: a second
-- treatment chair. The villain may come to spy from the back of the room.
SetCustomerPatienceTimer(1300)
SetSpawnTimeRanges(6500, 1500)
RegisterCustomerHippie { count = 1 }
RegisterCustomerMother { count = 2 }
RegisterCustomerPregnantWoman { count = 2 }
RegisterCustomerYoungBoy { count = 1 }
RegisterCustomerHollywoodTwins { count = 1 }
RegisterCustomerMetrosexual { count = 1 }
RegisterCustomerBusinessman { count = 2 }
SetVillainSpyingNodes(26, 28)
StationTreatmentChair { EntityName = "TreatmentChair2", node = 14, dispX = -0.738,
                        dispY = 0.385 }
