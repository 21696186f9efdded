#pragma once
// The scene's sound: a back end, the library of named sounds, and the volume and mute of the two
// groups (music and effects) that the player's settings switch. Sources play through it; it
// applies the group's volume on top of theirs.
//
//   auto& audio = engine::AudioSystem::Install(scene, headless);
//   source.SetClip(audio.Library().Find("Goal"));

#include <array>
#include <future>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/scene/Scene.h"

namespace engine {

class Clock;

enum class AudioGroup { Effects, Music };

class AudioSystem final : public SceneSystem {
 public:
  AudioSystem(const Clock& clock, std::unique_ptr<AudioBackend> backend);

  // Adds the system to the scene with the sound device (SDL's dummy driver when there is none)
  // or, headless or when no device opens at all, the null back end; fills the library with the
  // synthesised sounds and then the WAV files under assets/Audio.
  // Where something is drawn, the sounds are synthesised on a worker thread while the scene builds
  // and draws its first frames: until then the library holds silent stand-ins of the same names
  // and lengths, and a sound played before its samples are made waits for them, then plays.
  static AudioSystem& Install(Scene& scene, bool headless);
  // The same with the given back end.
  static AudioSystem& Install(Scene& scene, std::unique_ptr<AudioBackend> backend);
  // The scene's system, or nullptr.
  static AudioSystem* Of(const Scene& scene) { return scene.GetSystem<AudioSystem>(); }

  AudioBackend& Backend() { return *backend_; }
  SoundLibrary& Library() { return library_; }

  float GroupVolume(AudioGroup group) const { return groups_[Index(group)].volume; }
  void SetGroupVolume(AudioGroup group, float volume);
  bool GroupMuted(AudioGroup group) const { return groups_[Index(group)].muted; }
  void SetGroupMuted(AudioGroup group, bool muted);

  // For sources: a voice at the source's own volume (0..1, mute already applied).
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, AudioGroup group, float volume,
               bool loop);
  void SetVolume(VoiceId voice, float volume);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice);

 private:
  struct Group {
    float volume = 1;
    bool muted = false;
  };
  struct Voice {
    AudioGroup group;
    float volume;
  };
  static std::size_t Index(AudioGroup group) { return group == AudioGroup::Music ? 1 : 0; }
  float Effective(AudioGroup group, float volume) const;
  void Refresh(AudioGroup group);
  void Forget();
  const std::shared_ptr<const AudioClip>& Resolved(const std::shared_ptr<const AudioClip>& clip);

  const Clock* clock_;  // the scene's, which outlives its systems
  std::unique_ptr<AudioBackend> backend_;
  SoundLibrary library_;
  std::array<Group, 2> groups_{};
  std::unordered_map<VoiceId, Voice> voices_;
  using Clips = std::vector<std::shared_ptr<const AudioClip>>;
  std::future<Clips> synthesis_;  // waited for by the first sound played, or at the end
  std::vector<std::pair<std::shared_ptr<const AudioClip>, std::shared_ptr<const AudioClip>>>
      standIns_;  // stand-in, then the synthesised clip once there
};

}  // namespace engine
