#pragma once
// A linked GLSL program and its uniform locations. Needs a current GL context for its whole life.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/Color.h"

namespace engine::gl {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // False, with a log line carrying the compiler's message, when a stage does not build.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  bool Ready() const { return id_ != 0; }
  void Use() const;

  // Unknown names are ignored (the compiler may drop unused uniforms).
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const glm::vec2& value);
  void Set(const char* name, const glm::vec3& value);
  void Set(const char* name, const Color& value);
  void Set(const char* name, const glm::mat3& value);
  void Set(const char* name, const glm::mat4& value);

  // A uniform's location, for a pass that sets it every draw (-1: none, and setting it does
  // nothing).
  int Location(const char* name);
  static void SetAt(int location, int value);
  static void SetAt(int location, const Color& value);
  static void SetAt(int location, const glm::mat3& value);
  static void SetAt(int location, const glm::mat4& value);

 private:
  // Looked up by the name as given, without making a string of it every call.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  unsigned id_ = 0;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};

}  // namespace engine::gl
