#pragma once
// The one entry point for sound: a music source and an effects source, the player's two stored
// mute switches, and one-shots held back by two throttles on real time (a minimum gap between
// any two sounds, and a longer one before the same clip plays again).
//
// The sources are made on the manager's own object when it is created; SetMusicAudioSource and
// SetSFXAudioSource replace them with authored ones (which take on the current mute switch).

#include <memory>
#include <vector>

#include "core/SceneSingleton.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioPack;

class AudioManager : public SceneSingleton<AudioManager> {
 public:
  enum class AudioType { Music = 0, SFX = 1 };
  using Clip = std::shared_ptr<const engine::AudioClip>;

  static constexpr const char* MUSIC_MUTED_KEY = "MusicMuted";
  static constexpr const char* SFX_MUTED_KEY = "SFXMuted";

  engine::Ref<engine::AudioSource> MusicAudioSource() const { return musicAudioSource; }
  void SetMusicAudioSource(engine::Ref<engine::AudioSource> source);
  engine::Ref<engine::AudioSource> SFXAudioSource() const { return sfxAudioSource; }
  void SetSFXAudioSource(engine::Ref<engine::AudioSource> source);

  bool MusicMuted() const { return musicMuted; }
  bool SFXMuted() const { return sfxMuted; }

  // Real seconds; a negative or non-numeric interval is refused with a log line.
  float AllAudioMinTimeBetweenPlayback() const { return allAudioMinTimeBetweenPlayback; }
  void SetAllAudioMinTimeBetweenPlayback(float seconds);
  float OneAudioMinTimeBetweenPlayback() const { return oneAudioMinTimeBetweenPlayback; }
  void SetOneAudioMinTimeBetweenPlayback(float seconds);

  // Plays the clip once on the type's source, over whatever it plays, unless a throttle holds it
  // back. A muted source plays it silently; the request still counts for both throttles.
  void PlayOneShot(const Clip& clip, AudioType type, float volumeScale);
  // At the current volume of the type's source.
  void PlayOneShot(const Clip& clip, AudioType type);
  void PlayOneShotMusic(const Clip& clip) { PlayOneShot(clip, AudioType::Music); }
  void PlayOneShotSFX(const Clip& clip) { PlayOneShot(clip, AudioType::SFX); }
  // An endless playlist of the pack's clips for as long as the manager lives; every call starts
  // another one.
  void PlayAudioPack(std::shared_ptr<AudioPack> pack, AudioType type);

  // Store 1 (muted) or 0 under the type's key and switch its source.
  void Mute(AudioType type);
  void UnMute(AudioType type);
  void ToggleMute(AudioType type);
  void MuteMusic() { Mute(AudioType::Music); }
  void UnMuteMusic() { UnMute(AudioType::Music); }
  void MuteSFX() { Mute(AudioType::SFX); }
  void UnMuteSFX() { UnMute(AudioType::SFX); }

  // Clips held back by the per-clip interval just now.
  const std::vector<Clip>& RecentlyPlayedAudioClips() const { return recentlyPlayedAudioClips; }

  // Registers, makes the sources if none are set, and applies the stored switches.
  void OnCreate() override;

 private:
  static bool Known(AudioType type) { return type == AudioType::Music || type == AudioType::SFX; }
  engine::AudioSource* SourceOf(AudioType type) const;
  bool StoredMuted(const char* key) const;
  void SetMuted(AudioType type, bool muted);
  engine::Routine Unblock(Clip clip);
  engine::Routine Playlist(std::shared_ptr<AudioPack> pack, AudioType type);

  engine::Ref<engine::AudioSource> musicAudioSource;
  engine::Ref<engine::AudioSource> sfxAudioSource;
  bool musicMuted = false;
  bool sfxMuted = false;
  float allAudioMinTimeBetweenPlayback = 0.05f;
  float oneAudioMinTimeBetweenPlayback = 0.1f;
  std::vector<Clip> recentlyPlayedAudioClips;
  double lastPlaybackTime = 0;  // real seconds of the last accepted one-shot
};
