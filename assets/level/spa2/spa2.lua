-- The sea-coast spa, the second: white tiles under an arched window on the sea. The
-- day scripts (spa21.lua ...) say who comes and what the later days add: the treatment
-- chair by the yellow rug, then a shower and a fourth chair.
LoadNavigationGraph("level/spa2/spa2.xml")

-- People come in and leave by the door on the lower left and by the way in on the
-- right.
SetCustomerEntryNodes { { node = 0 }, { node = 1 } }
SetJanitorEntryPoint(10, 560)

-- The waiting chairs along the front, each sitter's feet 52 pixels above the chair's
-- node.
StationWaitingChair { EntityName = "WaitingChair1", node = 2, dispX = 0, dispY = -0.619 }
StationWaitingChair { EntityName = "WaitingChair2", node = 3, dispX = 0, dispY = -0.619 }
StationWaitingChair { EntityName = "WaitingChair3", node = 4, dispX = 0, dispY = -0.619 }

-- The changing booths at the back: robes on the left, street clothes on the right.
StationChangingRoomIn { EntityName = "ChangingRoomIn", node = 6, dispX = -0.759, dispY = 0.205 }
StationChangingRoomOut { EntityName = "ChangingRoomOut", node = 7, dispX = 0.759,
                         dispY = 0.205 }

-- The massage table on the blue rug, Jade at its right side.
StationMassageTable { EntityName = "MassageTable", node = 8, dispX = -0.738, dispY = 0.479 }

-- The till at the front right: Jade behind it, the customer paying in front and the
-- queue places beside her.
StationCashRegister { EntityName = "CashRegister", node = 11, dispX = 0, dispY = 0.708,
                      customerNodes = { 12, 13, 14, 15, 16 } }

-- New here, where the Mixer's pots are first stirred: the treatment table under the
-- window's left side, Jade at its left, and beside it the shelf of jars (mud, citric,
-- seaweed; an enhanced jar from the Mixer stands in front of its plain one while the
-- player has some in stock).
StationTreatmentTable { EntityName = "TreatmentTable", node = 20, dispX = 0.738, dispY = 0.479 }
TreatmentBin { EntityName = "TreatmentBin", textureName = "common/stations/treatments/bin",
               x = 440, y = 232 }
Treatment { EntityName = "Mud", type = 0, cost = 4, x = 410, y = 169, zLayer = 233 }
Treatment { EntityName = "Citric", type = 1, cost = 5, x = 440, y = 169, zLayer = 233 }
Treatment { EntityName = "Seaweed", type = 2, cost = 6, x = 470, y = 169, zLayer = 233 }
Treatment { EntityName = "Chocolate", type = 0, enhanced = true, cost = 4, x = 410, y = 169,
            zLayer = 234 }
Treatment { EntityName = "Aloe", type = 1, enhanced = true, cost = 5, x = 440, y = 169,
            zLayer = 234 }
Treatment { EntityName = "Butter", type = 2, enhanced = true, cost = 6, x = 470, y = 169,
            zLayer = 234 }

-- Jade rests in front of the treatment table, the Janitor by the back wall.
Jade { EntityName = "Jade", restNode = 29 }
Janitor { EntityName = "Janitor", restNode = 17 }
-- A decoration standing on its bottom centre.
Decoration { EntityName = "Amphora", textureName = "common/decorations/amphora.png",
             x = 776, y = 300 }
