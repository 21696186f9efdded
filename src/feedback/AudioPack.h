#pragma once
// An authored list of clips that can be stepped through (with or without wrapping) or drawn
// from at random. Shared by whoever plays it: the position belongs to the pack.

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

class AudioPack {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  AudioPack() = default;
  explicit AudioPack(std::vector<Clip> clips, Clip defaultClip = nullptr);

  const Clip& DefaultAudioClip() const { return defaultAudioClip; }
  void SetDefaultAudioClip(Clip clip) { defaultAudioClip = std::move(clip); }
  const std::vector<Clip>& Clips() const { return audioClips; }
  // Starts again from the first clip.
  void SetClips(std::vector<Clip> clips);

  // The clip at the current position; none for a pack without clips.
  Clip SelectedAudioClip() const;
  int SelectedAudioClipIndex() const { return selectedAudioClipIndex; }

  // Moves one on, then reads: wrapping into range with `loop`, else stopping at the last clip.
  // None for a pack without clips.
  Clip Next(bool loop);
  Clip Previous(bool loop);
  // Any clip, uniformly, from the shared random generator; the position stays.
  Clip GetRandom() const;
  void Reset() { selectedAudioClipIndex = 0; }

 private:
  Clip Step(int by, bool loop);

  Clip defaultAudioClip;
  std::vector<Clip> audioClips;
  int selectedAudioClipIndex = 0;
};
