#pragma once
// Sound through an SDL audio device of our own: each voice is a slot of the VoiceMixer playing a
// clip's samples, converted once to the device's format (mono, 16-bit, 44.1 kHz) where they differ
// from it. Mixing runs in SDL's audio callback on its own thread; the calls here only start, stop
// and set the volume of slots, with the device locked for that moment.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the sound device, or SDL's dummy driver when there is none; nullptr, with a log line,
  // when neither opens.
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
    std::shared_ptr<const AudioClip> clip;  // kept alive while its samples may play
    std::vector<std::int16_t> samples;      // converted, when the clip's own do not suit
    std::span<const std::int16_t> playing;  // what the mixer reads
  };

  SdlAudioBackend();
  bool OpenDevice(const char* driver);
  static void Fill(void* self, std::uint8_t* stream, int bytes);
  const Converted* Convert(const std::shared_ptr<const AudioClip>& clip);
  int SlotOf(VoiceId voice) const;

  std::uint32_t device_ = 0;
  std::string driver_;
  std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
  VoiceMixer mixer_;  // read by the audio thread: changed with the device locked
  std::vector<VoiceId> voices_;
  VoiceId nextId_ = 1;
  bool warnedFull_ = false;
};

}  // namespace engine
