#include "content/HoopNet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "content/PrefabData.h"
#include "gameplay/GameLayers.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Cloth.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "race/HoopRandomMaterialSetter.h"
#include "race/TriggerInteractionCloth.h"

namespace content {
namespace {

constexpr std::size_t kMaxNetColors = 16;
constexpr const char* kNetColors = "netColors";
constexpr float kNetGlow = 0.45f;

std::vector<engine::Color> NetColors(const nlohmann::json& description) {
  // Light cords, white or just tinted, that read against every skin's ground and sky.
  const std::vector<engine::Color> fallback{
      {1.0f, 1.0f, 1.0f}, {1.0f, 0.95f, 0.75f}, {0.8f, 0.92f, 1.0f}};
  const auto found = description.is_object() ? description.find(kNetColors) : description.end();
  if (!description.is_object() || found == description.end()) return fallback;
  if (!found->is_array() || found->empty() || found->size() > kMaxNetColors) {
    engine::LogWarning(
        "prefab 'Hoop': field '{}' is not a list of 1 to {} colours; the nets keep "
        "their default colours",
        kNetColors, kMaxNetColors);
    return fallback;
  }
  std::vector<engine::Color> colors;
  for (const nlohmann::json& entry : *found) {
    // Each entry read as a colour field of its own: a bad one is logged and reads as white.
    colors.push_back(
        PrefabData("Hoop", nlohmann::json{{kNetColors, entry}}).Color(kNetColors, fallback[0]));
  }
  return colors;
}

struct NetMesh {
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<std::uint32_t> pinned;
};

// Rings from the top (y = 0) down, each `columns` around; the outer side, then the inner side on
// the same places, wound the other way. Both sides' top rings are pinned.
NetMesh BuildNetMesh(float top, float bottom, float depth, int columns, int rows) {
  std::vector<glm::vec3> vertices;
  for (int r = 0; r <= rows; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rows);
    const float radius = top + (bottom - top) * t;
    // Every other ring turns half a mesh, so the links cross as a net's cords do.
    const float shift = (r % 2 == 0) ? 0.0f : 0.5f;
    for (int c = 0; c < columns; ++c) {
      const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(c) + shift) /
                          static_cast<float>(columns);
      vertices.emplace_back(radius * std::cos(angle), -depth * t, radius * std::sin(angle));
    }
  }
  const auto perSide = static_cast<std::uint32_t>(vertices.size());
  const std::vector<glm::vec3> outer = vertices;
  vertices.insert(vertices.end(), outer.begin(), outer.end());

  std::vector<std::uint32_t> triangles;
  const auto at = [columns](int r, int c) {
    return static_cast<std::uint32_t>(r * columns + (c % columns));
  };
  const auto face = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, bool inner) {
    const glm::vec3 normal = glm::cross(outer[b] - outer[a], outer[c] - outer[a]);
    const glm::vec3 middle = (outer[a] + outer[b] + outer[c]) / 3.0f;
    const bool facesOut = glm::dot(normal, glm::vec3(middle.x, 0.0f, middle.z)) > 0.0f;
    if (facesOut == inner) std::swap(b, c);
    const std::uint32_t side = inner ? perSide : 0u;
    triangles.insert(triangles.end(), {a + side, b + side, c + side});
  };
  for (const bool inner : {false, true}) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        // Even rings lead the odd ones below them by half a mesh, and trail those above. Only the
        // half of each mesh hanging from its ring is drawn: the other half is the hole between
        // the cords, and the cloth still links every ring to the next.
        if (r % 2 == 0) {
          face(at(r, c), at(r, c + 1), at(r + 1, c), inner);
        } else {
          face(at(r, c), at(r, c + 1), at(r + 1, c + 1), inner);
        }
      }
    }
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  NetMesh net{std::move(mesh), {}};
  for (int c = 0; c < columns; ++c) {
    net.pinned.push_back(at(0, c));
    net.pinned.push_back(at(0, c) + perSide);
  }
  return net;
}

}  // namespace

HoopNet HoopNet::Read(const nlohmann::json& description, float rimRadius) {
  const PrefabData data("Hoop", description);
  HoopNet net;
  net.topRadius = rimRadius;
  net.depth = rimRadius * data.Float("netDepth", 0.9f, 0.2f, 3.0f);
  // Narrow enough at the bottom that a ball dropping through the middle still brushes it.
  const float bottom = rimRadius * data.Float("netBottomRadius", 0.3f, 0.1f, 1.0f);
  const int columns = data.Int("netColumns", 16, 4, 32);
  const int rows = data.Int("netRows", 6, 1, 12);
  const float depth = net.depth;
  net.shape = Lazy<Shape>([=] {
    NetMesh built = BuildNetMesh(rimRadius, bottom, depth, columns, rows);
    return Shape{std::move(built.mesh), std::move(built.pinned)};
  });
  for (const engine::Color& color : NetColors(description)) {
    auto material = engine::Material::Create(engine::Shader::Lit, color, "Net");
    // Lit from inside as much as out: a net's inner side faces away from the light and would
    // read dark.
    material->SetColor(engine::Material::kEmissionColor, color * kNetGlow);
    net.materials.push_back(std::move(material));
  }
  return net;
}

void HoopNet::AddTo(engine::SceneObject& rim) const {
  engine::SceneObject& object = rim.GetScene().CreateObject("Net", &rim);
  object.SetLayer(GameLayers::Hoop);
  const Shape& net = shape.Get();
  auto mesh = std::make_shared<engine::Mesh>(*net.prototype);
  object.AddComponent<engine::MeshRenderer>(mesh, materials.front()).SetCastShadows(false);
  object.AddComponent<engine::Cloth>().SetMesh(mesh, net.pinned);
  auto& volume = object.AddComponent<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  volume.SetSize({topRadius * 2.0f, depth, topRadius * 2.0f});
  volume.SetCenter({0.0f, -depth * 0.5f, 0.0f});
  object.AddComponent<TriggerInteractionCloth>();
  object.AddComponent<HoopRandomMaterialSetter>().materials = materials;
}

}  // namespace content
