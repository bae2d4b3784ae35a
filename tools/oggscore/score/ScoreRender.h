#pragma once

// Renders a parsed score (Score.h) to sound: each note a tone of SoundSynth.h placed
// on the loop (wrapping past its end into its start), panned, then a room's reverberation
// and the echo, run over the loop twice so the second pass (the one kept) starts with the
// tail the end leaves; finally scaled so that its peak is the score's level.

#include <cstdint>
#include <vector>

struct TScore;

// The loop's interleaved stereo frames, TScore::LoopFrames() of them.
std::vector<int16_t> RenderScore(const TScore& score);
