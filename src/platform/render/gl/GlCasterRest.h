#pragma once
// How long each shadow caster has stayed as it is (the same mesh, mesh version and placement),
// so that the shadow pass can tell the scenery at rest from what moves. Knows nothing of GL.

#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine::gl {

class GlCasterRest {
 public:
  // Frames a caster stays as it is before it counts as at rest.
  static constexpr std::uint32_t kRestFrames = 30;

  struct State {
    std::uint64_t mesh = 0;  // the mesh's serial
    std::uint64_t version = 0;
    glm::mat4 model{1.0f};
    std::uint32_t still = 0;    // frames since it last changed
    bool changed = false;       // in the frame it was last noted
    std::uint64_t seen = 0;     // the frame it was last noted in
    std::uint64_t drawnIn = 0;  // the map of the scenery it is drawn in; 0: none
    bool AtRest() const { return still >= kRestFrames; }
  };

  // Notes a caster as it is in this frame (once a frame): a caster first seen has changed.
  State& Note(const void* caster, std::uint64_t mesh, std::uint64_t version, const glm::mat4& model,
              std::uint64_t frame);
  // Forgets casters not noted for more than the given number of frames.
  void Sweep(std::uint64_t frame, std::uint64_t unusedFrames);
  std::size_t Size() const { return states_.size(); }

 private:
  std::unordered_map<const void*, State> states_;
};

}  // namespace engine::gl
