-- The garden room, the first spa: its floor, where people come in, and what stands in
-- it. The day scripts (spa11.lua ...) say who comes. Stations stand on the floor by a
-- node of the floor (spa1.xml) where a worker serves them: the station's foot lies
-- (dispX, dispY) station sizes away from it (bottom centre of its picture; the default
-- dispY of 1 puts the station just below the node). Customers stand at the station's
-- foot, the cash register's customers at its customerNodes (where she pays, then the
-- queue places in order).
LoadNavigationGraph("level/spa1/spa1.xml")

-- People come in and leave by the door on the lower left and by the garden path on the
-- right.
SetCustomerEntryNodes { { node = 0 }, { node = 1 } }
SetJanitorEntryPoint(10, 562)

-- Three waiting chairs on the teal rug, each with its sitter's feet 52 pixels above its
-- node in the front row.
StationWaitingChair { EntityName = "WaitingChair1", node = 3, dispX = 0, dispY = -0.619 }
StationWaitingChair { EntityName = "WaitingChair2", node = 4, dispX = 0, dispY = -0.619 }
StationWaitingChair { EntityName = "WaitingChair3", node = 5, dispX = 0, dispY = -0.619 }

-- The changing booths against the back wall: robes on the left, the way back into
-- street clothes on the right.
StationChangingRoomIn { EntityName = "ChangingRoomIn", node = 9, dispX = -0.759, dispY = 0.205 }
StationChangingRoomOut { EntityName = "ChangingRoomOut", node = 14, dispX = 0.804, dispY = 0.154 }

-- The massage table on the pink rug, Jade at its left side.
StationMassageTable { EntityName = "MassageTable", node = 11, dispX = 0.738, dispY = 0.479 }

-- The treatment table beside it, Jade in the passage at its left side, and behind them,
-- against the wall, the treatment shelf with a jar of each treatment (mud, citric,
-- seaweed) on its top. An enhanced jar from the Mixer stands in front of its plain one
-- while the player has some in stock. The jars stand above the shelf's picture.
StationTreatmentTable { EntityName = "TreatmentTable", node = 26, dispX = 0.738, dispY = 0.479 }
TreatmentBin { EntityName = "TreatmentBin", textureName = "common/stations/treatments/bin",
               x = 540, y = 232 }
Treatment { EntityName = "Mud", type = 0, cost = 4, x = 510, y = 169, zLayer = 233 }
Treatment { EntityName = "Citric", type = 1, cost = 5, x = 540, y = 169, zLayer = 233 }
Treatment { EntityName = "Seaweed", type = 2, cost = 6, x = 570, y = 169, zLayer = 233 }
Treatment { EntityName = "Chocolate", type = 0, enhanced = true, cost = 4, x = 510, y = 169,
            zLayer = 234 }
Treatment { EntityName = "Aloe", type = 1, enhanced = true, cost = 5, x = 540, y = 169,
            zLayer = 234 }
Treatment { EntityName = "Butter", type = 2, enhanced = true, cost = 6, x = 570, y = 169,
            zLayer = 234 }

-- The shower against the wall under the window's left side, its foot beside the aisle's
-- top: no one works it, the guest rinses herself.
StationShower { EntityName = "Shower", node = 8, dispX = 0.35, dispY = -0.043 }

-- The till at the front right: Jade behind the counter, the customer paying in front of
-- it and three queue places to her left: two, and the third once the till upgrade on sale
-- from the fourth day is bought.
StationCashRegister { EntityName = "CashRegister", node = 17, dispX = 0, dispY = 0.708,
                      customerNodes = { 18, 19, 20, 27 } }

-- Jade waits under the window, the Janitor by the towel stool near the robes.
Jade { EntityName = "Jade", restNode = 13 }
Janitor { EntityName = "Janitor", restNode = 23 }
