-- The island spa, the fifth: teak decking open onto the lagoon. Two massage tables and
-- a shiatsu mat, the treatment chair and a shower; twins come in pairs from the second day.
LoadNavigationGraph("level/spa5/spa5.xml")

-- People come in and leave by the door on the lower left and by the way in on the
-- right.
SetCustomerEntryNodes { { node = 0 }, { node = 1 } }
SetJanitorEntryPoint(10, 560)
SetMassageHelperEntryPoint(796, 420)

-- The waiting chairs along the front, each sitter's feet 52 pixels above the chair's
-- node.
StationWaitingChair { EntityName = "WaitingChair1", node = 2, dispX = 0, dispY = -0.619 }
StationWaitingChair { EntityName = "WaitingChair2", node = 3, dispX = 0, dispY = -0.619 }
StationWaitingChair { EntityName = "WaitingChair3", node = 4, dispX = 0, dispY = -0.619 }
StationWaitingChair { EntityName = "WaitingChair4", node = 5, dispX = 0, dispY = -0.619 }

-- The changing booths at the back: robes on the left, street clothes on the right, as in
-- every spa (the tutorial's notes name the sides).
StationChangingRoomIn { EntityName = "ChangingRoomIn", node = 8, dispX = -0.759, dispY = 0.205 }
StationChangingRoomOut { EntityName = "ChangingRoomOut", node = 7, dispX = 0.759,
                         dispY = 0.205 }

-- Two massage tables on the pink rug, the shiatsu mat on the green one, the treatment
-- chair beside it and the shower by the booths.
StationMassageTable { EntityName = "MassageTable", node = 9, dispX = 0.738, dispY = 0.479 }
StationMassageTable { EntityName = "MassageTable2", node = 10, dispX = 0.738, dispY = 0.479 }
StationShiatsuMat { EntityName = "ShiatsuMat", node = 11, dispX = -0.62, dispY = 0.508 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 12, dispX = 0.738, dispY = 0.385 }
StationShower { EntityName = "Shower", node = 13, dispX = 0.72, dispY = 0.183 }

-- The till at the front right.
StationCashRegister { EntityName = "CashRegister", node = 14, dispX = 0, dispY = 0.708,
                      customerNodes = { 15, 16, 17, 18, 19 } }

-- Jade rests under the window, the Janitor by the back wall.
-- The island spa's tea: a food table against the back wall, for sale from the first day,
-- and from the second the tea helper to hire (who needs the table first). Without the
-- helper Jade brews when the table is clicked; the cups stand beside the table and are
-- dragged to a guest, who gains a heart.
StationFoodTable { EntityName = "FoodTable", UpgradeState = "not", node = 23, dispX = 0.3,
                   dispY = -0.05 }

Jade { EntityName = "Jade", restNode = 25 }
Janitor { EntityName = "Janitor", restNode = 29 }
-- A decoration standing on its bottom centre: the orchid by the window, between the
-- food table's corner and the shower.
Decoration { EntityName = "Orchid", textureName = "common/decorations/orchid.png",
             x = 478, y = 215 }
