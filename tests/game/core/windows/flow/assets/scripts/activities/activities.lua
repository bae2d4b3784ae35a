-- The flow test's catalogue: one minigame, played from the test menu, and one level it
-- can lead into.

levels = {
    { script = "scripts/activities/flowlevel", readableKey = "flowlevel" },
}

minigames = {
    { factoryName = "FlowMiniGame", script = "scripts/activities/flowminigame",
      propsTable = "flowProps" },
}
