#pragma once
// How a surface is shaded: a shader and named colour properties.
//
// Materials are shared through std::shared_ptr: a change to a shared material shows on every
// renderer that uses it. A renderer's own instance (Drawable::GetMaterial) is a copy that only
// that renderer uses.
//
// Properties the shaders read: "_BaseColor" (every shader; alpha below 1 makes a lit or unlit
// surface see-through), "_EmissionColor" (lit: added, unaffected by light), "_TopColor" and
// "_BottomColor" (sprite gradient: from the top edge of the sprite to its bottom).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

namespace engine {

enum class Shader {
  Lit,             // lambert with ambient, the main light's shadow and fog
  Unlit,           // the base colour as it is, with fog
  Sprite,          // the sprite's pixels times the tint and the base colour
  SpriteGradient,  // as Sprite, times a vertical blend from _TopColor to _BottomColor
  Particle,        // soft round dots, blended
};

class Material {
 public:
  static constexpr std::string_view kBaseColor = "_BaseColor";
  static constexpr std::string_view kEmissionColor = "_EmissionColor";
  static constexpr std::string_view kTopColor = "_TopColor";
  static constexpr std::string_view kBottomColor = "_BottomColor";

  explicit Material(Shader shader = Shader::Lit, std::string name = "Material");
  static std::shared_ptr<Material> Create(Shader shader, const Color& baseColor,
                                          std::string name = "Material");

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Shader GetShader() const { return shader_; }
  // Keeps the properties it has and adds the new shader's defaults that are missing.
  void SetShader(Shader shader);
  // "Lit", "Unlit", "Sprite", "Sprite Gradient" or "Particle".
  std::string_view ShaderName() const;
  static std::string_view ShaderName(Shader shader);

  // A stable number for a property name (the same in every run).
  static constexpr int PropertyToId(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
      h ^= static_cast<std::uint8_t>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h & 0x7fffffffu);
  }

  bool HasProperty(std::string_view name) const { return HasProperty(PropertyToId(name)); }
  bool HasProperty(int id) const;
  // A property the material does not have reads as transparent black.
  Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
  Color GetColor(int id) const;
  // Adds the property when the material does not have it yet.
  void SetColor(std::string_view name, const Color& color);
  // Ignored, with a log line, when the material has no property of that id (its name is
  // unknown).
  void SetColor(int id, const Color& color);

  // Drawn after the opaque surfaces, blended, far to near.
  bool Transparent() const;

 private:
  struct Property {
    int id;
    std::string name;
    Color value;
  };
  Property* Find(int id);
  const Property* Find(int id) const;
  void AddDefaults();

  Shader shader_;
  std::string name_;
  std::vector<Property> properties_;
};

}  // namespace engine
