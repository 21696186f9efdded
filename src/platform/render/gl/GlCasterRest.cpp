#include "platform/render/gl/GlCasterRest.h"

#include <iterator>

namespace engine::gl {

GlCasterRest::State& GlCasterRest::Note(const void* caster, std::uint64_t mesh,
                                        std::uint64_t version, const glm::mat4& model,
                                        std::uint64_t frame) {
  const auto [it, added] = states_.try_emplace(caster);
  State& s = it->second;
  // A caster missing from the frame before may be another one made where an old one was.
  s.changed =
      added || s.seen + 1 != frame || s.mesh != mesh || s.version != version || s.model != model;
  if (s.changed) {
    s.mesh = mesh;
    s.version = version;
    s.model = model;
    s.still = 0;
  } else if (s.still < kRestFrames) {
    ++s.still;
  }
  s.seen = frame;
  return s;
}

void GlCasterRest::Sweep(std::uint64_t frame, std::uint64_t unusedFrames) {
  std::erase_if(states_,
                [&](const auto& entry) { return frame - entry.second.seen > unusedFrames; });
}

}  // namespace engine::gl
