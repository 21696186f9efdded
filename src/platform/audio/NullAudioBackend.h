#pragma once
// Plays nothing, but keeps what would have played and for how long, so that a headless run and
// its tests can see the game's sound: a voice lasts its clip's length in real time.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Played {
    std::string clip;
    float volume;  // when it started
    bool loop;
    double at;  // real seconds
  };

  std::string_view Name() const override { return "null"; }
  void Prepare(const std::shared_ptr<const AudioClip>& /*clip*/) override {}
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(double realSeconds) override;

  // Every sound started, in order.
  const std::vector<Played>& Plays() const { return plays_; }
  int PlayCount(std::string_view clip) const;
  std::size_t PlayingCount() const { return voices_.size(); }
  // The voice's volume now; -1 when it is not playing.
  float VolumeOf(VoiceId voice) const;

 private:
  struct Voice {
    float volume;
    double endsAt;  // infinity when looping
  };

  std::vector<Played> plays_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  double now_ = 0;
};

}  // namespace engine
