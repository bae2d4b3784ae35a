-- Numbers no day has: not a number, infinite, negative, far too large, and tables and
-- strings where numbers go.
local nan, inf = 0/0, 1/0
SetStationConfiguration {
    StationShower = { workingTime = nan, price = -inf, patienceIncrement = 2^53,
                      upgrades = { { workingTime = -1, capacity = inf }, "x", { price = {} } } },
    StationMassageTable = { workingTime = 70000.5, setupTime = -70000, capacity = 1e300,
                            relaxationFactor = nan, overlayDisp = { x = inf, y = nan } },
    StationNobody = { workingTime = 1 },
    [1] = 2,
}
SetWorkersVelocity { Jade = { x = nan, y = -inf }, Janitor = { x = 1e308 }, FoodHelper = "fast" }
SetJadeVelocityUpgrades { nan, -1, inf, 0, 1e9, {} }
SetCustomersVelocity { CustomerHippie = { x = 0/0, y = -5 }, CustomerOldMan = 7 }
SetSpawnTimeRanges(-1, 2^31)
SetSpawnTimeRanges(nan, inf)
SetVillainSpyingNodes(-2^31, 2^40)
RegisterCustomerHippie { count = inf }
RegisterCustomerOldMan { count = -5, firstCustomer = "yes" }
RegisterCustomerHollywoodTwins { count = nan }
return { customerStationsRequests = { nan, -1, 70000.5, "x", {}, inf } }
