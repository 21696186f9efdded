#pragma once
// What went into a shadow map: the light's view and every caster drawn (its mesh, the mesh's
// version and its placement). When a frame's list equals the last map's, the map still holds
// and need not be drawn again: still screens, pauses, a camera at rest.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine::gl {

class GlShadowCasters {
 public:
  struct Caster {
    std::uint64_t mesh = 0;  // the mesh's serial
    std::uint64_t version = 0;
    glm::mat4 model{1.0f};
    friend bool operator==(const Caster&, const Caster&) = default;
  };

  // base: what the map starts from before the casters (0: nothing; else the drawing of the
  // scenery's map copied in).
  void Begin(const glm::mat4& lightViewProjection, int resolution, std::uint64_t base = 0);
  void Add(std::uint64_t mesh, std::uint64_t version, const glm::mat4& model);
  // Ends the list; true when it equals the one the map was last drawn with (and there was one).
  bool SameAsDrawn();
  // The map is gone or was not drawn in full: the next list draws it again.
  void Forget() { drawnValid_ = false; }

 private:
  struct List {
    glm::mat4 light{1.0f};
    int resolution = 0;
    std::uint64_t base = 0;
    std::vector<Caster> casters;
    friend bool operator==(const List&, const List&) = default;
  };
  List building_;
  List drawn_;
  bool drawnValid_ = false;
};

}  // namespace engine::gl
