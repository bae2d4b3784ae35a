-- The garden of healing oils by the backwaters, the seventh: terracotta tiles under
-- a view on the lotus pond. A massage table and a shiatsu mat on each rug, two
-- treatment chairs and a shower.
LoadNavigationGraph("level/spa7/spa7.xml")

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
StationWaitingChair { EntityName = "WaitingChair5", node = 6, dispX = 0, dispY = -0.619 }

-- The changing booths at the back corners: robes on the left, street clothes on the
-- right, as in every spa (the tutorial's notes name the sides).
StationChangingRoomIn { EntityName = "ChangingRoomIn", node = 8, dispX = -0.759, dispY = 0.205 }
StationChangingRoomOut { EntityName = "ChangingRoomOut", node = 7, dispX = 0.759,
                         dispY = 0.205 }

-- Along the rugs a massage table, a shiatsu mat and the second table, each right of its
-- worker; the second mat in front of the shower with its worker on its right, the
-- treatment chair under the window and the shower by the street clothes.
StationMassageTable { EntityName = "MassageTable", node = 9, dispX = 0.738, dispY = 0.479 }
StationShiatsuMat { EntityName = "ShiatsuMat", node = 10, dispX = 0.62, dispY = 0.508 }
StationShiatsuMat { EntityName = "ShiatsuMat2", node = 11, dispX = -0.62, dispY = 0.508 }
StationMassageTable { EntityName = "MassageTable2", node = 12, dispX = 0.738, dispY = 0.479 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 13, dispX = -0.738,
                        dispY = 0.385 }
StationShower { EntityName = "Shower", node = 15, dispX = 0.72, dispY = 0.183 }

-- The till in the front right corner, its queue up the right wall.
StationCashRegister { EntityName = "CashRegister", node = 16, dispX = 0, dispY = 0.708,
                      customerNodes = { 17, 18, 19, 20, 21 } }

-- Jade rests under the window, the Janitor by the back wall, the massage helper in the back corner.
-- The radio on the back wall, the one bought in the desert bath house (or for sale here
-- when it was not); a better set of songs is for sale from the first day.
StationRadio { EntityName = "Radio", UpgradeState = "not", node = 24, dispX = 0,
               dispY = -0.05 }

Jade { EntityName = "Jade", restNode = 27 }
Janitor { EntityName = "Janitor", restNode = 31 }
MassageHelper { EntityName = "MassageHelper", restNode = 22 }
-- A decoration standing on its bottom centre: the candles under the window, between
-- the treatment chair and the shower.
Decoration { EntityName = "Candles", textureName = "common/decorations/candles.xml",
             x = 466, y = 232 }
