-- Tier 3: two quick wheels of five slots, and white joins the paints (the light tints).
MixerWheel(250, 250, 5, 0.007, 0.018)
MixerWheel(530, 250, 5, 0.009, 0.02)
WhiteIngredient { activate = true }
