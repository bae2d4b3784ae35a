-- How long each station works, what it charges, how many hearts its service gives back,
-- how long it takes to set up again and how many places or items it holds. Times are in
-- milliseconds, prices in dollars; the working overlay's offset is in station sizes from
-- the station's foot (negative y is up). Classes left out keep their built-in values.
-- The two bought levels of a class (upgrade states 2 and 3, level/upgrades.lua) add to
-- these: each one's working time factor takes that share off the working and set-up
-- times, its price factor adds that share to the price, and its patience and capacity
-- increments add to the station's.
SetStationConfiguration {
    StationCashRegister = {
        -- Two places in its queue besides the one paying; each upgrade adds a place and
        -- takes the money quicker.
        BaseConfiguration = { baseWorkingTime = 1500, baseCapacity = 2 },
        Upgrades = {
            { workingTimeFactor = 0.2, capacityIncrement = 1 },
            { workingTimeFactor = 0.2, capacityIncrement = 1 },
        },
    },
    StationChangingRoomIn = {
        -- Three robes, then the Janitor brings fresh ones; a bigger cupboard holds more.
        BaseConfiguration = {
            baseWorkingTime = 2000, basePatienceIncrement = 0, baseSetupTime = 1500,
            baseCapacity = 3, workingOverlayDispX = 0, workingOverlayDispY = -0.45,
        },
        Upgrades = {
            { workingTimeFactor = 0.15, capacityIncrement = 1 },
            { workingTimeFactor = 0.15, capacityIncrement = 1 },
        },
    },
    StationChangingRoomOut = {
        BaseConfiguration = { baseWorkingTime = 2000, basePatienceIncrement = 0 },
        Upgrades = {
            { workingTimeFactor = 0.2 },
            { workingTimeFactor = 0.2 },
        },
    },
    StationMassageTable = {
        BaseConfiguration = {
            baseWorkingTime = 4000, basePrice = 20, basePatienceIncrement = 1,
            workingOverlayDispX = 0, workingOverlayDispY = -0.35,
        },
        Upgrades = {
            { workingTimeFactor = 0.15, priceFactor = 0.2, patienceIncrement = 1 },
            { workingTimeFactor = 0.15, priceFactor = 0.2, patienceIncrement = 0 },
        },
    },
    StationShiatsuMat = {
        -- Longer than a massage and dearer.
        BaseConfiguration = {
            baseWorkingTime = 4500, basePrice = 24, basePatienceIncrement = 1,
            workingOverlayDispX = 0, workingOverlayDispY = -0.35,
        },
        Upgrades = {
            { workingTimeFactor = 0.15, priceFactor = 0.2, patienceIncrement = 1 },
            { workingTimeFactor = 0.15, priceFactor = 0.2 },
        },
    },
    StationTreatmentChair = {
        BaseConfiguration = {
            baseWorkingTime = 3000, basePrice = 16, basePatienceIncrement = 1,
            workingOverlayDispX = 0, workingOverlayDispY = -0.5,
        },
        Upgrades = {
            { workingTimeFactor = 0.15, priceFactor = 0.25 },
            { workingTimeFactor = 0.15, priceFactor = 0.25, patienceIncrement = 1 },
        },
    },
    StationShower = {
        -- No charge: the guest rinses herself, and feels better for it.
        BaseConfiguration = {
            baseWorkingTime = 3000, basePatienceIncrement = 1,
            workingOverlayDispX = 0, workingOverlayDispY = -0.5,
        },
        Upgrades = {
            { workingTimeFactor = 0.2, patienceIncrement = 1 },
            { workingTimeFactor = 0.2 },
        },
    },
    StationJacuzzi = {
        -- The Janitor fills it before each guest.
        BaseConfiguration = {
            baseWorkingTime = 5000, basePrice = 18, basePatienceIncrement = 2,
            baseSetupTime = 2500, workingOverlayDispX = 0, workingOverlayDispY = -0.4,
        },
        Upgrades = {
            { workingTimeFactor = 0.15, priceFactor = 0.25 },
            { workingTimeFactor = 0.15, priceFactor = 0.25, patienceIncrement = 1 },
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
