-- The mountain chalet, the fourth: oak boards under a window on the snowy peaks. Its
-- jacuzzi must be filled by the Janitor before each guest; the massage helper comes to
-- work on the third day.
LoadNavigationGraph("level/spa4/spa4.xml")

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

-- The massage table on the red rug beside the changing booth, Jade at its right side so
-- that the fifth day's second table finds room beyond her, and the treatment chair on
-- the white one.
StationMassageTable { EntityName = "MassageTable", node = 9, dispX = -0.738, dispY = 0.479 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 10, dispX = 0.738, dispY = 0.385 }

-- The till at the front right.
StationCashRegister { EntityName = "CashRegister", node = 13, dispX = 0, dispY = 0.708,
                      customerNodes = { 14, 15, 16, 17, 18 } }

-- Jade rests under the window, the Janitor by the back wall.
-- The mountain chalet's incense burner against the back wall: lit with the sticks the
-- sandalwood grove brings, it gives a heart to every guest near by.
StationIncense { EntityName = "Incense", node = 23, dispX = 0, dispY = -0.05,
                 relaxingRadius = 220 }

Jade { EntityName = "Jade", restNode = 24 }
Janitor { EntityName = "Janitor", restNode = 21 }
-- A decoration standing on its bottom centre: the stones against the back wall under the
-- window, clear of the potted plants and the screen's edge.
Decoration { EntityName = "Stones", textureName = "common/decorations/stones.png",
             x = 300, y = 222 }
