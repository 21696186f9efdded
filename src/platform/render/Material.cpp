/*
 * Manages a material's shader and its list of named colours. Names are hashed to ids, and reads
 * and writes go through a search by id. The constructor and SetShader both call AddDefaults, so
 * the colours listed there for the current shader exist from the start.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace engine {

Material::Material(Shader shader, std::string name) : shader_(shader), name_(std::move(name)) {
  AddDefaults();
}

std::shared_ptr<Material> Material::Create(Shader shader, const Color& baseColor,
                                           std::string name) {
  // The constructor has already added a white base colour, so SetColor overwrites that entry and
  // adds none.
  auto material = std::make_shared<Material>(shader, std::move(name));
  material->SetColor(kBaseColor, baseColor);
  return material;
}

// The shader must be set first, as AddDefaults looks at it. Going from Lit to SpriteGradient keeps
// the emission colour, so switching back finds its old value.
void Material::SetShader(Shader shader) {
  shader_ = shader;
  AddDefaults();
}

std::string_view Material::ShaderName() const {
  return ShaderName(shader_);
}

std::string_view Material::ShaderName(Shader shader) {
  switch (shader) {
    case Shader::Lit:
      return "Lit";
    case Shader::Unlit:
      return "Unlit";
    case Shader::Sprite:
      return "Sprite";
    case Shader::SpriteGradient:
      return "Sprite Gradient";
    case Shader::Particle:
      return "Particle";
  }
  // Reached only by a value outside the enumerators.
  return "Lit";
}

void Material::AddDefaults() {
  const auto add = [&](std::string_view name, const Color& value) {
    // Adds only what is missing, so colours already set survive a change of shader.
    if (!HasProperty(name)) properties_.push_back({PropertyToId(name), std::string(name), value});
  };
  add(kBaseColor, Color::White());
  if (shader_ == Shader::Lit) add(kEmissionColor, Color::Black());
  if (shader_ == Shader::SpriteGradient) {
    add(kTopColor, Color::White());
    add(kBottomColor, Color::White());
  }
}

// The pointer refers into the vector, so adding a property may invalidate it; use it at once. Null
// when there is no such id.
Material::Property* Material::Find(int id) {
  auto it = std::find_if(properties_.begin(), properties_.end(),
                         [&](const Property& p) { return p.id == id; });
  return it == properties_.end() ? nullptr : &*it;
}

const Material::Property* Material::Find(int id) const {
  // Casting const away is allowed here because the other overload changes nothing, and the result
  // is const again.
  return const_cast<Material*>(this)->Find(id);
}

bool Material::HasProperty(int id) const {
  return Find(id) != nullptr;
}

Color Material::GetColor(int id) const {
  const Property* p = Find(id);
  return p ? p->value : Color::Clear();
}

void Material::SetColor(std::string_view name, const Color& color) {
  const int id = PropertyToId(name);
  if (Property* p = Find(id)) {
    p->value = color;
    return;
  }
  properties_.push_back({id, std::string(name), color});
}

// Unlike the overload by name, this cannot add an entry: the name is stored with each property and
// cannot be recovered from its hash.
void Material::SetColor(int id, const Color& color) {
  if (Property* p = Find(id)) {
    p->value = color;
    return;
  }
  LogWarning("material '{}' has no colour property with id {}", name_, id);
}

bool Material::Transparent() const {
  // The margin below 1 absorbs float rounding, yet an 8-bit alpha of 254 (about 0.996) still
  // counts as see-through. The other shaders blend whatever their alpha.
  if (shader_ == Shader::Lit || shader_ == Shader::Unlit) return GetColor(kBaseColor).a < 0.999f;
  return true;
}

}  // namespace engine
