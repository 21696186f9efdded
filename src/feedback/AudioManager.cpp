/*
 * Plays one-shots and playlists through a music and an effects source, and keeps a stored mute
 * switch for both. A request passes the gap between any two sounds, then the list of blocked
 * clips, and only then reaches the source of its type. A clip stays on that list until its Unblock
 * routine removes it. Playlists go through the same throttles, and all mute changes go through
 * SetMuted, which keeps flag, stored value and source in step.
 */
#include "feedback/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "feedback/AudioPack.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

namespace {

// Zero passes and switches the throttle off; NaN, infinity and negative values leave the old
// interval in place.
bool ValidInterval(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0) return true;
  engine::LogWarning("AudioManager: {} of {} s refused", what, seconds);
  return false;
}

}  // namespace

void AudioManager::OnCreate() {
  // The base call comes first because the check below relies on the registered instance.
  SceneSingleton<AudioManager>::OnCreate();
  if (Instance() != this) return;  // a second manager is on its way out
  if (!musicAudioSource) {
    auto& source = Object().AddComponent<engine::AudioSource>();
    source.SetGroup(engine::AudioGroup::Music);
    musicAudioSource = source;
  }
  if (!sfxAudioSource) {
    auto& source = Object().AddComponent<engine::AudioSource>();
    source.SetGroup(engine::AudioGroup::Effects);
    sfxAudioSource = source;
  }
  // Writes both keys, so a fresh install stores its defaults.
  if (StoredMuted(MUSIC_MUTED_KEY)) {
    Mute(AudioType::Music);
  } else {
    UnMute(AudioType::Music);
  }
  if (StoredMuted(SFX_MUTED_KEY)) {
    Mute(AudioType::SFX);
  } else {
    UnMute(AudioType::SFX);
  }
}

// A missing or unusable value counts as not muted.
bool AudioManager::StoredMuted(const char* key) const {
  const engine::SettingsStore& settings = GetScene().Settings();
  if (!settings.HasKey(key)) return false;
  const int value = settings.GetInt(key, 0);
  // Two defaults tell a stored integer from a value of another type.
  if (value != settings.GetInt(key, 1) || (value != 0 && value != 1)) {
    engine::LogWarning("AudioManager: stored \"{}\" is not 0 or 1; sound stays on", key);
    return false;
  }
  return value == 1;
}

void AudioManager::SetMusicAudioSource(engine::Ref<engine::AudioSource> source) {
  musicAudioSource = source;
  if (auto* s = source.Get()) s->SetMute(musicMuted);
}

void AudioManager::SetSFXAudioSource(engine::Ref<engine::AudioSource> source) {
  sfxAudioSource = source;
  if (auto* s = source.Get()) s->SetMute(sfxMuted);
}

void AudioManager::SetAllAudioMinTimeBetweenPlayback(float seconds) {
  if (ValidInterval(seconds, "the interval between any two sounds"))
    allAudioMinTimeBetweenPlayback = seconds;
}

void AudioManager::SetOneAudioMinTimeBetweenPlayback(float seconds) {
  if (ValidInterval(seconds, "the interval before a clip plays again"))
    oneAudioMinTimeBetweenPlayback = seconds;
}

engine::AudioSource* AudioManager::SourceOf(AudioType type) const {
  switch (type) {
    case AudioType::Music:
      return musicAudioSource.Get();
    case AudioType::SFX:
      return sfxAudioSource.Get();
  }
  return nullptr;
}

void AudioManager::PlayOneShot(const Clip& clip, AudioType type) {
  const engine::AudioSource* source = SourceOf(type);
  // Without a source the volume falls back to 1, and the request still goes through the throttles.
  PlayOneShot(clip, type, source ? source->Volume() : 1.0f);
}

void AudioManager::PlayOneShot(const Clip& clip, AudioType type, float volumeScale) {
  if (!clip) {
    engine::LogWarning("AudioManager: a one-shot without a clip was ignored");
    return;
  }
  const double now = GetScene().GetClock().RealTime();
  // With the default 0.05 s gap, a sound accepted at 10.00 s drops one at 10.03 s but not one at
  // 10.06 s. Dropped requests leave lastPlaybackTime alone, so they don't extend the gap.
  if (now - lastPlaybackTime < allAudioMinTimeBetweenPlayback) return;
  // Clips match by pointer, not by content.
  if (std::ranges::find(recentlyPlayedAudioClips, clip) != recentlyPlayedAudioClips.end()) return;
  lastPlaybackTime = now;
  if (!Known(type)) return;  // still counted for the gap between any two sounds
  if (engine::AudioSource* source = SourceOf(type)) source->PlayOneShot(clip, volumeScale);
  if (oneAudioMinTimeBetweenPlayback > 0) {
    recentlyPlayedAudioClips.push_back(clip);
    StartRoutine(Unblock(clip));
  }
}

engine::Routine AudioManager::Unblock(Clip clip) {
  co_await engine::WaitRealSeconds{oneAudioMinTimeBetweenPlayback};
  // Only this block's entry: the clip is in the list once at most.
  std::erase(recentlyPlayedAudioClips, clip);
}

void AudioManager::PlayAudioPack(std::shared_ptr<AudioPack> pack, AudioType type) {
  if (!pack) {
    engine::LogWarning("AudioManager: no audio pack to play");
    return;
  }
  if (!Known(type)) return;
  // The routine shares ownership of the pack, so the caller may let go of its own pointer.
  StartRoutine(Playlist(std::move(pack), type));
}

engine::Routine AudioManager::Playlist(std::shared_ptr<AudioPack> pack, AudioType type) {
  for (;;) {
    // Next moves before it reads, so a fresh pack of three clips starts at index 1.
    if (const Clip clip = pack->Next(true)) PlayOneShot(clip, type);
    const Clip playing = pack->SelectedAudioClip();
    // A 2.5 s clip waits 3.5 s, even if a throttle dropped it. With no clip the wait is still one
    // second, which keeps the endless loop from spinning.
    co_await engine::WaitRealSeconds{(playing ? playing->Length() : 0.0f) + 1.0f};
  }
}

void AudioManager::Mute(AudioType type) {
  SetMuted(type, true);
}

void AudioManager::UnMute(AudioType type) {
  SetMuted(type, false);
}

void AudioManager::ToggleMute(AudioType type) {
  // Without this check an unknown type would be read as SFX below.
  if (!Known(type)) return;
  const bool muted = type == AudioType::Music ? musicMuted : sfxMuted;
  SetMuted(type, !muted);
}

void AudioManager::SetMuted(AudioType type, bool muted) {
  if (!Known(type)) return;
  const bool music = type == AudioType::Music;
  (music ? musicMuted : sfxMuted) = muted;
  GetScene().Settings().SetInt(music ? MUSIC_MUTED_KEY : SFX_MUTED_KEY, muted ? 1 : 0);
  // With no source the flag is still kept, and the source setters apply it later.
  if (engine::AudioSource* source = SourceOf(type)) source->SetMute(muted);
}
