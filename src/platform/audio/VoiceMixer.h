#pragma once
// Mixes the playing voices into the sound device's buffer: mono 16-bit samples, each voice at its
// own volume, summed and clipped. Not thread-safe by itself: the SDL back end calls it from the
// audio thread and changes it from the game's with the device locked.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class VoiceMixer {
 public:
  explicit VoiceMixer(std::size_t voices) : voices_(voices) {}

  std::size_t VoiceCount() const { return voices_.size(); }
  // Starts `samples` (which outlive the voice) on voice slot `slot`, replacing what played there.
  void Start(std::size_t slot, std::span<const std::int16_t> samples, float volume, bool loop);
  void Stop(std::size_t slot);
  void SetVolume(std::size_t slot, float volume);
  // False once its samples have run out (never for a loop) or it was stopped.
  bool IsPlaying(std::size_t slot) const;
  // Fills `out` with the sum of the playing voices, moving each on by out.size() samples.
  void Mix(std::span<std::int16_t> out);

 private:
  struct Voice {
    std::span<const std::int16_t> samples;
    std::size_t position = 0;
    int volume = 0;  // 0..kFullVolume
    bool loop = false;
    bool playing = false;
  };

  std::vector<Voice> voices_;
  std::vector<std::int32_t> sum_;
};

}  // namespace engine
