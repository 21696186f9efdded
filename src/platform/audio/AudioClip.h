#pragma once
// A sound: 16-bit samples, mono or interleaved stereo, at its own sample rate. Immutable once
// made, and shared (std::shared_ptr<const AudioClip>) by the sources and back ends that play it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Channels other than 1 or 2, or a rate of 0, make an empty clip (with a log line).
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  // Decodes a WAV file's bytes (any format SDL reads, converted to 16-bit); nullptr, with a log
  // line, when they are not a WAV file it can read.
  static std::shared_ptr<const AudioClip> FromWav(std::string name, std::string_view bytes);
  // A clip of the given length with no samples, for back ends that time sounds but never play
  // them (a headless run).
  static std::shared_ptr<const AudioClip> Silent(std::string name, int sampleRate,
                                                 std::size_t frames);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  std::size_t FrameCount() const;
  // Seconds.
  float Length() const;

 private:
  std::string name_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  std::vector<std::int16_t> samples_;
  std::size_t frames_ = 0;
};

}  // namespace engine
