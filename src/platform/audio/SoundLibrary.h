#pragma once
// The game's sounds by name: synthesised at start-up, or read from WAV files in the assets, which
// replace a synthesised sound of the same name.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class Resources;

class SoundLibrary {
 public:
  // Replaces a clip of the same name.
  void Add(std::shared_ptr<const AudioClip> clip);
  // nullptr, with a log line the first time for each name, when there is none.
  std::shared_ptr<const AudioClip> Find(std::string_view name) const;
  bool Contains(std::string_view name) const;
  std::vector<std::string> Names() const;
  // Every `<name>.wav` in the folder; the count read. Unreadable files are skipped with a log line.
  int LoadWavs(const Resources& resources, std::string_view folder = "Audio");

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  mutable std::vector<std::string> missingReported_;
};

}  // namespace engine
