/*
 * Start, Stop and SetVolume set up the slots, and Mix advances the playing ones, adding them in 32
 * bits and clipping to 16 at the end. Slots out of range are ignored.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int kFullVolume = 128;

int MixerVolume(float volume) {
  // Written as a negation so that NaN gives silence too. Half volume is 64.
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * kFullVolume));
}

}  // namespace

void VoiceMixer::Start(std::size_t slot, std::span<const std::int16_t> samples, float volume,
                       bool loop) {
  if (slot >= voices_.size()) return;
  // An empty sound must not count as playing: looped, it would keep Mix in its while loop for
  // ever.
  voices_[slot] = Voice{samples, 0, MixerVolume(volume), loop, !samples.empty()};
}

void VoiceMixer::Stop(std::size_t slot) {
  if (slot < voices_.size()) voices_[slot].playing = false;
}

void VoiceMixer::SetVolume(std::size_t slot, float volume) {
  if (slot < voices_.size()) voices_[slot].volume = MixerVolume(volume);
}

bool VoiceMixer::IsPlaying(std::size_t slot) const {
  return slot < voices_.size() && voices_[slot].playing;
}

void VoiceMixer::Mix(std::span<std::int16_t> out) {
  // Wide enough for the sum: 32 full-scale voices reach about a million.
  sum_.assign(out.size(), 0);
  for (Voice& voice : voices_) {
    std::size_t done = 0;
    while (voice.playing && done < out.size()) {
      const std::size_t count = std::min(out.size() - done, voice.samples.size() - voice.position);
      for (std::size_t i = 0; i < count; ++i)
        sum_[done + i] += voice.samples[voice.position + i] * voice.volume / kFullVolume;
      done += count;
      voice.position += count;
      if (voice.position == voice.samples.size()) {
        // A loop goes on from its start within the same buffer, so there is no gap.
        voice.position = 0;
        voice.playing = voice.loop;
      }
    }
  }
  constexpr std::int32_t kLow = std::numeric_limits<std::int16_t>::min();
  constexpr std::int32_t kHigh = std::numeric_limits<std::int16_t>::max();
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], kLow, kHigh));
}

}  // namespace engine
