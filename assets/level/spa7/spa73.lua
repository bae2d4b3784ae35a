-- The garden of healing oils, day 3: hippies, mothers, mothers-to-be, young lads and twins
-- come in, one every 5.5 to 8.5 seconds while a waiting chair is free, wanting one to three
-- services. The room has gained by this day: a second treatment chair. The villain may come
-- to spy from the back of the room.
SetCustomerPatienceTimer(1350)
SetSpawnTimeRanges(7000, 1500)
RegisterCustomerHippie { count = 2 }
RegisterCustomerMother { count = 2 }
RegisterCustomerPregnantWoman { count = 1 }
RegisterCustomerYoungBoy { count = 2 }
RegisterCustomerHollywoodTwins { count = 1 }
SetVillainSpyingNodes(26, 28)
StationTreatmentChair { EntityName = "TreatmentChair2", node = 14, dispX = -0.738,
                        dispY = 0.385 }
