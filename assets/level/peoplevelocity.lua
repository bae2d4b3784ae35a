-- Walking speeds in pixels a second across (x) and up and down (y) the floor; the floor
-- is seen from above at a slant, so steps up and down cover less of the picture. Jade's
-- factors make her that much faster at her upgrade states 1 to 3.
SetWorkersVelocity {
    Jade = { x = 260, y = 210 },
    Janitor = { x = 200, y = 160 },
    MassageHelper = { x = 220, y = 180 },
    FoodHelper = { x = 200, y = 160 },
}

SetJadeVelocityUpgrades { up1 = 0, up2 = 0.2, up3 = 0.4 }

SetCustomersVelocity {
    CustomerBusinessman = { x = 170, y = 140 },
    CustomerBusinessWoman = { x = 165, y = 135 },
    CustomerHippie = { x = 120, y = 100 },
    CustomerHollywoodTwins = { x = 150, y = 120 },
    CustomerMetrosexual = { x = 150, y = 120 },
    CustomerMother = { x = 140, y = 115 },
    CustomerMrMuscles = { x = 175, y = 145 },
    CustomerOldLadie = { x = 90, y = 75 },
    CustomerOldMan = { x = 95, y = 80 },
    CustomerPregnantWoman = { x = 100, y = 85 },
    CustomerYoungBoy = { x = 160, y = 130 },
}
