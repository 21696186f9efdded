/*
 * Keeps a clip list and one current position, which Next and Previous move through Step while
 * GetRandom leaves it alone. An empty pack yields null from all of them.
 */
#include "feedback/AudioPack.h"

#include <algorithm>

#include "platform/scene/Random.h"

AudioPack::AudioPack(std::vector<Clip> clips, Clip defaultClip)
    : defaultAudioClip(std::move(defaultClip)), audioClips(std::move(clips)) {}

void AudioPack::SetClips(std::vector<Clip> clips) {
  audioClips = std::move(clips);
  Reset();
}

AudioPack::Clip AudioPack::SelectedAudioClip() const {
  if (selectedAudioClipIndex < 0 || selectedAudioClipIndex >= static_cast<int>(audioClips.size()))
    return nullptr;
  return audioClips[static_cast<std::size_t>(selectedAudioClipIndex)];
}

AudioPack::Clip AudioPack::Next(bool loop) {
  return Step(1, loop);
}

AudioPack::Clip AudioPack::Previous(bool loop) {
  return Step(-1, loop);
}

AudioPack::Clip AudioPack::Step(int by, bool loop) {
  const int count = static_cast<int>(audioClips.size());
  // Must come before the arithmetic: a count of zero would divide by zero.
  if (count == 0) return nullptr;
  const int moved = selectedAudioClipIndex + by;
  // With three clips, stepping back from 0 gives -1, which wraps to 2 or clamps to 0.
  selectedAudioClipIndex =
      loop ? ((moved % count) + count) % count : std::clamp(moved, 0, count - 1);
  return SelectedAudioClip();
}

AudioPack::Clip AudioPack::GetRandom() const {
  if (audioClips.empty()) return nullptr;
  const int index = engine::Random::Range(0, static_cast<int>(audioClips.size()));
  return audioClips[static_cast<std::size_t>(index)];
}
