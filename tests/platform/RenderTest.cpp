/*
 * Tests the rendering side of the scene without a GPU: a null renderer answers screen, visibility
 * and camera queries, while materials, gradients, images, meshes, ribbons, lines and trails are
 * checked through the data they hold or generate. The scene tests build objects through the
 * fixture and then ask the renderer or the component about them. The others work on plain values
 * and need no scene. Inputs that are refused are checked twice, by the state left unchanged and by
 * the captured log.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ColoredGeometry.h"
#include "platform/render/Gradient.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Random.h"
#include "platform/scene/Transform.h"
#include "support/SceneFixture.h"

namespace {

using engine::Bounds;
using engine::Camera;
using engine::Color;
using engine::Gradient;
using engine::GradientMode;
using engine::Material;
using engine::MeshRenderer;
using engine::NullRenderer;
using engine::ScreenMetrics;
using engine::Shader;
using testing_support::SceneFixture;

void ExpectColorNear(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// A headless scene with a null renderer and a camera at the origin looking along +z.
class RenderFixture : public SceneFixture {
 protected:
  RenderFixture() {
    renderer_ = &GetScene().AddSystem<NullRenderer>(GetScene());
    camera_ = &Create("camera").AddComponent<Camera>();
  }
  NullRenderer& Renderer() { return *renderer_; }
  Camera& Cam() { return *camera_; }
  // Leaves the material unset, so a test that cares about materials has to assign one or rely on
  // the shader's default.
  MeshRenderer& Cube(const glm::vec3& at, const std::string& name = "cube") {
    auto& o = Create(name);
    o.GetTransform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(engine::Primitives::Box());
  }

 private:
  // Neither pointer is owned: both objects were created through the scene, which handed back
  // references.
  NullRenderer* renderer_;
  Camera* camera_;
};

// ---- camera and world-to-screen ----

using CameraTest = RenderFixture;

TEST_F(CameraTest, WorldToScreenFollowsTheAxesAndTheFieldOfView) {
  // Default screen 540x960, 60 degrees vertical: at distance d the view is 2 d tan(30) tall.
  const float d = 10.0f;
  // With tan(30) at about 0.577, the view at distance 10 reaches 5.77 up and, scaled by 540/960,
  // 3.25 to the side.
  const float halfHeight = d * std::tan(glm::radians(30.0f));
  const float halfWidth = halfHeight * 540.0f / 960.0f;
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
  };
  // Screen z is the distance along the view, not a 0..1 depth. In the last case half of the half
  // width is 135 pixels, so x is 270 + 135 = 405.
  const Case cases[] = {
      {{0, 0, d}, {270, 480, d}},                 // straight ahead: the centre
      {{halfWidth, 0, d}, {540, 480, d}},         // +x is the right edge
      {{0, halfHeight, d}, {270, 960, d}},        // +y is the top edge (y up)
      {{-halfWidth, -halfHeight, d}, {0, 0, d}},  // bottom-left corner
      {{halfWidth / 2, 0, d}, {405, 480, d}},
  };
  for (const Case& c : cases) {
    const glm::vec3 s = Renderer().WorldToScreenPoint(Cam(), c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.01f) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.y, c.screen.y, 0.01f) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
  }
  // The sign of z is how a caller can tell that a point lies behind the camera.
  EXPECT_LT(Renderer().WorldToScreenPoint(Cam(), {0, 0, -3}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, ATurnedCameraHasItsOwnRightAndTheInverseMapsBack) {
  // Turned to look along +x: its right is then -z.
  Cam().GetTransform().SetPosition({0, 1, 0});
  // A yaw of 90 degrees swings the view from +z to +x, so a point straight ahead at (5, 1, 0)
  // lands on the centre column, 270.
  Cam().GetTransform().SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(Cam().WorldToScreenPoint({5, 1, 0}).x, 270, 0.01f);
  EXPECT_GT(Cam().WorldToScreenPoint({5, 1, -1}).x, 270);
  EXPECT_GT(Cam().WorldToScreenPoint({5, 2, 0}).y, 480);

  // Pitch and yaw together with another field of view leave no axis lined up, so a swapped axis or
  // a wrong sign cannot cancel out.
  Cam().GetTransform().SetEulerAngles({20, 35, 0});
  Cam().SetFieldOfView(45);
  for (const glm::vec3 p : {glm::vec3(3, -1, 8), glm::vec3(-2, 4, 12), glm::vec3(6, 0, 3)}) {
    // The screen point carries its distance in z, and that is what makes the way back to a single
    // world point possible.
    const glm::vec3 back = Cam().ScreenToWorldPoint(Cam().WorldToScreenPoint(p));
    EXPECT_NEAR(glm::distance(back, p), 0, 1e-3f);
  }
}

TEST_F(CameraTest, ScreenFollowsTheRendererAndRefusesNonsense) {
  Renderer().SetScreen({1080, 1920, 0});
  EXPECT_EQ(Renderer().Dpi(), 96) << "a platform that reports 0 gets the fallback";
  // Half of the new width of 1080, so the camera reads the screen size afresh from the renderer.
  EXPECT_NEAR(Cam().WorldToScreenPoint({0, 0, 5}).x, 540, 0.01f);

  engine::ScopedLogCapture log;
  // Size and dpi are judged separately: the impossible size is dropped and the old one kept, while
  // the 160 in the same call is accepted.
  Renderer().SetScreen({0, -4, 160});
  EXPECT_EQ(Renderer().ScreenWidth(), 1080);
  EXPECT_EQ(Renderer().ScreenHeight(), 1920);
  EXPECT_EQ(Renderer().Dpi(), 160);
  EXPECT_TRUE(log.Contains("ignored"));
}

TEST_F(CameraTest, VisibilityFollowsTheViewAndTheEnabledState) {
  auto& ahead = Cube({0, 0, 10}, "ahead");
  auto& behind = Cube({0, 0, -10}, "behind");
  auto& beyond = Cube({0, 0, 2000}, "beyond far");
  auto& aside = Cube({40, 0, 10}, "far to the side");
  // At distance 10 the view ends at about x = 3.25, so the cube's centre is outside and only part
  // of it reaches in. Visibility must therefore go by bounds, not by the centre.
  auto& edge = Cube({3.4f, 0, 10}, "half over the right edge");
  EXPECT_TRUE(Renderer().IsVisible(ahead, Cam()));
  EXPECT_FALSE(Renderer().IsVisible(behind, Cam()));
  EXPECT_FALSE(Renderer().IsVisible(beyond, Cam()));
  EXPECT_FALSE(Renderer().IsVisible(aside, Cam()));
  EXPECT_TRUE(Renderer().IsVisible(edge, Cam()));

  ahead.SetEnabled(false);
  EXPECT_FALSE(Renderer().IsVisible(ahead, Cam()));
  ahead.SetEnabled(true);
  // The component itself is still enabled here; an inactive object hides it all the same.
  ahead.Object().SetActive(false);
  EXPECT_FALSE(Renderer().IsVisible(ahead, Cam()));
  ahead.Object().SetActive(true);
  // Without a camera argument the question is whether any enabled camera sees the object.
  EXPECT_TRUE(Renderer().IsVisible(ahead));
  Cam().SetEnabled(false);
  EXPECT_FALSE(Renderer().IsVisible(ahead, Cam()));
  EXPECT_FALSE(Renderer().IsVisible(ahead)) << "no enabled camera sees anything";
}

TEST_F(CameraTest, CamerasAndTheMainLightAreFoundInOrder) {
  auto& second = Create("second").AddComponent<Camera>();
  // The lowest depth comes first, so -1 puts this camera ahead of the fixture's, although it was
  // created later.
  second.SetDepth(-1);
  EXPECT_EQ(Renderer().MainCamera(), &second);
  // An inactive camera is passed over, and the role falls to the next one.
  second.Object().SetActive(false);
  EXPECT_EQ(Renderer().MainCamera(), &Cam());
  EXPECT_EQ(Renderer().MainLight(), nullptr);
}

// ---- materials ----

using MaterialTest = RenderFixture;

TEST_F(MaterialTest, AnOwnInstanceLeavesTheSharedMaterialAndItsOtherUsersAlone) {
  auto shared = Material::Create(Shader::Lit, Color(1, 0, 0), "red");
  auto& a = Cube({0, 0, 5}, "a");
  auto& b = Cube({1, 0, 5}, "b");
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  // The first GetMaterial call copies the shared material for this renderer, so the write goes to
  // the copy.
  a.GetMaterial().SetColor("_BaseColor", Color(0, 1, 0));
  EXPECT_TRUE(a.HasOwnMaterial());
  EXPECT_EQ(a.GetMaterial().Name(), "red (Instance)");
  EXPECT_EQ(shared->GetColor("_BaseColor"), Color(1, 0, 0));
  // EffectiveMaterial reads without making a copy, which is why b still follows the shared
  // material below.
  EXPECT_EQ(b.EffectiveMaterial().GetColor("_BaseColor"), Color(1, 0, 0));

  // A change to the shared material shows on those that still share it.
  shared->SetColor("_EmissionColor", Color(0.2f, 0.2f, 0.2f));
  EXPECT_EQ(b.EffectiveMaterial().GetColor("_EmissionColor"), Color(0.2f, 0.2f, 0.2f));
  EXPECT_EQ(a.EffectiveMaterial().GetColor("_EmissionColor"), Color::Black());
  // Asking again returns the same instance, not a new copy.
  EXPECT_EQ(&a.GetMaterial(), &a.GetMaterial());
  // Setting a shared material drops the instance.
  a.SetSharedMaterial(shared);
  // The green written to the dropped instance is lost with it, and the shared red shows again.
  EXPECT_FALSE(a.HasOwnMaterial());
  EXPECT_EQ(a.EffectiveMaterial().GetColor("_BaseColor"), Color(1, 0, 0));
}

TEST_F(MaterialTest, ARendererWithoutMaterialGetsItsShadersDefaults) {
  auto& cube = Cube({0, 0, 5});
  EXPECT_EQ(cube.EffectiveMaterial().GetShader(), Shader::Lit);
  // Writes to this cube's own copy of the defaults. If the defaults themselves were changed, the
  // next cube would come out blue.
  cube.GetMaterial().SetColor("_BaseColor", Color(0, 0, 1));
  auto& other = Cube({1, 0, 5}, "other");
  EXPECT_EQ(other.EffectiveMaterial().GetColor("_BaseColor"), Color::White());

  auto& sprite = Create("sprite").AddComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sprite.GetMaterial().GetShader(), Shader::Sprite);
}

TEST(MaterialPropertiesTest, PropertiesByNameAndByIdAgree) {
  Material gradient(Shader::SpriteGradient);
  EXPECT_EQ(gradient.ShaderName(), "Sprite Gradient");
  EXPECT_TRUE(gradient.HasProperty("_TopColor"));
  EXPECT_TRUE(gradient.HasProperty("_BottomColor"));
  EXPECT_FALSE(gradient.HasProperty("_EmissionColor"));

  const int top = Material::PropertyToId("_TopColor");
  // The name is put together at run time, so equal ids must come from the text and not from the
  // address of a literal.
  EXPECT_EQ(top, Material::PropertyToId(std::string("_Top") + "Color"));
  EXPECT_NE(top, Material::PropertyToId("_BottomColor"));
  gradient.SetColor(top, Color(0.5f, 0.25f, 1));
  EXPECT_EQ(gradient.GetColor("_TopColor"), Color(0.5f, 0.25f, 1));

  engine::ScopedLogCapture log;
  // Asking for the id of an unknown name works, but the material has no such property: the write
  // is logged and dropped, and reading it gives the clear colour.
  gradient.SetColor(Material::PropertyToId("_Unknown"), Color(1, 1, 1));
  EXPECT_FALSE(gradient.HasProperty("_Unknown")) << "an id alone cannot add a property";
  EXPECT_TRUE(log.Contains("no colour property"));
  EXPECT_EQ(gradient.GetColor("_Unknown"), Color::Clear());

  Material lit(Shader::Lit);
  EXPECT_FALSE(lit.Transparent());
  // An alpha below 1 in the base colour is enough to make a lit material transparent.
  lit.SetColor("_BaseColor", Color(1, 1, 1, 0.5f));
  EXPECT_TRUE(lit.Transparent());
  lit.SetShader(Shader::SpriteGradient);
  EXPECT_EQ(lit.GetColor("_BaseColor"), Color(1, 1, 1, 0.5f)) << "kept across a shader change";
  EXPECT_TRUE(lit.HasProperty("_TopColor"));
}

// ---- gradients ----

TEST(GradientTest, EvaluatesColourAndAlphaKeysSeparately) {
  const Color red(1, 0, 0), blue(0, 0, 1), green(0, 1, 0);
  // Colour and alpha keys have separate times. At 0.5 the colour is halfway between 0.25 and 0.75,
  // giving (0.5, 0, 0.5), and the alpha is halfway from 1 to 0.
  const Gradient blend({{red, 0.25f}, {blue, 0.75f}}, {{1, 0}, {0, 1}});
  // A fixed gradient takes the last key at or before the time: 0.49 is still red, and 0.5 is
  // already blue with alpha 0.5.
  const Gradient fixed({{red, 0}, {blue, 0.5f}, {green, 1}}, {{1, 0}, {0.5f, 0.5f}},
                       GradientMode::Fixed);
  const Gradient unsorted({{blue, 1}, {red, 0}}, {});
  struct Case {
    const Gradient* gradient;
    float t;
    Color expected;
  };
  // Times outside 0..1 are clamped, and NaN gives the same colour as 0.
  const Case cases[] = {
      {&blend, 0.0f, {1, 0, 0, 1}},  // before the first colour key: the first one
      {&blend, 0.5f, {0.5f, 0, 0.5f, 0.5f}},
      {&blend, 1.0f, {0, 0, 1, 0}},
      {&blend, 7.0f, {0, 0, 1, 0}},  // clamped
      {&blend, -1.0f, {1, 0, 0, 1}},
      {&blend, std::nanf(""), {1, 0, 0, 1}},
      {&fixed, 0.49f, {1, 0, 0, 1}},  // holds until the next key
      {&fixed, 0.5f, {0, 0, 1, 0.5f}},
      {&fixed, 0.99f, {0, 0, 1, 0.5f}},
      {&fixed, 1.0f, {0, 1, 0, 0.5f}},
      {&unsorted, 0.25f, {0.75f, 0, 0.25f, 1}},  // keys sorted by time; no alpha key is opaque
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectColorNear(c.gradient->Evaluate(c.t), c.expected);
  }
  ExpectColorNear(Gradient().Evaluate(0.3f), Color::White());
  ExpectColorNear(Gradient::Between(Color(0, 0, 0, 0), Color(1, 1, 1, 1)).Evaluate(0.5f),
                  {0.5f, 0.5f, 0.5f, 0.5f});
}

// ---- meshes ----

// A channel is stored rounded half away from zero, also for the floats just either side of each
// half step, and clamped to 0..255.
TEST(ImageTest, AChannelRoundsHalfAwayFromZeroAndClamps) {
  engine::Image image(1, 1);
  const auto stored = [&image](float red) {
    image.SetPixel(0, 0, Color(red, 0.0f, 0.0f, 1.0f));
    return static_cast<int>(image.Bytes()[0]);
  };
  for (int step = 0; step < 255; ++step) {
    // The point midway between two byte values. For step 0 it is 0.5 / 255, which must be stored
    // as 1.
    const float half = (static_cast<float>(step) + 0.5f) / 255.0f;
    // The floats next to the midpoint on both sides are where an inexact rounding would first go
    // wrong.
    for (const float value : {std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f)}) {
      EXPECT_EQ(stored(value), static_cast<int>(std::lround(value * 255.0f))) << value;
    }
  }
  EXPECT_EQ(stored(0.5f / 255.0f), 1);
  // A float just below 0.5 plus 0.5 can round up to 1.0, so adding a half and truncating could
  // store 1 where 0 is due.
  EXPECT_EQ(stored(std::nextafter(0.5f, 0.0f) / 255.0f), 0);
  EXPECT_EQ(stored(-0.2f), 0);
  // NaN needs handling before the conversion, since turning it into an integer is undefined in
  // C++.
  EXPECT_EQ(stored(std::nanf("")), 0);
  EXPECT_EQ(stored(1.0f), 255);
  EXPECT_EQ(stored(7.0f), 255);
}

TEST(PrimitivesTest, FacesPointOutwardsAndBoundsHaveTheAskedSize) {
  using namespace engine::Primitives;
  // Outward for each shape: away from its centre (or its tube's centre line).
  const auto fromCentre = [](const glm::vec3& p) { return p; };
  // A cylinder needs two rules: a triangle whose centre lies at the top or bottom height faces
  // along y, and the others face away from the axis.
  const auto fromAxisOrCap = [](float half) {
    return [half](const glm::vec3& p) {
      return std::abs(p.y) > half - 1e-4f ? glm::vec3(0, p.y, 0) : glm::vec3(p.x, 0, p.z);
    };
  };
  const auto fromTube = [](const glm::vec3& p) {
    const glm::vec2 flat(p.x, p.z);
    // The nearest point on the circle through the middle of the tube. The 0.5 must match the
    // radius given to Torus below.
    const glm::vec2 centre = glm::normalize(flat) * 0.5f;
    return p - glm::vec3(centre.x, 0, centre.y);
  };
  struct Case {
    const char* name;
    std::shared_ptr<engine::Mesh> mesh;
    std::function<glm::vec3(const glm::vec3&)> outward;
    glm::vec3 size;
  };
  // Sizes are full extents. The torus measures 2 * (0.5 + 0.1) = 1.2 across and 2 * 0.1 = 0.2
  // high, and the capsule's 3 includes its round ends.
  const Case cases[] = {
      {"box", Box({1, 2, 3}), fromCentre, {1, 2, 3}},
      {"sphere", Sphere(0.5f, 12, 8), fromCentre, {1, 1, 1}},
      {"cylinder", Cylinder(0.5f, 2, 12), fromAxisOrCap(1), {1, 2, 1}},
      {"capsule", Capsule(0.5f, 3, 12), fromCentre, {1, 3, 1}},
      {"torus", Torus(0.5f, 0.1f, 16, 8), fromTube, {1.2f, 0.2f, 1.2f}},
      {"plane", Plane(4, 6), [](const glm::vec3&) { return glm::vec3(0, 1, 0); }, {4, 0, 6}},
      {"quad", Quad(2, 1), [](const glm::vec3&) { return glm::vec3(0, 0, -1); }, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& v = c.mesh->Vertices();
    const auto& t = c.mesh->Triangles();
    ASSERT_GT(t.size(), 0u);
    ASSERT_EQ(c.mesh->Normals().size(), v.size());
    int inward = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const glm::vec3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
      // The cross product's direction follows the winding order, so this tests the order of the
      // indices and not the stored normals.
      const glm::vec3 face = glm::cross(b - a, cc - a);
      // Zero counts as inward too, so a triangle without area also fails.
      if (glm::dot(face, c.outward((a + b + cc) / 3.0f)) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << "triangles wound inwards";
    const glm::vec3 size = c.mesh->GetBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
  }
  // Low-poly by default, and the segment count is capped.
  EXPECT_LE(Sphere()->TriangleCount(), 200u);
  // The cap is 64 segments each way with two triangles per cell, at most 8192, however many are
  // asked for.
  EXPECT_LE(Sphere(0.5f, 100000, 100000)->TriangleCount(), 64u * 64u * 2u);
}

TEST(MeshTest, ARunTimeMeshRefusesBadIndicesAndComputesNormalsAndBounds) {
  engine::Mesh mesh;
  const auto serial = mesh.Serial();
  // The fourth vertex is used by no triangle. It shows the fallback normal and still stretches the
  // bounds to z = 5.
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 5}});
  const auto version = mesh.Version();
  engine::ScopedLogCapture log;
  // Index 9 does not exist among four vertices, and the next call has two indices, which is no
  // whole triangle. Either way the entire list is refused.
  mesh.SetTriangles({0, 1, 9});
  EXPECT_TRUE(mesh.Triangles().empty());
  mesh.SetTriangles({0, 1});
  EXPECT_TRUE(mesh.Triangles().empty());
  EXPECT_TRUE(log.Contains("ignored"));

  mesh.SetTriangles({0, 1, 2});
  EXPECT_GT(mesh.Version(), version);
  mesh.RecalculateNormals();
  // Clockwise as seen from -z: the face looks towards -z.
  EXPECT_NEAR(mesh.Normals()[0].z, -1, 1e-5f);
  EXPECT_NEAR(mesh.Normals()[3].y, 1, 1e-5f) << "a vertex in no triangle gets up";
  EXPECT_EQ(mesh.GetBounds().max, glm::vec3(1, 1, 5));

  // Dropping vertices drops the triangles that used them.
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}});
  // Index 2 no longer exists once two vertices are left. The normals go as well, since they were
  // made for the old vertices.
  EXPECT_TRUE(mesh.Triangles().empty());
  EXPECT_TRUE(mesh.Normals().empty());
  // The serial identifies the mesh through its edits, while the version moves on with a change. A
  // copy gets a serial of its own.
  EXPECT_EQ(mesh.Serial(), serial);
  EXPECT_NE(engine::Mesh(mesh).Serial(), serial) << "a copy is another mesh to the GPU";
}

TEST(ColoredGeometryTest, ARibbonFacesTheEyeWithItsWidthAlongTheLine) {
  std::vector<engine::ColoredVertex> out;
  const glm::vec3 points[] = {{0, 0, 10}, {2, 0, 10}, {4, 0, 10}};
  engine::AppendRibbon(
      out, points, false, {0, 0, 0}, [](float t) { return 1.0f - 0.5f * t; },
      [](float t) { return Color(t, 0, 0); });
  // Three points make two segments, each drawn as two triangles of three unshared vertices: 2 * 6
  // = 12.
  ASSERT_EQ(out.size(), 12u);
  // Seen from the origin the line runs along x, so the ribbon spreads along y.
  EXPECT_NEAR(std::abs(out[0].position.y - out[1].position.y), 1.0f, 1e-4f);
  EXPECT_NEAR(out[0].position.z, 10, 1e-4f);
  // The last segment's far corners are at t = 1: width 0.5, colour 1.
  EXPECT_NEAR(std::abs(out[10].position.y - out[11].position.y), 0.5f, 1e-4f);
  EXPECT_NEAR(out.back().color.r, 1.0f, 1e-4f);
  // Vertex 6 opens the second segment, at the middle point, where t is 0.5.
  EXPECT_NEAR(out[6].color.r, 0.5f, 1e-4f) << "the middle point is halfway along";
  std::vector<engine::ColoredVertex> none;
  engine::AppendRibbon(
      none, std::span(points, 1), false, {}, [](float) { return 1.0f; },
      [](float) { return Color(); });
  EXPECT_TRUE(none.empty());
}

// ---- lines and trails ----

using LineTest = RenderFixture;

TEST_F(LineTest, PointsInTheObjectsSpaceMoveWithIt) {
  auto& o = Create("line");
  o.GetTransform().SetPosition({0, 0, 10});
  auto& line = o.AddComponent<engine::LineRenderer>();
  line.SetPositions({{-1, 0, 0}, {1, 0, 0}});
  line.SetWidth(0.2f);
  // Points count as world positions by default, so the object's place at z = 10 has no effect
  // until the switch below.
  EXPECT_EQ(line.WorldPositions()[0], glm::vec3(-1, 0, 0));
  line.SetUseWorldSpace(false);
  EXPECT_EQ(line.WorldPositions()[0], glm::vec3(-1, 0, 10));
  EXPECT_TRUE(Renderer().IsVisible(line, Cam()));

  engine::ScopedLogCapture log;
  // Setting a point past the end neither grows the line nor changes it.
  line.SetPosition(5, {1, 1, 1});
  EXPECT_EQ(line.PositionCount(), 2u);
  EXPECT_TRUE(log.Contains("ignored"));
  line.SetPositionCount(1);
  EXPECT_TRUE(line.WorldBounds().IsEmpty()) << "one point draws nothing";
}

using TrailTest = RenderFixture;

TEST_F(TrailTest, LeavesPointsAsItMovesAndForgetsThemAfterItsTime) {
  auto& o = Create("ball");
  auto& trail = o.AddComponent<engine::TrailRenderer>();
  trail.SetTime(0.5f);
  trail.SetMinVertexDistance(0.1f);
  // 3 m/s: 0.05 m a frame, so a point every second frame.
  for (int i = 0; i < 20; ++i) {
    // Moves before stepping, so the trail sees the new position in the same frame.
    o.GetTransform().Translate({0, 0, 0.05f}, engine::Space::World);
    Step();
  }
  // Twenty frames cover 1 m, which at 0.1 m apart is 10 points, and they take about a third of a
  // second, so none has expired. The margin of one allows for the starting point and float
  // rounding.
  EXPECT_NEAR(static_cast<double>(trail.Points().size()), 10, 1);
  // The drawn trail ends at the object itself, even if no point has been stored there yet.
  EXPECT_EQ(trail.DrawPoints().back(), o.GetTransform().Position());
  for (std::size_t i = 1; i < trail.Points().size(); ++i)
    EXPECT_GE(glm::distance(trail.Points()[i].position, trail.Points()[i - 1].position), 0.099f);

  // Standing still adds nothing; after its time everything is gone.
  trail.SetEmitting(false);
  // Longer than the 0.5 s lifetime. Emitting is off, so the resting object cannot leave a fresh
  // point meanwhile.
  Simulate(0.6);
  EXPECT_TRUE(trail.Points().empty());
  trail.SetEmitting(true);
  Step();
  // The first point of an empty trail is placed at once, without waiting for the minimum distance.
  EXPECT_EQ(trail.Points().size(), 1u);
}

}  // namespace
