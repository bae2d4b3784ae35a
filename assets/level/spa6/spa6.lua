-- The sauna lodge in the northern forest, the sixth: pale boards under the northern
-- lights. A jacuzzi warms the guests after the treatment chair; two massage tables
-- and a shiatsu mat, the massage helper from the first day.
LoadNavigationGraph("level/spa6/spa6.xml")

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

-- The changing booths at the back corners.
StationChangingRoomIn { EntityName = "ChangingRoomIn", node = 7, dispX = -1.08, dispY = 0.205 }
StationChangingRoomOut { EntityName = "ChangingRoomOut", node = 8, dispX = 0.759,
                         dispY = 0.205 }

-- A massage table and the shiatsu mat on the blue rug, the second table on the
-- pink one with the treatment chair beside it, and the jacuzzi under the window.
StationMassageTable { EntityName = "MassageTable", node = 9, dispX = -0.27, dispY = 0.479 }
StationShiatsuMat { EntityName = "ShiatsuMat", node = 10, dispX = -0.68, dispY = 0.508 }
StationMassageTable { EntityName = "MassageTable2", node = 11, dispX = 0.738, dispY = 0.479 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 12, dispX = -0.738,
                        dispY = 0.385 }
StationJacuzzi { EntityName = "Jacuzzi", node = 13, dispX = 0.78, dispY = 0.321 }

-- The till at the front right.
StationCashRegister { EntityName = "CashRegister", node = 15, dispX = 0, dispY = 0.708,
                      customerNodes = { 16, 17, 18, 19, 20 } }

-- Jade rests under the window, the Janitor by the back wall, the massage helper in the back corner.
-- The sauna lodge's own room: a rest room against the back wall, where the guests
-- warmed by the sauna may lie down; a warm glow hangs over its door.
StationRestRoom { EntityName = "RestRoom", node = 23, dispX = 0, dispY = -0.05 }
CreateDecorationParticles { particleFileName = "particlesystems/decoration_motes.lua",
                            x = 200, y = 110 }

Jade { EntityName = "Jade", restNode = 28 }
Janitor { EntityName = "Janitor", restNode = 24 }
MassageHelper { EntityName = "MassageHelper", restNode = 21 }
-- A decoration standing on its bottom centre: the bonsai on the window sill.
Decoration { EntityName = "Bonsai", textureName = "common/decorations/bonsai.png",
             x = 520, y = 158 }
