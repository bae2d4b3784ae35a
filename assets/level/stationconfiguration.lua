-- How long each station works, what it charges, how many hearts its service gives back,
-- how long it takes to set up again and how many places or items it holds. Times are in
-- milliseconds, prices in dollars; the working overlay's offset is in station sizes from
-- the station's foot (negative y is up). Classes left out keep their built-in values.
-- Upgrades (the two bought levels of a class) come with the purchase mode.
SetStationConfiguration {
    StationCashRegister = {
        -- Two places in its queue besides the one paying.
        BaseConfiguration = { baseWorkingTime = 1500, baseCapacity = 2 },
    },
    StationChangingRoomIn = {
        -- Three robes, then the Janitor brings fresh ones.
        BaseConfiguration = {
            baseWorkingTime = 2000, basePatienceIncrement = 0, baseSetupTime = 1500,
            baseCapacity = 3, workingOverlayDispX = 0, workingOverlayDispY = -0.45,
        },
    },
    StationChangingRoomOut = {
        BaseConfiguration = { baseWorkingTime = 2000, basePatienceIncrement = 0 },
    },
    StationMassageTable = {
        BaseConfiguration = {
            baseWorkingTime = 4000, basePrice = 20, basePatienceIncrement = 1,
            workingOverlayDispX = 0, workingOverlayDispY = -0.35,
        },
    },
}
