#pragma once
// A component that plays sound through the scene's AudioSystem: one main sound (music, a loop)
// started by Play(), and any number of overlapping one-shots. Volume and mute apply to all of
// them; a muted source goes on playing, silently, as the game's sound switch expects. Disabling
// or destroying the source stops everything it plays. Without an AudioSystem it plays nothing.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // Takes effect at the next Play().
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  AudioGroup Group() const { return group_; }
  // Takes effect at the next Play() or PlayOneShot().
  void SetGroup(AudioGroup group) { group_ = group; }
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnStart() const { return playOnStart_; }
  void SetPlayOnStart(bool play) { playOnStart_ = play; }

  // Starts the clip from its beginning, stopping the one playing before.
  void Play();
  // Stops the main sound and every one-shot.
  void Stop();
  // True while the main sound or any one-shot plays.
  bool IsPlaying() const;
  // Plays a clip over whatever plays already, at the source's volume times the scale.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioSystem* System() const;
  float Level(float scale) const;
  void Relevel();

  std::shared_ptr<const AudioClip> clip_;
  AudioGroup group_ = AudioGroup::Effects;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnStart_ = false;
  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
