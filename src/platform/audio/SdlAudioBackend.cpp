#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

bool OpenDevice(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Mono at the sounds' own rate: every sound is mono and none is panned, so the mixer plays
  // the clips' own samples with no converted copy of each.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

int MixVolume(float volume) {
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  // SDL_mixer has one device per process; a second back end would fight the first over channels.
  int openFrequency = 0;
  Uint16 openFormat = 0;
  int openChannels = 0;
  if (Mix_QuerySpec(&openFrequency, &openFormat, &openChannels) != 0) {
    LogWarning("audio: the sound device is open already");
    return nullptr;
  }
  if (!OpenDevice(nullptr)) {
    LogWarning("audio: no sound device ({}); using the dummy driver", SDL_GetError());
    if (!OpenDevice("dummy")) {
      LogWarning("audio: the dummy driver did not open either ({})", SDL_GetError());
      return nullptr;
    }
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kChannels);
  const char* driver = SDL_GetCurrentAudioDriver();
  LogInfo("audio: {} Hz, {} channels, driver {}", frequency, channels, driver ? driver : "?");
  return std::unique_ptr<SdlAudioBackend>(
      new SdlAudioBackend(frequency, format, channels, driver ? driver : "sdl"));
}

SdlAudioBackend::SdlAudioBackend(int frequency, std::uint16_t format, int channels,
                                 std::string driver)
    : frequency_(frequency),
      format_(format),
      deviceChannels_(channels),
      driver_(std::move(driver)),
      channels_(kChannels) {}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : converted_)
    Mix_FreeChunk(converted->chunk);
  converted_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudioBackend::Converted* SdlAudioBackend::Convert(
    const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->FrameCount() == 0) return nullptr;
  if (auto it = converted_.find(clip.get()); it != converted_.end()) return it->second.get();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()),
                        clip->SampleRate(), format_, static_cast<Uint8>(deviceChannels_),
                        frequency_) < 0) {
    LogWarning("audio: '{}' cannot be converted for the device: {}", clip->Name(), SDL_GetError());
    return nullptr;
  }
  auto converted = std::make_unique<Converted>();
  converted->clip = clip;
  const std::size_t inBytes = clip->Samples().size() * sizeof(std::int16_t);
  if (!cvt.needed) {
    // The mixer only reads a chunk's samples; the clip is immutable and kept alive beside it.
    auto* samples =
        const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>(clip->Samples().data()));
    converted->chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(inBytes));
    if (!converted->chunk) {
      LogWarning("audio: '{}' cannot be loaded into the mixer: {}", clip->Name(), Mix_GetError());
      return nullptr;
    }
    return converted_.emplace(clip.get(), std::move(converted)).first->second.get();
  }
  converted->bytes.resize(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(converted->bytes.data(), clip->Samples().data(), inBytes);
  cvt.buf = converted->bytes.data();
  cvt.len = static_cast<int>(inBytes);
  if (SDL_ConvertAudio(&cvt) != 0) {
    LogWarning("audio: '{}' cannot be converted for the device: {}", clip->Name(), SDL_GetError());
    return nullptr;
  }
  converted->bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
  converted->chunk =
      Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(converted->bytes.size()));
  if (!converted->chunk) {
    LogWarning("audio: '{}' cannot be loaded into the mixer: {}", clip->Name(), Mix_GetError());
    return nullptr;
  }
  return converted_.emplace(clip.get(), std::move(converted)).first->second.get();
}

void SdlAudioBackend::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  Convert(clip);
}

VoiceId SdlAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume,
                              bool loop) {
  const Converted* converted = Convert(clip);
  if (!converted) return 0;
  // Our own pick of a free channel, so that its volume is set before the first sample plays.
  for (int channel = 0; channel < kChannels; ++channel) {
    if (Mix_Playing(channel)) continue;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, converted->chunk, loop ? -1 : 0) < 0) {
      LogWarning("audio: '{}' did not play: {}", clip->Name(), Mix_GetError());
      return 0;
    }
    const VoiceId id = nextId_++;
    channels_[static_cast<std::size_t>(channel)] = Channel{id, converted->chunk};
    return id;
  }
  if (!warnedFull_) {
    warnedFull_ = true;
    LogWarning("audio: all {} voices are busy; sounds are dropped while they are", kChannels);
  }
  return 0;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].voice == voice) return static_cast<int>(i);
  }
  return -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  channels_[static_cast<std::size_t>(channel)] = Channel{};
  Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0 &&
         Mix_GetChunk(channel) == channels_[static_cast<std::size_t>(channel)].chunk;
}

}  // namespace engine
