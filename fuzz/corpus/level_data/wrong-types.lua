-- Every function with arguments of the wrong type, or none.
SetStationConfiguration()
SetStationConfiguration("StationShower")
SetWorkersVelocity(42)
SetJadeVelocityUpgrades(nil)
SetCustomersVelocity(function() end)
SetSpawnTimeRanges()
SetSpawnTimeRanges("a", "b")
SetVillainSpyingNodes({}, {})
RegisterCustomerHippie()
RegisterCustomerHippie(12)
return "not a table"
