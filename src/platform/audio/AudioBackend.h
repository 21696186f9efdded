#pragma once
// Where sound goes: the sound device (SdlAudioBackend) or nowhere, with a record of what would
// have played (NullAudioBackend). Every call returns at once; nothing waits on the device.

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

// One playing sound. 0 is none; ids are never reused by a back end.
using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view Name() const = 0;
  // Gets a clip ready to play (converted to the device's format), so that playing it later costs
  // nothing. Playing a clip that was not prepared prepares it first.
  virtual void Prepare(const std::shared_ptr<const AudioClip>& clip) = 0;
  // Volume 0..1. Returns 0 when the sound cannot be played (no free voice, empty clip).
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // False once it has ended or been stopped.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // The scene's real time, given before each use; the null back end ends its voices by it.
  virtual void Update(double /*realSeconds*/) {}

 protected:
  AudioBackend() = default;
};

}  // namespace engine
