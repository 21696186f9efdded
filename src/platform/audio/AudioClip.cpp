/*
 * Builds clips from samples, from WAV bytes or from a bare length. FromWav() lets SDL parse and
 * convert the file, then hands the samples to the public constructor, which settles the rate, the
 * channel count and whole frames. The frame count is stored apart from the samples, so a silent
 * clip can report a length while its sample list is empty.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <utility>

#include "platform/log/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels) {
  if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
    LogWarning("audio: clip '{}' has {} channels at {} Hz; it is left silent", name_, channels,
               sampleRate);
    // A valid rate with no frames makes Length() give 0 instead of dividing by a zero rate.
    sampleRate_ = 44100;
    channels_ = 1;
    return;
  }
  samples_ = std::move(samples);
  // Drops an incomplete last frame: 7 stereo samples become 6, hence 3 frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, int sampleRate,
                                                   std::size_t frames) {
  auto clip =
      std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::vector<std::int16_t>{});
  // A rate the constructor replaced no longer matches, and the clip gets 0 frames; otherwise 22050
  // frames at 44100 Hz last 0.5 s.
  clip->frames_ = clip->sampleRate_ == sampleRate ? frames : 0;
  return clip;
}

std::size_t AudioClip::FrameCount() const {
  return frames_;
}

float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(FrameCount()) / sampleRate_);
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes) {
  // SDL takes the size as an int, so a larger one would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    LogWarning("audio: '{}' is too large to be a sound", name);
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close the stream itself, on failure too.
  if (!stream || !SDL_LoadWAV_RW(stream, 1, &wavFormat, &buffer, &length)) {
    LogWarning("audio: '{}' is not a WAV file that can be read: {}", name, SDL_GetError());
    return nullptr;
  }
  // Mono stays mono and anything wider becomes stereo, the most a clip holds. The rate is the same
  // on both sides of the conversion, so nothing is resampled.
  const int channels = wavFormat.channels >= 2 ? 2 : 1;
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq,
                        AUDIO_S16SYS, static_cast<Uint8>(channels), wavFormat.freq) < 0) {
    LogWarning("audio: '{}' cannot be converted: {}", name, SDL_GetError());
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the growth: 1000 bytes of 8-bit sound
  // become 2000 as 16-bit.
  std::vector<Uint8> work(static_cast<std::size_t>(length) *
                          static_cast<std::size_t>(std::max(convert.len_mult, 1)));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  convert.buf = work.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
    LogWarning("audio: '{}' cannot be converted: {}", name, SDL_GetError());
    return nullptr;
  }
  // len_cvt holds the converted size only after SDL_ConvertAudio() has run; with no conversion the
  // loaded length counts.
  const auto bytesOut = static_cast<std::size_t>(convert.needed ? convert.len_cvt : convert.len);
  std::vector<std::int16_t> samples(bytesOut / sizeof(std::int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
  return std::make_shared<const AudioClip>(std::move(name), wavFormat.freq, channels,
                                           std::move(samples));
}

}  // namespace engine
