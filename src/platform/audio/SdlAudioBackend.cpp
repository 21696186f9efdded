/*
 * Turns a clip into samples at the device's rate, puts them on a free mixer slot and gives the
 * caller an id for that voice. Open comes first and lets the device run as its last step. From
 * then on two threads share mixer_: SDL's runs Fill, and the game's changes slots under
 * DeviceLock. The conversions and the voice ids are not touched by Fill, so looking them up needs
 * no lock.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Mono at the sounds' own rate: every sound is mono and none is panned, so the voices play the
// clips' own samples with no converted copy of each.
constexpr int kDeviceRate = 44100;
constexpr Uint16 kDeviceFormat = AUDIO_S16SYS;

// Holds the device for a change of the voices: the audio callback does not run meanwhile.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

// voices_ runs parallel to the mixer's slots; an id of 0 marks a slot not used yet or stopped.
SdlAudioBackend::SdlAudioBackend() : mixer_(kChannels), voices_(kChannels, 0) {}

bool SdlAudioBackend::OpenDevice(const char* driver) {
  // SDL picks its driver during the init below, so the hint has to be set first. Override priority
  // also beats the SDL_AUDIODRIVER environment variable.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kDeviceRate;
  wanted.format = kDeviceFormat;
  wanted.channels = 1;
  wanted.samples = 1024;
  wanted.callback = &SdlAudioBackend::Fill;
  wanted.userdata = this;
  // No changes allowed: SDL converts our mono stream to whatever the device plays.
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device_ == 0) {
    // Balances the init above, so that Open can try again with another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  if (!backend->OpenDevice(nullptr)) {
    LogWarning("audio: no sound device ({}); using the dummy driver", SDL_GetError());
    if (!backend->OpenDevice("dummy")) {
      LogWarning("audio: the dummy driver did not open either ({})", SDL_GetError());
      return nullptr;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  backend->driver_ = driver ? driver : "sdl";
  LogInfo("audio: {} Hz, 1 channels, driver {}", kDeviceRate, backend->driver_);
  // SDL opens a device paused; Fill starts to be called from here, once the object is complete.
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // With no device, OpenDevice has either not started the subsystem or already released it.
  if (device_ == 0) return;
  // Closing waits for a callback that is running: nothing reads the samples after this.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL holds the device lock while this runs. The length comes in bytes: 2048 bytes are 1024 mono
// samples.
void SdlAudioBackend::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  static_cast<SdlAudioBackend*>(self)->mixer_.Mix(
      std::span<std::int16_t>(samples, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

// Converts a clip once and caches it by address. The entry shares ownership of the clip, so the
// address cannot pass to another clip while the entry exists. Entries stay until the backend goes,
// and each sits behind a unique_ptr, so the result stays valid when the map grows. An empty clip
// or a failed conversion gives nullptr and is not cached.
const SdlAudioBackend::Converted* SdlAudioBackend::Convert(
    const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->FrameCount() == 0 || clip->Samples().empty()) return nullptr;
  if (auto it = converted_.find(clip.get()); it != converted_.end()) return it->second.get();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()),
                        clip->SampleRate(), kDeviceFormat, 1, kDeviceRate) < 0) {
    LogWarning("audio: '{}' cannot be converted for the device: {}", clip->Name(), SDL_GetError());
    return nullptr;
  }
  auto converted = std::make_unique<Converted>();
  converted->clip = clip;
  if (!cvt.needed) {
    converted->playing = clip->Samples();
    return converted_.emplace(clip.get(), std::move(converted)).first->second.get();
  }
  const std::size_t inBytes = clip->Samples().size() * sizeof(std::int16_t);
  // SDL converts in place and may need more room on the way than the input takes; len_mult is that
  // growth factor.
  std::vector<std::uint8_t> bytes(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(bytes.data(), clip->Samples().data(), inBytes);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(inBytes);
  if (SDL_ConvertAudio(&cvt) != 0) {
    LogWarning("audio: '{}' cannot be converted for the device: {}", clip->Name(), SDL_GetError());
    return nullptr;
  }
  // len_cvt is the length after conversion: 4000 bytes of stereo at 44.1 kHz become 2000 bytes,
  // 1000 samples.
  converted->samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
  std::memcpy(converted->samples.data(), bytes.data(),
              converted->samples.size() * sizeof(std::int16_t));
  converted->playing = converted->samples;
  if (converted->playing.empty()) return nullptr;
  return converted_.emplace(clip.get(), std::move(converted)).first->second.get();
}

void SdlAudioBackend::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  Convert(clip);
}

VoiceId SdlAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume,
                              bool loop) {
  // Done before the lock is taken, so a slow conversion does not hold up the audio thread.
  const Converted* converted = Convert(clip);
  if (!converted) return 0;
  {
    const DeviceLock lock(device_);
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
      if (mixer_.IsPlaying(slot)) continue;
      mixer_.Start(slot, converted->playing, volume, loop);
      // Overwrites the id of the finished voice that had this slot, so a handle still kept for it
      // no longer matches and cannot stop the new sound.
      voices_[slot] = nextId_++;
      return voices_[slot];
    }
  }
  if (!warnedFull_) {
    warnedFull_ = true;
    LogWarning("audio: all {} voices are busy; sounds are dropped while they are", kChannels);
  }
  return 0;
}

int SdlAudioBackend::SlotOf(VoiceId voice) const {
  // Stopped and unused slots hold 0, so searching for it would find one of them. A finished voice
  // keeps its id until its slot is reused, so a slot found here may be silent.
  if (voice == 0) return -1;
  const auto it = std::find(voices_.begin(), voices_.end(), voice);
  return it == voices_.end() ? -1 : static_cast<int>(it - voices_.begin());
}

void SdlAudioBackend::Stop(VoiceId voice) {
  const int slot = SlotOf(voice);
  if (slot < 0) return;
  voices_[static_cast<std::size_t>(slot)] = 0;
  const DeviceLock lock(device_);
  mixer_.Stop(static_cast<std::size_t>(slot));
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  const int slot = SlotOf(voice);
  if (slot < 0) return;
  const DeviceLock lock(device_);
  mixer_.SetVolume(static_cast<std::size_t>(slot), volume);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  const int slot = SlotOf(voice);
  if (slot < 0) return false;
  const DeviceLock lock(device_);
  return mixer_.IsPlaying(static_cast<std::size_t>(slot));
}

}  // namespace engine
