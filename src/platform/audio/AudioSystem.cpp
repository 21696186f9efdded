/*
 * Sits between the sources and the back end: it keeps each voice's own volume and group, and sends
 * the back end the two combined. Install() fills the library; when the scene has a presentation, a
 * worker synthesises the real sounds meanwhile, and the first Play() with a clip collects them
 * through Resolved(). Ended voices are dropped along the way, after the back end has been given
 * the clock's real time, which must come first for a back end that ends its voices by it.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SoundSynth.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace engine {
namespace {

float Clamped(float volume) {
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// A null back end is replaced here, so the other methods use backend_ without a check.
AudioSystem::AudioSystem(const Clock& clock, std::unique_ptr<AudioBackend> backend)
    : clock_(&clock),
      backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem& AudioSystem::Install(Scene& scene, bool headless) {
  std::unique_ptr<AudioBackend> backend;
  if (!headless) backend = SdlAudioBackend::Open();
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  return Install(scene, std::move(backend));
}

AudioSystem& AudioSystem::Install(Scene& scene, std::unique_ptr<AudioBackend> backend) {
  auto& system = scene.AddSystem<AudioSystem>(scene.GetClock(), std::move(backend));
  // Where nothing is heard the sounds are timed, never played: the stand-ins are all there is.
  // The worker touches nothing but its own clips, handed over through the future.
  if (scene.Presentation())
    system.synthesis_ = std::async(std::launch::async, [] { return SynthesiseGameSounds(); });
  for (auto& clip : SynthesiseGameSounds(Synthesis::LengthsOnly)) {
    // Copies the pointer before the next line moves it. The empty second half means that the
    // synthesised clip is not there yet.
    if (system.synthesis_.valid()) system.standIns_.emplace_back(clip, nullptr);
    system.library_.Add(std::move(clip));
  }
  // Comes after the loop, so that a file named like a synthesised sound takes its place in the
  // library.
  system.library_.LoadWavs(scene.Assets());
  for (const std::string& name : system.library_.Names()) {
    auto clip = system.library_.Find(name);
    const bool standIn = std::any_of(system.standIns_.begin(), system.standIns_.end(),
                                     [&](const auto& entry) { return entry.first == clip; });
    if (!standIn) system.backend_->Prepare(clip);
  }
  return system;
}

// A stand-in's synthesised clip, waiting for the worker the first time; any other clip itself.
const std::shared_ptr<const AudioClip>& AudioSystem::Resolved(
    const std::shared_ptr<const AudioClip>& clip) {
  // get() waits for the worker and leaves the future invalid, so this block runs only once.
  if (synthesis_.valid()) {
    for (auto& made : synthesis_.get()) {
      for (auto& [standIn, synthesised] : standIns_) {
        if (standIn->Name() != made->Name()) continue;
        // A WAV file of the same name has replaced the stand-in: it stays.
        if (library_.Contains(made->Name()) && library_.Find(made->Name()) == standIn) {
          backend_->Prepare(made);
          library_.Add(made);
        }
        synthesised = std::move(made);
        break;
      }
    }
  }
  for (const auto& [standIn, synthesised] : standIns_) {
    if (standIn == clip && synthesised) return synthesised;
  }
  return clip;
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  groups_[Index(group)].volume = Clamped(volume);
  Refresh(group);
}

void AudioSystem::SetGroupMuted(AudioGroup group, bool muted) {
  groups_[Index(group)].muted = muted;
  Refresh(group);
}

// In a group at 0.5 a voice at 0.8 reaches the back end at 0.4. Muting gives 0 but leaves the
// group's volume as it was, ready for when the mute is lifted.
float AudioSystem::Effective(AudioGroup group, float volume) const {
  const Group& g = groups_[Index(group)];
  return g.muted ? 0.0f : Clamped(volume) * g.volume;
}

void AudioSystem::Refresh(AudioGroup group) {
  Forget();
  for (const auto& [id, voice] : voices_) {
    if (voice.group == group) backend_->SetVolume(id, Effective(group, voice.volume));
  }
}

VoiceId AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, AudioGroup group,
                          float volume, bool loop) {
  if (!clip) return 0;
  Forget();
  const VoiceId id = backend_->Play(Resolved(clip), Effective(group, volume), loop);
  // Stores the volume without the group's share, so that Refresh() can apply a new group volume
  // afresh instead of on top of the last one.
  if (id != 0) voices_.emplace(id, Voice{group, Clamped(volume)});
  return id;
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = Clamped(volume);
  backend_->SetVolume(voice, Effective(it->second.group, volume));
}

void AudioSystem::Stop(VoiceId voice) {
  // Only a voice still listed reaches the back end; 0, or one already dropped, is ignored.
  if (voices_.erase(voice) > 0) backend_->Stop(voice);
}

bool AudioSystem::IsPlaying(VoiceId voice) {
  if (voice == 0) return false;
  // Without the current time the null back end would go on reporting a finished sound as playing.
  backend_->Update(clock_->RealTime());
  return backend_->IsPlaying(voice);
}

// Drops the voices that have ended, so that the list stays as short as what plays.
void AudioSystem::Forget() {
  backend_->Update(clock_->RealTime());
  std::erase_if(voices_, [&](const auto& entry) { return !backend_->IsPlaying(entry.first); });
}

}  // namespace engine
