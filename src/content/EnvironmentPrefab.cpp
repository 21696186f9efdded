/*
 * Turns the JSON description of an environment into a template for its ground, its look and the
 * rows of decorations along both sides of the track. Build does all the reading and warning once,
 * up front; the template's lambda holds copies of the results, so making an environment needs no
 * JSON. ReadRow turns one list entry into a Row, and AddDecoration builds a single object from it
 * out of shared meshes. Most parts get their colours from the description first and are then
 * tagged so that the active skin can recolour them.
 */
#include "content/EnvironmentPrefab.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/EnvironmentLook.h"
#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "content/SkinnedLook.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "skins/SceneSkinTags.h"

namespace content {

using Tags = Hypercasual::Core::SceneSkinTags;

namespace {

enum class Kind { Tree, Rock, Stand, Light };

// Matches exactly, including case; anything else gives nullopt, and ReadRow then drops the entry.
std::optional<Kind> KindOf(const std::string& name) {
  if (name == "tree") return Kind::Tree;
  if (name == "rock") return Kind::Rock;
  if (name == "stand") return Kind::Stand;
  if (name == "light") return Kind::Light;
  return std::nullopt;
}

// One checked entry of "decorations". `spacing` is the distance along the track between neighbours
// on one side, `offset` the distance sideways from the centre line, and `start` the z of the first
// one on the left.
struct Row {
  Kind kind = Kind::Tree;
  engine::Color color;
  engine::Color secondColor;
  float spacing = 12.0f;
  float offset = 10.0f;
  float start = -10.0f;
  float scale = 1.0f;
};

engine::Color DefaultColor(Kind kind) {
  switch (kind) {
    case Kind::Tree:
      return {0.25f, 0.7f, 0.3f};
    case Kind::Rock:
      return {0.55f, 0.55f, 0.6f};
    case Kind::Stand:
      return {0.25f, 0.45f, 0.85f};
    case Kind::Light:
      return {0.3f, 0.3f, 0.35f};
  }
  return engine::Color::White();
}

// The colour of a decoration's smaller part. A rock has only one part, so it leaves the switch and
// gets its main colour.
engine::Color DefaultSecondColor(Kind kind) {
  switch (kind) {
    case Kind::Tree:
      return {0.5f, 0.32f, 0.18f};  // trunk
    case Kind::Stand:
      return {0.9f, 0.9f, 0.92f};  // steps' edges
    case Kind::Light:
      return {1.0f, 0.95f, 0.7f};  // lamp
    case Kind::Rock:
      break;
  }
  return DefaultColor(kind);
}

// Logs and returns nullopt for an entry it cannot use, so one bad entry does not cost the rest.
// `number` counts from 1, as a reader of the file would.
std::optional<Row> ReadRow(const nlohmann::json& entry, std::size_t number,
                           const std::string& where) {
  if (!entry.is_object()) {
    engine::LogWarning("environment {}: decoration {} is not an object; left out", where, number);
    return std::nullopt;
  }
  const PrefabData data(fmt::format("{} decoration {}", where, number), entry);
  const std::string name = data.String("kind", "");
  const auto kind = KindOf(name);
  if (!kind) {
    engine::LogWarning("environment {}: decoration {} has an unknown kind \"{}\"; left out", where,
                       number, name);
    return std::nullopt;
  }
  Row row;
  row.kind = *kind;
  row.color = data.Color("color", DefaultColor(*kind));
  row.secondColor = data.Color("secondColor", DefaultSecondColor(*kind));
  // The lower bound matters beyond looks: Build divides by the spacing to find how many
  // decorations fit.
  row.spacing = data.Float("spacing", 12.0f, 2.0f, 200.0f);
  row.offset = data.Float("offset", 10.0f, 4.0f, 200.0f);
  row.start = data.Float("start", -10.0f, -100.0f, 1000.0f);
  row.scale = data.Float("scale", 1.0f, 0.1f, 10.0f);
  return row;
}

// Meshes shared by every copy of a decoration, made once per environment.
struct Meshes {
  std::shared_ptr<engine::Mesh> trunk = engine::Primitives::Cylinder(0.22f, 1.6f, 5);
  std::shared_ptr<engine::Mesh> crown = engine::Primitives::Sphere(1.1f, 6, 4);
  std::shared_ptr<engine::Mesh> rock = engine::Primitives::Sphere(0.9f, 6, 4);
  std::shared_ptr<engine::Mesh> step = engine::Primitives::Box({1.2f, 0.6f, 8.0f});
  std::shared_ptr<engine::Mesh> edge = engine::Primitives::Box({1.25f, 0.08f, 8.05f});
  std::shared_ptr<engine::Mesh> pole = engine::Primitives::Cylinder(0.1f, 6.0f, 5);
  std::shared_ptr<engine::Mesh> lamp = engine::Primitives::Box({0.9f, 0.35f, 0.6f});
};

// Around the course the look follows the active skin step by step as it blends.
engine::SceneObject& Skinned(engine::SceneObject& mesh, const Hypercasual::Core::SkinTag& tag) {
  SkinnedLook::Renderer(mesh, tag, SkinnedLook::ChangeType::Lerp);
  return mesh;
}

// One decoration; `side` is -1 on the left of the track and +1 on its right, and the decoration
// faces the track.
void AddDecoration(engine::SceneObject& parent, const Meshes& meshes, const Row& row, float side,
                   float z, int index) {
  engine::SceneObject& object = parent.GetScene().CreateObject("Decoration", &parent);
  // Position and scale go on the parent object, so `scale` resizes the parts and the gaps between
  // them but leaves the distance from the track alone. The parts below are placed in the object's
  // own space, with y = 0 at the ground.
  object.GetTransform().SetLocalPosition({side * row.offset, 0.0f, z});
  object.GetTransform().SetLocalScale(glm::vec3(row.scale));
  switch (row.kind) {
    case Kind::Tree:
      // The trunk is 1.6 high, so a centre at 0.8 stands it on the ground.
      Skinned(
          LowPolyLook::AddMesh(object, "Trunk", meshes.trunk, row.secondColor, {0.0f, 0.8f, 0.0f}),
          Tags::Trunk());
      Skinned(LowPolyLook::AddMesh(object, "Crown", meshes.crown, row.color, {0.0f, 2.2f, 0.0f}),
              Tags::Foliage());
      break;
    case Kind::Rock: {
      // Each rock a little different, without a random draw.
      auto& rock =
          Skinned(LowPolyLook::AddMesh(object, "Rock", meshes.rock, row.color, {0.0f, 0.3f, 0.0f}),
                  Tags::Rock());
      // The size cycles through 0.8, 0.95 and 1.1 while the turn grows by 37 degrees per index:
      // rock 4 gets 0.95 and 148 degrees. The result depends on the index alone, so a rebuilt
      // environment looks the same.
      const float k = 0.8f + 0.15f * static_cast<float>(index % 3);
      rock.GetTransform().SetLocalScale({1.2f * k, 0.85f * k, 1.0f * k});
      rock.GetTransform().SetLocalEulerAngles({0.0f, 37.0f * static_cast<float>(index), 0.0f});
      break;
    }
    case Kind::Stand:
      // Three steps rising away from the track.
      for (int s = 0; s < 3; ++s) {
        // Each step is a full block from the ground up, not a slab on the one before. For s = 2
        // the height is 1.8, the centre 0.9 and the shift 2.4 outwards, and the box of 0.6 is
        // stretched three times to match. Changing the box's height means changing the 0.6 here.
        const float height = 0.6f * static_cast<float>(s + 1);
        const float x = side * 1.2f * static_cast<float>(s);
        auto& step = Skinned(
            LowPolyLook::AddMesh(object, "Step", meshes.step, row.color, {x, height * 0.5f, 0.0f}),
            Tags::Stand());
        step.GetTransform().SetLocalScale({1.0f, static_cast<float>(s + 1), 1.0f});
        // Raised by half its own thickness of 0.08, so it rests on top of the step instead of
        // sinking into it.
        Skinned(LowPolyLook::AddMesh(object, "Edge", meshes.edge, row.secondColor,
                                     {x, height + 0.04f, 0.0f}),
                Tags::StandEdge());
      }
      break;
    case Kind::Light: {
      Skinned(LowPolyLook::AddMesh(object, "Pole", meshes.pole, row.color, {0.0f, 3.0f, 0.0f}),
              Tags::LampPost());
      // The minus sign moves the lamp from the pole towards the track on either side.
      auto& lamp = LowPolyLook::AddMesh(object, "Lamp", meshes.lamp, row.secondColor,
                                        {-side * 0.35f, 6.1f, 0.0f});
      // It glows in the dark: lit from within, whatever the light.
      if (auto* renderer = lamp.GetComponent<engine::MeshRenderer>())
        renderer->GetMaterial().SetColor(engine::Material::kEmissionColor, row.secondColor);
      // Skinned passes a single tag; the lamp hands over its tag twice, so it calls SkinnedLook
      // directly.
      SkinnedLook::Renderer(lamp, Tags::Lamp(), SkinnedLook::ChangeType::Lerp, Tags::Lamp());
      break;
    }
  }
}

}  // namespace

engine::Template EnvironmentPrefab::Build(const nlohmann::json& description,
                                          std::string_view source) {
  const PrefabData data(source.empty() ? std::string("Environment") : std::string(source),
                        description);
  const std::string name = data.String("name", "Environment");
  // Log lines name the file when there is one and otherwise the environment in quotes.
  const std::string where = source.empty() ? fmt::format("\"{}\"", name) : std::string(source);
  // Sky, ambient and floor stay empty when their key is absent, which tells EnvironmentLook to
  // leave the scene's colour alone. The fallback colours here are reached only when the key is
  // present.
  std::optional<engine::Color> sky;
  if (data.Has("sky")) sky = data.Color("sky", {0.55f, 0.78f, 0.95f});
  std::optional<engine::Color> ambient;
  if (data.Has("ambient")) ambient = data.Color("ambient", engine::RenderSettings{}.ambientColor);
  const engine::Color ground = data.Color("ground", {0.48f, 0.77f, 0.47f});
  const float length = data.Float("length", 260.0f, 20.0f, 2000.0f);
  std::optional<engine::Color> floor;
  if (data.Has("floor")) floor = data.Color("floor", {0.55f, 0.85f, 0.45f});

  std::optional<EnvironmentLook::Fog> fog;
  const nlohmann::json fogSection = data.Section("fog");
  // An empty "fog" section counts as no fog.
  if (!fogSection.empty()) {
    const PrefabData fogData(fmt::format("{} fog", where), fogSection);
    EnvironmentLook::Fog f;
    if (fogData.Has("color"))
      f.color = fogData.Color("color", sky.value_or(engine::Color::White()));
    f.start = fogData.Float("start", 40.0f, 0.0f, 5000.0f);
    f.end = fogData.Float("end", 180.0f, 1.0f, 5000.0f);
    // Also catches a start set past the default end: with "start" 200 and no "end", 200 to 180
    // becomes 200 to 300.
    if (f.end <= f.start) {
      engine::LogWarning("environment {}: fog ends before it starts; it ends 100 further", where);
      f.end = f.start + 100.0f;
    }
    fog = f;
  }

  std::vector<Row> rows;
  if (description.is_object() && description.contains("decorations")) {
    const nlohmann::json& list = description.at("decorations");
    if (!list.is_array()) {
      engine::LogWarning("environment {}: decorations are not a list; none", where);
    } else {
      // The limit counts rows that were accepted, so entries left out do not use it up.
      for (std::size_t i = 0; i < list.size() && rows.size() < kMaxDecorationRows; ++i) {
        if (auto row = ReadRow(list[i], i + 1, where)) rows.push_back(*row);
      }
    }
  }

  return engine::Template(name, [=](engine::SceneObject& root) {
    auto& look = root.AddComponent<EnvironmentLook>();
    look.SetSky(sky);
    look.SetAmbient(ambient);
    look.SetFog(fog);
    look.SetFloorColor(floor);
    // Just under the level's floor, and far wider, so the course never ends at the horizon.
    Skinned(LowPolyLook::AddMesh(root, "Ground", engine::Primitives::Plane(400.0f, length + 200.0f),
                                 ground, {0.0f, -0.02f, length * 0.5f}),
            Tags::Ground());
    const Meshes meshes;
    for (const Row& row : rows) {
      // With length 260, start -10 and spacing 12, 270 / 12 = 22.5 gives 22 + 1 = 23 a side, the
      // last on the left at z = 254. Rounding down with floor rather than by the cast matters when
      // a row starts past the end: for start 265 it gives -1 + 1 = 0, where the cast alone would
      // still place one.
      const int perSide = std::min(
          kMaxPerSide, static_cast<int>(std::floor((length - row.start) / row.spacing)) + 1);
      for (int i = 0; i < perSide; ++i) {
        const float z = row.start + row.spacing * static_cast<float>(i);
        AddDecoration(root, meshes, row, -1.0f, z, i);
        // The right side is half a step on, so the two sides do not mirror each other.
        AddDecoration(root, meshes, row, 1.0f, z + row.spacing * 0.5f, i + 1);
      }
    }
    // Left switched off, because EnvironmentLibrary::AddTo makes all the environments at once and
    // the switcher decides which one shows.
    root.SetActive(false);
  });
}

}  // namespace content
