#pragma once
// The game's sounds made in code at start-up, soft and short, so that the game needs no sound
// files: "Throw", "Bounce", "Jump", "Goal", "Win", "Lose" and the quiet "Music" loop. Mono,
// 44.1 kHz, the same samples on every run.

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

enum class Synthesis {
  Samples,
  LengthsOnly,  // the same names and lengths, no samples: for a run that plays no sound
};

std::vector<std::shared_ptr<const AudioClip>> SynthesiseGameSounds(
    Synthesis mode = Synthesis::Samples);

}  // namespace engine
