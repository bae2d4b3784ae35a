-- The grand salon in the capital of fashion, the tenth and last: a herringbone parquet
-- under a tall window over the rooftops. Everything the spas have learnt: three
-- massage places, two treatment chairs, the jacuzzi, and every kind of guest.
LoadNavigationGraph("level/spa10/spa10.xml")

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
StationWaitingChair { EntityName = "WaitingChair6", node = 7, dispX = 0, dispY = -0.619 }

-- The changing booths at the back corners.
StationChangingRoomIn { EntityName = "ChangingRoomIn", node = 8, dispX = -1.08, dispY = 0.205 }
StationChangingRoomOut { EntityName = "ChangingRoomOut", node = 9, dispX = 0.759,
                         dispY = 0.205 }

-- A massage table and a shiatsu mat on each velvet rug, the treatment chairs under
-- the window and the jacuzzi to the right.
StationMassageTable { EntityName = "MassageTable", node = 10, dispX = -0.27, dispY = 0.479 }
StationShiatsuMat { EntityName = "ShiatsuMat", node = 11, dispX = -0.70, dispY = 0.508 }
StationMassageTable { EntityName = "MassageTable2", node = 12, dispX = 0.83, dispY = 0.479 }
StationTreatmentChair { EntityName = "TreatmentChair", node = 14, dispX = -0.738,
                        dispY = 0.385 }
StationTreatmentChair { EntityName = "TreatmentChair2", node = 15, dispX = 0.738,
                        dispY = 0.385 }
StationJacuzzi { EntityName = "Jacuzzi", node = 16, dispX = -0.65, dispY = 0.321 }

-- The till in the front right corner.
StationCashRegister { EntityName = "CashRegister", node = 17, dispX = 0, dispY = 0.708,
                      customerNodes = { 18, 19, 20, 21, 22 } }

-- Jade rests under the window, the Janitor by the back wall, the massage helper in the back corner.
-- The grand salon's incense burner under the window, beside Jade's place, and motes of
-- light over the fountain.
StationIncense { EntityName = "Incense", node = 28, dispX = -0.8, dispY = -0.05,
                 relaxingRadius = 260 }
CreateDecorationParticles { particleFileName = "particlesystems/decoration_motes.lua",
                            x = 222, y = 108 }

Jade { EntityName = "Jade", restNode = 28 }
Janitor { EntityName = "Janitor", restNode = 25 }
MassageHelper { EntityName = "MassageHelper", restNode = 23 }
-- A decoration standing on its bottom centre: the fountain against the back wall, left
-- of the window.
Decoration { EntityName = "Fountain", textureName = "common/decorations/fountain.xml",
             x = 222, y = 168 }
