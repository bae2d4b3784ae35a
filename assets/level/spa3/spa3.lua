-- The desert bath house, the third: star tiles under a horseshoe arch onto the dunes.
-- Here the shiatsu mat lies on the red rug and the massage table on the teal one; the
-- later days add the treatment chair and a shower.
LoadNavigationGraph("level/spa3/spa3.xml")

-- People come in and leave by the door on the lower left and by the way in on the
-- right.
SetCustomerEntryNodes { { node = 0 }, { node = 1 } }
SetJanitorEntryPoint(10, 560)

-- The waiting chairs along the front, each sitter's feet 52 pixels above the chair's
-- node.
StationWaitingChair { EntityName = "WaitingChair1", node = 2, dispX = 0, dispY = -0.619 }
StationWaitingChair { EntityName = "WaitingChair2", node = 3, dispX = 0, dispY = -0.619 }
StationWaitingChair { EntityName = "WaitingChair3", node = 4, dispX = 0, dispY = -0.619 }

-- The changing booths at the back: robes on the left, street clothes on the right, as in
-- every spa (the tutorial's notes name the sides).
StationChangingRoomIn { EntityName = "ChangingRoomIn", node = 7, dispX = -0.759, dispY = 0.205 }
StationChangingRoomOut { EntityName = "ChangingRoomOut", node = 6, dispX = 0.759,
                         dispY = 0.205 }

-- The shiatsu mat on the red rug, clear of the changing booth, Jade at its left side, and
-- the massage table on the teal rug.
StationShiatsuMat { EntityName = "ShiatsuMat", node = 8, dispX = 0.62, dispY = 0.508 }
StationMassageTable { EntityName = "MassageTable", node = 9, dispX = 0.738, dispY = 0.479 }

-- The till at the front right.
StationCashRegister { EntityName = "CashRegister", node = 12, dispX = 0, dispY = 0.708,
                      customerNodes = { 13, 14, 15, 16, 17 } }

-- Jade rests under the window, the Janitor by the back wall.
-- The desert bath house's own sound: a radio on the back wall, for sale from the first
-- day (level/upgrades.lua), whose tune soothes every guest in the room while it plays.
StationRadio { EntityName = "Radio", UpgradeState = "not", node = 22, dispX = 0, dispY = -0.05 }

Jade { EntityName = "Jade", restNode = 23 }
Janitor { EntityName = "Janitor", restNode = 27 }
-- A decoration standing on its bottom centre: the stones by the back wall between the
-- robes' booth and the shower, clear of the radio under the window.
Decoration { EntityName = "Stones", textureName = "common/decorations/stones.png",
             x = 182, y = 222 }
