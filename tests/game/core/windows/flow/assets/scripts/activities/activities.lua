-- The flow test's catalogue: one minigame, played from the test menu.

minigames = {
    { factoryName = "FlowMiniGame", script = "scripts/activities/flowminigame",
      propsTable = "flowProps" },
}
