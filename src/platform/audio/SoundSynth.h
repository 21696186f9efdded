#pragma once
// The game's sounds made in code at start-up, soft and short, so that the game needs no sound
// files: "Throw", "Bounce", "Jump", "Goal", "Win", "Lose" and the quiet "Music" loop. Mono,
// 44.1 kHz, the same samples on every run.

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

std::vector<std::shared_ptr<const AudioClip>> SynthesiseGameSounds();

}  // namespace engine
