-- The oasis by the great river, the ninth: sandstone flags under a view on the desert.
-- Three massage places and two treatment chairs, two showers, and the busiest days
-- yet.
LoadNavigationGraph("level/spa9/spa9.xml")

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
StationChangingRoomIn { EntityName = "ChangingRoomIn", node = 8, dispX = -0.80, dispY = 0.205 }
StationChangingRoomOut { EntityName = "ChangingRoomOut", node = 7, dispX = 1.10,
                         dispY = 0.205 }

-- A massage table and the shiatsu mat on the golden rug, the second table on the
-- blue one, the treatment chairs and the showers.
StationMassageTable { EntityName = "MassageTable", node = 9, dispX = 0.18, dispY = 0.479 }
StationShiatsuMat { EntityName = "ShiatsuMat", node = 10, dispX = -0.37, dispY = 0.508 }
StationMassageTable { EntityName = "MassageTable2", node = 11, dispX = 0.86, dispY = 0.479 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 12, dispX = -0.738,
                        dispY = 0.423 }
StationTreatmentChair { EntityName = "TreatmentChair2", node = 13, dispX = -0.23,
                        dispY = 0.385 }
StationShower { EntityName = "Shower", node = 14, dispX = 1.49, dispY = 0.159 }

-- The till in the front right corner, its queue up the right wall.
StationCashRegister { EntityName = "CashRegister", node = 16, dispX = -0.16, dispY = 0.708,
                      customerNodes = { 17, 18, 19, 20, 21 } }

-- Jade rests under the window, the Janitor by the back wall, the massage helper in the back corner.
Jade { EntityName = "Jade", restNode = 7 }
Janitor { EntityName = "Janitor", restNode = 34 }
MassageHelper { EntityName = "MassageHelper", restNode = 22 }
-- A decoration standing on its bottom centre: an orchid by the back wall, left of the
-- window (a palm stood over the first waiting chair and out of the room).
Decoration { EntityName = "Orchid", textureName = "common/decorations/orchid.png",
             x = 178, y = 212 }
