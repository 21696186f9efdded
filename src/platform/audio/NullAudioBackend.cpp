/*
 * Replaces a device with bookkeeping: a voice is an entry with an end time, and it counts as
 * playing for as long as the entry exists. Time moves only through Update(), so a caller must pass
 * the current time before starting or querying a voice.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioClip.h"

namespace engine {

VoiceId NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume,
                               bool loop) {
  // The frame count decides, not the samples, so a silent clip with a length still gets a voice.
  if (!clip || clip->FrameCount() == 0) return 0;
  plays_.push_back({clip->Name(), volume, loop, now_});
  const VoiceId id = nextId_++;
  // A 2 s clip started at 10 ends at 12; a looping one stays until Stop().
  const double endsAt = loop ? std::numeric_limits<double>::infinity() : now_ + clip->Length();
  voices_.emplace(id, Voice{volume, endsAt});
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  voices_.erase(voice);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  return voices_.contains(voice);
}

void NullAudioBackend::Update(double realSeconds) {
  // An earlier time than the last is ignored, so now_ never runs backwards.
  now_ = std::max(now_, realSeconds);
  std::erase_if(voices_, [&](const auto& entry) { return entry.second.endsAt <= now_; });
}

int NullAudioBackend::PlayCount(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(plays_.begin(), plays_.end(), [&](const Played& p) { return p.clip == clip; }));
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0f : it->second.volume;
}

}  // namespace engine
