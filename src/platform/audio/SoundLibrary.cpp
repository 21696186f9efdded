/*
 * Keeps clips in a map under their own names, the last one added winning. LoadWavs goes through
 * Add too, so a file replaces a sound added before it, and sounds have to be synthesised first for
 * files to override them.
 */
#include "platform/audio/SoundLibrary.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace engine {

void SoundLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  const std::string name = clip->Name();
  clips_[name] = std::move(clip);
}

// Const to callers, yet it records each missing name in a mutable list, so a sound asked for every
// frame logs once.
std::shared_ptr<const AudioClip> SoundLibrary::Find(std::string_view name) const {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (std::find(missingReported_.begin(), missingReported_.end(), name) == missingReported_.end()) {
    missingReported_.emplace_back(name);
    LogWarning("audio: there is no sound named '{}'", std::string(name));
  }
  return nullptr;
}

bool SoundLibrary::Contains(std::string_view name) const {
  return clips_.find(name) != clips_.end();
}

std::vector<std::string> SoundLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_)
    names.push_back(name);
  return names;
}

int SoundLibrary::LoadWavs(const Resources& resources, std::string_view folder) {
  int loaded = 0;
  for (const std::string& stem : resources.List(folder)) {
    // A stem "Jump" in "Audio" is read from "Audio/Jump.wav" and keeps the name "Jump".
    const std::string file = std::string(folder) + "/" + stem + ".wav";
    if (!resources.Exists(file)) continue;
    const auto bytes = resources.ReadText(file);
    if (!bytes) continue;
    if (auto clip = AudioClip::FromWav(stem, *bytes)) {
      Add(std::move(clip));
      ++loaded;
    }
  }
  return loaded;
}

}  // namespace engine
