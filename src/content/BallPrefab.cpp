/*
 * Turns a JSON section into templates that make balls or bare ball models. Fields are read once,
 * with defaults and ranges, when Build or BuildModel is called; the template keeps copies of the
 * values and creates the scene objects later. Build gives the root its physics, Ball component,
 * halo and trajectory child, with effects, skin and trail where the section asks for them, and
 * hands the model to Ball as a template of its own. UserBall and BotBall prepare a section before
 * Build reads it, and BuildPerfectBalls lays each entry over the user's section and runs Build on
 * the result.
 */
#include "content/BallPrefab.h"

#include <memory>
#include <vector>

#include "content/BallHalo.h"
#include "content/BallPattern.h"
#include "content/Lazy.h"
#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "content/SelfGlow.h"
#include "gameplay/Ball.h"
#include "gameplay/BallEffects.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Trajectory.h"
#include "monetisation/BallSkinSetter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"

namespace content {

namespace {

constexpr engine::Color kOrange{1.0f, 0.48f, 0.1f};
constexpr engine::Color kSeamBlack{0.12f, 0.1f, 0.1f};
constexpr float kSelfGlow = 0.35f;

// One colour band or seam of the model.
struct Ring {
  std::shared_ptr<engine::Mesh> mesh;
  glm::vec3 position;
  glm::vec3 eulerAngles;
};

// The sphere's triangles on one side of the x = 0 plane.
std::shared_ptr<engine::Mesh> Half(const engine::Mesh& sphere, bool positive) {
  // The whole mesh is copied, so the vertex numbering stays the same and the kept triangles need
  // no renumbering; just the triangle list is replaced below.
  auto half = std::make_shared<engine::Mesh>(sphere);
  const auto& vertices = sphere.Vertices();
  const auto& all = sphere.Triangles();
  std::vector<std::uint32_t> kept;
  for (std::size_t i = 0; i + 2 < all.size(); i += 3) {
    // The sum has the same sign as the x of the triangle's centre, so dividing by three is not
    // needed. A triangle lying across the plane goes whole to one side, and a sum of exactly 0
    // counts as positive, so the calls with true and false split the sphere with no triangle lost
    // or doubled.
    const float x = vertices[all[i]].x + vertices[all[i + 1]].x + vertices[all[i + 2]].x;
    if ((x >= 0.0f) == positive) kept.insert(kept.end(), {all[i], all[i + 1], all[i + 2]});
  }
  half->SetTriangles(std::move(kept));
  return half;
}

// Plain and TwoTone lay nothing over the sphere and get an empty list.
std::vector<Ring> Rings(BallPattern pattern, float radius) {
  using engine::Primitives::Torus;
  if (pattern == BallPattern::Stripes) {
    // A wide band round the middle and a thin one on each side; they stand just proud of the
    // surface so the low-poly sphere does not poke through.
    const float side = 0.6f * radius;
    // At a height of 0.6 of the radius the sphere's cross-section is sqrt(1 - 0.36) = 0.8 of the
    // radius, and the factor 1.02 lifts the band off it. For a radius of 0.12 the side bands sit
    // at heights of 0.072 and -0.072 with a ring radius of about 0.098.
    const float sideRadius = 0.8f * radius * 1.02f;
    return {{Torus(radius * 0.98f, radius * 0.16f, 16, 4), {}, {}},
            {Torus(sideRadius, radius * 0.07f, 14, 3), {0.0f, side, 0.0f}, {}},
            {Torus(sideRadius, radius * 0.07f, 14, 3), {0.0f, -side, 0.0f}, {}}};
  }
  if (pattern == BallPattern::Seams) {
    // One mesh serves all three seams; the quarter turns about x and z put them in three planes at
    // right angles to each other.
    auto seam = Torus(radius * 1.0f, radius * 0.07f, 16, 3);
    return {{seam, {}, {}}, {seam, {}, {90.0f, 0.0f, 0.0f}}, {seam, {}, {0.0f, 0.0f, 90.0f}}};
  }
  return {};
}

// The ball's colours glow a little of themselves, so that it stays bright in the shade of a board
// and against a dark sky; the seams do not, and stay dark.
void Glowing(engine::SceneObject& part, const engine::Color& color) {
  SetSelfGlow(part, color, kSelfGlow);
}

// The meshes of one ball's model: the sphere (or its first half) and what is drawn over it.
struct ModelMeshes {
  std::shared_ptr<engine::Mesh> sphere;
  // Null unless the pattern is TwoTone, and then drawn in the second colour.
  std::shared_ptr<engine::Mesh> otherHalf;
  std::vector<Ring> rings;
};

engine::Template Model(std::string name, float radius, BallPattern pattern,
                       const engine::Color& color, const engine::Color& second) {
  // Made for the first ball built: most of the balls read at the start are never thrown.
  const Lazy<ModelMeshes> meshes([=] {
    ModelMeshes made{engine::Primitives::Sphere(radius, 12, 8), nullptr, Rings(pattern, radius)};
    if (pattern == BallPattern::TwoTone) {
      // The order matters: both halves are cut from the full sphere, so this one must be taken
      // before the next line replaces it. The second colour gets the side with x >= 0, just as the
      // shop picture puts it at u >= 0.
      made.otherHalf = Half(*made.sphere, true);
      made.sphere = Half(*made.sphere, false);
    }
    return made;
  });
  // Captured by value, because the template builds models after this call has returned and its
  // reference parameters may be gone.
  return engine::Template(std::move(name), [=](engine::SceneObject& root) {
    const ModelMeshes& model = meshes.Get();
    Glowing(LowPolyLook::AddMesh(root, "Sphere", model.sphere, color), color);
    if (model.otherHalf) {
      Glowing(LowPolyLook::AddMesh(root, "Other Half", model.otherHalf, second), second);
    }
    for (const Ring& ring : model.rings) {
      LowPolyLook::AddMesh(root, "Ring", ring.mesh, second, ring.position)
          .GetTransform()
          .SetLocalEulerAngles(ring.eulerAngles);
    }
  });
}

BallPattern PatternOf(const PrefabData& data) {
  const std::string name = data.String("pattern", "plain");
  if (const auto pattern = ParseBallPattern(name)) return *pattern;
  engine::LogWarning("{}: pattern \"{}\" is unknown; the ball is plain", data.Prefab(), name);
  return BallPattern::Plain;
}

BallPrefab::Look LookOf(const PrefabData& data) {
  BallPrefab::Look look;
  look.pattern = PatternOf(data);
  look.color = data.Color("color", kOrange);
  // The default depends on the pattern, so the pattern must be read first: near-black for seams,
  // white for the others.
  look.secondColor = data.Color(
      "secondColor", look.pattern == BallPattern::Seams ? kSeamBlack : engine::Color::White());
  return look;
}

engine::Template ModelOf(const PrefabData& data, std::string name) {
  const BallPrefab::Look look = LookOf(data);
  // The default and range are the same as those Build uses for the collider, so the sphere seen
  // and the sphere hit have one size.
  return Model(std::move(name), data.Float("radius", BallPrefab::kDefaultRadius, 0.05f, 1.0f),
               look.pattern, look.color, look.secondColor);
}

constexpr std::string_view kPerfectBallsKey = "perfectBalls";

// Flame colours: a look no ball of the shop has.
nlohmann::json DefaultPerfectBalls() {
  // These entries hold just what differs from the user's ball; radius, mass and the rest come from
  // the section they are laid over.
  return nlohmann::json::array({
      {{"name", "Fire Ball"},
       {"pattern", "twoTone"},
       {"color", {1.0, 0.45, 0.05}},
       {"secondColor", {1.0, 0.85, 0.15}},
       {"trail", {{"color", {1.0, 0.5, 0.1, 0.9}}}}},
      {{"name", "Blue Fire Ball"},
       {"pattern", "stripes"},
       {"color", {0.15, 0.55, 1.0}},
       {"secondColor", {0.85, 0.95, 1.0}},
       {"trail", {{"color", {0.3, 0.75, 1.0, 0.9}}, {"time", 0.6}, {"width", 0.26}}}},
  });
}

// A key already present wins, even when its value is false. Data that is not an object is replaced
// by an empty one, since indexing an array or a number by key would throw.
nlohmann::json WithDefault(const nlohmann::json& data, const char* key, bool value) {
  nlohmann::json out = data.is_object() ? data : nlohmann::json::object();
  if (!out.contains(key)) out[key] = value;
  return out;
}

}  // namespace

BallPrefab::Look BallPrefab::ReadLook(const nlohmann::json& description) {
  return LookOf(PrefabData("Ball Model", description));
}

engine::Template BallPrefab::BuildModel(const nlohmann::json& description) {
  const PrefabData data("Ball Model", description);
  return ModelOf(data, data.String("name", "Ball Model"));
}

nlohmann::json BallPrefab::UserBall(const nlohmann::json& data) {
  return WithDefault(WithDefault(data, "effects", true), "skin", true);
}

nlohmann::json BallPrefab::BotBall(const nlohmann::json& data) {
  nlohmann::json out = data.is_object() ? data : nlohmann::json::object();
  // Overwritten rather than defaulted, so a section that turns these on for the user's ball cannot
  // turn them on for a bot's.
  out["effects"] = false;
  out["skin"] = false;
  return out;
}

std::vector<engine::Template> BallPrefab::BuildPerfectBalls(const nlohmann::json& description) {
  nlohmann::json base = UserBall(description);
  // UserBall returns an object even for bad input, so erasing by key is valid here, and an absent
  // key changes nothing.
  base.erase(std::string(kPerfectBallsKey));
  nlohmann::json entries = DefaultPerfectBalls();
  if (description.is_object() && description.contains(kPerfectBallsKey)) {
    const nlohmann::json& listed = description.at(std::string(kPerfectBallsKey));
    // A list of the wrong type, empty or too long is dropped as a whole, not cut short.
    if (listed.is_array() && !listed.empty() && listed.size() <= PrefabData::kMaxListLength) {
      entries = listed;
    } else {
      engine::LogWarning("Ball: {} is not a list of 1 to {} balls; the default ones are used",
                         kPerfectBallsKey, PrefabData::kMaxListLength);
    }
  }
  std::vector<engine::Template> balls;
  for (const nlohmann::json& entry : entries) {
    nlohmann::json ball = base;
    if (entry.is_object()) {
      // Fields are replaced one level deep, not merged. If the base has a trail with time 1 and
      // the entry a trail with a colour alone, the entry's trail takes over and time falls back to
      // its default of 0.4.
      for (const auto& [key, value] : entry.items())
        ball[key] = value;
    } else {
      engine::LogWarning("Ball: an entry of {} is not an object; it is the plain user ball",
                         kPerfectBallsKey);
    }
    // Set after the entry's own fields, so that no entry can turn the skin back on.
    ball["skin"] = false;
    balls.push_back(Build(ball));
  }
  return balls;
}

engine::Template BallPrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Ball", description);
  const float radius = data.Float("radius", kDefaultRadius, 0.05f, 1.0f);
  const float mass = data.Float("mass", 0.6f, 0.01f, 100.0f);
  const float bounciness = data.Float("bounciness", 0.6f, 0.0f, 1.0f);
  const float friction = data.Float("friction", 0.4f, 0.0f, 1.0f);
  const float destroyDelay =
      data.Float("destroyDelay", Ball::kDefaultDestroyDelay, Ball::kMissDelay, 600.0f);
  const bool effects = data.Bool("effects", false);
  const bool skin = data.Bool("skin", false);
  const engine::Template model = ModelOf(data, "Ball Model");

  const PrefabData line("Ball Trajectory", data.Section("trajectory"));
  const int vertexCount = line.Int("vertexCount", Trajectory::kDefaultVertexCount, 0, 500);
  const float step = line.Float("step", 1.0f, 0.0f, 10.0f);
  const int missCount = line.Int("missCount", Trajectory::kDefaultMissCount, 0, 1000);
  const float width = line.Float("width", 0.06f, 0.001f, 1.0f);
  const engine::Color lineColor = line.Color("color", engine::Color(1.0f, 1.0f, 1.0f, 0.8f));

  // The trail's values are read below either way; without this field they go unused and no
  // renderer is added.
  const bool trail = data.Has("trail");
  const PrefabData ribbon("Ball Trail", data.Section("trail"));
  const float trailTime = ribbon.Float("time", 0.4f, 0.01f, 10.0f);
  // The default is the ball's diameter, 0.24 for a radius of 0.12.
  const float trailWidth = ribbon.Float("width", 2.0f * radius, 0.001f, 5.0f);
  const engine::Color trailColor = ribbon.Color("color", engine::Color(1.0f, 0.6f, 0.2f, 0.9f));

  // The lambda holds the values read above, so building a ball later needs neither the section nor
  // its readers.
  return engine::Template(data.String("name", "Ball"), [=](engine::SceneObject& root) {
    root.SetLayer(GameLayers::Ball);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetIsKinematic(true);
    auto& collider = root.AddComponent<engine::SphereCollider>();
    collider.SetRadius(radius);
    collider.SetBounciness(bounciness);
    collider.SetFriction(friction);
    auto& ball = root.AddComponent<Ball>();
    ball.SetBallModelTemplate(model);
    ball.SetDestroyDelay(destroyDelay);
    if (effects) {
      auto& feedback = root.AddComponent<BallEffects>();
      // With no audio system in the scene the effects are still added, but get no clips. A bounce
      // clip that is not found is kept out of the list.
      if (auto* audio = engine::AudioSystem::Of(root.GetScene())) {
        feedback.SetThrowAudioClip(audio->Library().Find("Throw"));
        if (auto bounce = audio->Library().Find("Bounce")) feedback.SetBounceAudioClips({bounce});
      }
    }
    if (skin) root.AddComponent<BallSkinSetter>();
    // Added whatever the effects and skin flags say, so bots' balls glow in flight too.
    BallHalo::AddTo(root, ball, radius, BallHalo::kColor);
    if (trail) {
      auto& ribbonRenderer = root.AddComponent<engine::TrailRenderer>();
      ribbonRenderer.SetTime(trailTime);
      ribbonRenderer.SetWidth(trailWidth, 0.0f);
      // The same colour at zero alpha, so the ribbon fades out without changing hue.
      engine::Color faded = trailColor;
      faded.a = 0.0f;
      ribbonRenderer.SetColorGradient(engine::Gradient::Between(trailColor, faded));
    }

    engine::SceneObject& preview = root.GetScene().CreateObject("Trajectory", &root);
    auto& renderer = preview.AddComponent<engine::LineRenderer>();
    renderer.SetWidth(width);
    renderer.SetColor(lineColor);
    auto& trajectory = preview.AddComponent<Trajectory>();
    trajectory.SetVertexCount(vertexCount);
    trajectory.SetStep(step);
    trajectory.SetMissCount(missCount);
  });
}

}  // namespace content
