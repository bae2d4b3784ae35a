-- The adobe sweat lodge in the highlands, the eighth: clay tiles under a view on the
-- red hills. Three massage places, the treatment chair and the jacuzzi, and a sixth
-- waiting chair on the later days.
LoadNavigationGraph("level/spa8/spa8.xml")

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

-- The changing booths at the back corners.
StationChangingRoomIn { EntityName = "ChangingRoomIn", node = 8, dispX = -1.08, dispY = 0.205 }
StationChangingRoomOut { EntityName = "ChangingRoomOut", node = 9, dispX = 0.759,
                         dispY = 0.205 }

-- Two massage tables on the red rug, the shiatsu mat on the green one, the treatment
-- chair under the window and the jacuzzi to the right.
StationMassageTable { EntityName = "MassageTable", node = 10, dispX = -0.738, dispY = 0.479 }
StationShiatsuMat { EntityName = "ShiatsuMat", node = 11, dispX = 0.62, dispY = 0.508 }
StationMassageTable { EntityName = "MassageTable2", node = 12, dispX = -0.738, dispY = 0.479 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 14, dispX = 0.738, dispY = 0.385 }
StationJacuzzi { EntityName = "Jacuzzi", node = 13, dispX = 0.65, dispY = 0.321 }

-- The till in the front right corner.
StationCashRegister { EntityName = "CashRegister", node = 15, dispX = 0, dispY = 0.708,
                      customerNodes = { 16, 17, 18, 19, 20 } }

-- Jade rests under the window, the Janitor by the back wall, the massage helper in the back corner.
-- The festival town's incense burner at the back, lit with the sandalwood sticks.
StationIncense { EntityName = "Incense", node = 25, dispX = 0, dispY = -0.05,
                 relaxingRadius = 240 }

Jade { EntityName = "Jade", restNode = 26 }
Janitor { EntityName = "Janitor", restNode = 23 }
MassageHelper { EntityName = "MassageHelper", restNode = 21 }
-- A decoration standing on its bottom centre.
Decoration { EntityName = "Screen", textureName = "common/decorations/screen.png",
             x = 225, y = 168 }
