-- Tier 2: two wheels of four slots, the right one a little faster.
MixerWheel(250, 250, 4, 0.005, 0.014)
MixerWheel(530, 250, 4, 0.007, 0.016)
