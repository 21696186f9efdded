/*
 * Turns a component's settings into voices of the scene's AudioSystem, which is looked up at each
 * use. The main sound and the one-shots are remembered by voice id, so that a later change of
 * volume or mute can be sent to those still playing. The group is read only when a sound starts.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace engine {

AudioSystem* AudioSource::System() const {
  return AudioSystem::Of(GetScene());
}

float AudioSource::Level(float scale) const {
  if (mute_) return 0.0f;
  // The scale may exceed 1, and only the product is capped: at volume 0.5 a scale of 1.5 gives
  // 0.75, and a scale of 3 gives 1.
  const float level = volume_ * (std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f);
  return std::min(level, 1.0f);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  Relevel();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Relevel();
}

void AudioSource::Relevel() {
  AudioSystem* system = System();
  if (!system) return;
  system->SetVolume(main_, Level(1.0f));
  // Each level is worked out again from the stored scale, since a level of 0 from muting could not
  // be scaled back up.
  for (const OneShot& shot : oneShots_)
    system->SetVolume(shot.voice, Level(shot.scale));
}

void AudioSource::Play() {
  AudioSystem* system = System();
  if (!system || !IsActiveAndEnabled()) return;
  if (!clip_) {
    LogWarning("audio: '{}' was asked to play with no clip", Name());
    return;
  }
  // Before the first Play() main_ is 0, which the system ignores because it lists no voice under
  // that id.
  system->Stop(main_);
  main_ = system->Play(clip_, group_, Level(1.0f), loop_);
}

void AudioSource::Stop() {
  AudioSystem* system = System();
  if (!system) return;
  system->Stop(main_);
  main_ = 0;
  for (const OneShot& shot : oneShots_)
    system->Stop(shot.voice);
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  AudioSystem* system = System();
  if (!system) return false;
  if (system->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& shot) { return system->IsPlaying(shot.voice); });
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  AudioSystem* system = System();
  if (!system || !IsActiveAndEnabled() || !clip) return;
  // Ended one-shots are dropped whenever a new one is asked for, so the list does not grow with
  // every shot ever played.
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !system->IsPlaying(shot.voice); });
  if (const VoiceId voice = system->Play(clip, group_, Level(volumeScale), false))
    oneShots_.push_back({voice, volumeScale});
}

void AudioSource::OnStart() {
  if (playOnStart_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
