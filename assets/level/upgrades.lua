-- The upgrades the player can buy between days, from the level and day (both counted
-- from 1) named on. The title is a key of strings.xml (its description is the same key
-- with "_desc"); the state is the upgrade state the entity gets (2 and 3: the bought
-- levels of level/stationconfiguration.lua, and for Jade the speed factors of
-- level/peoplevelocity.lua). Entities are known by their names in the level scripts, so
-- a table bought in one spa stands upgraded in every spa that has a table of that name.
-- A lower priority (above 0) marks the one the shop recommends. A station's first
-- upgrade comes soon after it first stands in a spa and its second one a spa later, so
-- that each day offers something and the shop keeps pace with the takings. A player's
-- record keeps the bought flags by registration number: a new entry goes at the end, and
-- no entry moves.
--   RegisterUpgrade { EntityName = , UpgradeState = , Title = , Level = , SubLevel = ,
--                     Cost = , Priority = , DependentOn = , DependentMsg = }

RegisterUpgrade { EntityName = "MassageTable", UpgradeState = "2",
                  Title = "upgrade_massagetable_2", Level = 1, SubLevel = 2, Cost = 120,
                  Priority = 1 }
RegisterUpgrade { EntityName = "ChangingRoomIn", UpgradeState = "2",
                  Title = "upgrade_changingroomin_2", Level = 1, SubLevel = 3, Cost = 100,
                  Priority = 2 }
RegisterUpgrade { EntityName = "CashRegister", UpgradeState = "2",
                  Title = "upgrade_cashregister_2", Level = 1, SubLevel = 4, Cost = 90,
                  Priority = 0 }
RegisterUpgrade { EntityName = "Jade", UpgradeState = "2",
                  Title = "upgrade_jade_2", Level = 1, SubLevel = 5, Cost = 180,
                  Priority = 0 }
RegisterUpgrade { EntityName = "ChangingRoomOut", UpgradeState = "2",
                  Title = "upgrade_changingroomout_2", Level = 1, SubLevel = 3, Cost = 90,
                  Priority = 0 }
RegisterUpgrade { EntityName = "TreatmentChair", UpgradeState = "2",
                  Title = "upgrade_treatmentchair_2", Level = 2, SubLevel = 1, Cost = 150,
                  Priority = 1 }
RegisterUpgrade { EntityName = "Shower", UpgradeState = "2",
                  Title = "upgrade_shower_2", Level = 1, SubLevel = 4, Cost = 110,
                  Priority = 0 }
RegisterUpgrade { EntityName = "MassageTable", UpgradeState = "3",
                  Title = "upgrade_massagetable_3", Level = 2, SubLevel = 2, Cost = 320,
                  Priority = 1 }
RegisterUpgrade { EntityName = "ShiatsuMat", UpgradeState = "2",
                  Title = "upgrade_shiatsumat_2", Level = 3, SubLevel = 1, Cost = 200,
                  Priority = 0 }
RegisterUpgrade { EntityName = "CashRegister", UpgradeState = "3",
                  Title = "upgrade_cashregister_3", Level = 2, SubLevel = 4, Cost = 260,
                  Priority = 0 }
RegisterUpgrade { EntityName = "ChangingRoomIn", UpgradeState = "3",
                  Title = "upgrade_changingroomin_3", Level = 2, SubLevel = 3, Cost = 280,
                  Priority = 2 }
RegisterUpgrade { EntityName = "Jade", UpgradeState = "3",
                  Title = "upgrade_jade_3", Level = 3, SubLevel = 3, Cost = 450,
                  Priority = 2 }
RegisterUpgrade { EntityName = "Jacuzzi", UpgradeState = "2",
                  Title = "upgrade_jacuzzi_2", Level = 4, SubLevel = 2, Cost = 260,
                  Priority = 1 }
RegisterUpgrade { EntityName = "TreatmentChair", UpgradeState = "3",
                  Title = "upgrade_treatmentchair_3", Level = 2, SubLevel = 5, Cost = 380,
                  Priority = 0 }
RegisterUpgrade { EntityName = "MassageTable2", UpgradeState = "2",
                  Title = "upgrade_massagetable2_2", Level = 4, SubLevel = 1, Cost = 250,
                  Priority = 1 }
RegisterUpgrade { EntityName = "ChangingRoomOut", UpgradeState = "3",
                  Title = "upgrade_changingroomout_3", Level = 2, SubLevel = 4, Cost = 240,
                  Priority = 0 }
RegisterUpgrade { EntityName = "ShiatsuMat", UpgradeState = "3",
                  Title = "upgrade_shiatsumat_3", Level = 3, SubLevel = 4, Cost = 420,
                  Priority = 0 }
RegisterUpgrade { EntityName = "Shower", UpgradeState = "3",
                  Title = "upgrade_shower_3", Level = 2, SubLevel = 5, Cost = 300,
                  Priority = 0 }
RegisterUpgrade { EntityName = "Jacuzzi", UpgradeState = "3",
                  Title = "upgrade_jacuzzi_3", Level = 4, SubLevel = 4, Cost = 520,
                  Priority = 0 }
RegisterUpgrade { EntityName = "MassageTable2", UpgradeState = "3",
                  Title = "upgrade_massagetable2_3", Level = 4, SubLevel = 3, Cost = 480,
                  Priority = 0 }
RegisterUpgrade { EntityName = "TreatmentChair2", UpgradeState = "2",
                  Title = "upgrade_treatmentchair2_2", Level = 6, SubLevel = 1, Cost = 300,
                  Priority = 0 }
RegisterUpgrade { EntityName = "ShiatsuMat2", UpgradeState = "2",
                  Title = "upgrade_shiatsumat2_2", Level = 7, SubLevel = 2, Cost = 320,
                  Priority = 0 }
RegisterUpgrade { EntityName = "TreatmentChair2", UpgradeState = "3",
                  Title = "upgrade_treatmentchair2_3", Level = 6, SubLevel = 3, Cost = 560,
                  Priority = 0 }
RegisterUpgrade { EntityName = "ShiatsuMat2", UpgradeState = "3",
                  Title = "upgrade_shiatsumat2_3", Level = 7, SubLevel = 4, Cost = 600,
                  Priority = 0 }

-- New things for sale and workers for hire: the entity stands in its level's script with
-- UpgradeState = "not" and leaves the room for the day when it is not bought. A worker
-- who needs a station names it in DependentOn, and the shop shows DependentMsg (a key of
-- strings.xml) instead of the offer until that station is bought.
RegisterUpgrade { EntityName = "Radio", UpgradeState = "1",
                  Title = "upgrade_radio_1", Level = 3, SubLevel = 1, Cost = 80,
                  Priority = 1 }
RegisterUpgrade { EntityName = "FoodTable", UpgradeState = "1",
                  Title = "upgrade_foodtable_1", Level = 5, SubLevel = 1, Cost = 120,
                  Priority = 1 }
RegisterUpgrade { EntityName = "FoodHelper", UpgradeState = "1",
                  Title = "upgrade_foodhelper_1", Level = 5, SubLevel = 2, Cost = 300,
                  Priority = 2, DependentOn = "FoodTable",
                  DependentMsg = "food_helper_upgrade_1_depends_on_table" }
RegisterUpgrade { EntityName = "Radio", UpgradeState = "2",
                  Title = "upgrade_radio_2", Level = 7, SubLevel = 1, Cost = 250,
                  Priority = 0 }
