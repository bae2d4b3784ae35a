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
    -- The treatment table, the food table, the incense and the radio.
    StationTreatmentTable = {
        BaseConfiguration = {
            baseWorkingTime = 3500, basePrice = 25, basePatienceIncrement = 1,
            workingOverlayDispX = 0, workingOverlayDispY = -0.5,
        },
    },
    StationFoodTable = {
        -- Four cups a batch; brewing takes two seconds.
        BaseConfiguration = { baseSetupTime = 2000, baseCapacity = 4 },
    },
    StationIncense = {
        -- Lighting takes two seconds and gives one heart to those near by.
        BaseConfiguration = {
            baseWorkingTime = 2000, basePatienceIncrement = 1, baseRelaxationFactor = 0.2,
            workingOverlayDispX = 0, workingOverlayDispY = -0.9,
        },
    },
    StationRadio = {
        -- A tune of twenty seconds.
        BaseConfiguration = {
            baseWorkingTime = 20000, workingOverlayDispX = 0, workingOverlayDispY = -0.9,
        },
    },
}
