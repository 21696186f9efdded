#pragma once
// Sound through SDL2_mixer: each voice is a mixer channel playing a clip's samples, converted
// once to the device's format where they differ from it. Mixing runs on SDL's audio thread; the
// calls here only start, stop and set the volume of channels, which never waits for the device.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the sound device, or SDL's dummy driver when there is none; nullptr, with a log line,
  // when neither opens or when the device is already open.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::string_view Name() const override { return driver_; }
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // kept alive while its chunk may play
    std::vector<std::uint8_t> bytes;        // converted samples, when the clip's own do not suit
    Mix_Chunk* chunk = nullptr;             // freed with the back end
  };
  struct Channel {
    VoiceId voice = 0;
    const Mix_Chunk* chunk = nullptr;
  };

  SdlAudioBackend(int frequency, std::uint16_t format, int channels, std::string driver);
  const Converted* Convert(const std::shared_ptr<const AudioClip>& clip);
  int ChannelOf(VoiceId voice) const;

  int frequency_;
  std::uint16_t format_;
  int deviceChannels_;
  std::string driver_;
  std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
  std::vector<Channel> channels_;
  VoiceId nextId_ = 1;
  bool warnedFull_ = false;
};

}  // namespace engine
