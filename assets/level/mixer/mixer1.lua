-- Tier 1: one slow wheel of three slots in the middle of the wall.
MixerWheel(400, 250, 3, 0.004, 0.012)
