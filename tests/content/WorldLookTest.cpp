#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/BallPrefab.h"
#include "content/BossHoopPrefab.h"
#include "content/CoinPicture.h"
#include "content/FinishPartPrefab.h"
#include "content/HoopPrefab.h"
#include "content/JoinedMesh.h"
#include "gameplay/Ball.h"
#include "gameplay/GoalTrigger.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "race/Finish.h"
#include "race/GoalFlash.h"
#include "support/SceneFixture.h"

namespace {

constexpr double kLookFrame = 1.0 / 60.0;

engine::Color EmissionOf(const engine::Drawable& drawable) {
  return drawable.EffectiveMaterial().GetColor(engine::Material::kEmissionColor);
}

bool SameColor(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A hoop as the game builds it, and a ball to score through it.
struct ScoredHoop {
  engine::SceneObject* hoop = nullptr;
  GoalFlash* flash = nullptr;
  GoalTrigger* goal = nullptr;
  Ball* ball = nullptr;

  static ScoredHoop Make(engine::Scene& scene, const glm::vec3& at,
                         const engine::Template& hoop = content::HoopPrefab::Build({})) {
    ScoredHoop made;
    made.hoop = &scene.Instantiate(hoop);
    made.hoop->GetTransform().SetPosition(at);
    made.flash = made.hoop->GetComponentInChildren<GoalFlash>();
    made.goal = made.hoop->GetComponentInChildren<GoalTrigger>();
    engine::SceneObject& ballObject = scene.CreateObject("Ball");
    ballObject.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    ballObject.AddComponent<engine::SphereCollider>().SetRadius(0.12f);
    made.ball = &ballObject.AddComponent<Ball>();
    return made;
  }
  void Score() const {
    goal->BallEnter(*ball, *goal->Top());
    goal->BallExit(*ball, *goal->Bot());
  }
};

class WorldLookTest : public testing_support::SceneFixture {};

// The flash lights the hoop that was scored through, and no other, then gives the rim back its
// own colour and hides the wave once it is over; the boss duel's cups flash as the hoops do.
TEST_F(WorldLookTest, AGoalFlashesItsOwnRimAndThenFades) {
  const std::vector<std::pair<std::string, engine::Template>> hoops = {
      {"lane hoop", content::HoopPrefab::Build({})},
      {"boss cup", content::BossHoopPrefab::Build({})},
  };
  for (const auto& [name, hoop] : hoops) {
    SCOPED_TRACE(name);
    Restart();
    const ScoredHoop scored = ScoredHoop::Make(GetScene(), {0.0f, 3.0f, 10.0f}, hoop);
    const ScoredHoop other = ScoredHoop::Make(GetScene(), {6.0f, 3.0f, 10.0f}, hoop);
    Step();
    ASSERT_NE(scored.flash, nullptr);
    ASSERT_NE(scored.flash->rim.Get(), nullptr);
    ASSERT_NE(scored.flash->wave.Get(), nullptr);
    ASSERT_NE(scored.flash->burst.Get(), nullptr);
    ASSERT_EQ(scored.flash->goalTrigger.Get(), scored.goal);
    const engine::Color rest = EmissionOf(*scored.flash->rim);
    EXPECT_FALSE(scored.flash->wave->Object().ActiveSelf());

    scored.Score();
    ASSERT_TRUE(scored.goal->IsTriggered());
    EXPECT_TRUE(SameColor(EmissionOf(*scored.flash->rim), scored.flash->flashColor));
    EXPECT_TRUE(scored.flash->burst->IsPlaying());
    EXPECT_TRUE(scored.flash->wave->Object().ActiveSelf());
    EXPECT_FALSE(other.flash->burst->IsPlaying());
    EXPECT_FALSE(other.flash->wave->Object().ActiveSelf());
    EXPECT_TRUE(SameColor(EmissionOf(*other.flash->rim), rest));

    Simulate(scored.flash->duration * 0.5);
    EXPECT_GT(scored.flash->Glow(), 0.0f);
    EXPECT_LT(scored.flash->Glow(), 1.0f);
    EXPECT_GT(scored.flash->wave->GetTransform().LocalScale().x, 1.0f);

    Simulate(scored.flash->duration);
    EXPECT_EQ(scored.flash->Glow(), 0.0f);
    EXPECT_TRUE(SameColor(EmissionOf(*scored.flash->rim), rest));
    EXPECT_FALSE(scored.flash->wave->Object().ActiveSelf());
  }
}

// A second goal before the first flash is over starts it again, and it still ends on the rim's
// own colour, not on the half-lit one it had when the second goal came.
TEST_F(WorldLookTest, AFlashStartedAgainEndsOnTheRimsOwnColour) {
  const ScoredHoop scored = ScoredHoop::Make(GetScene(), {0.0f, 3.0f, 10.0f});
  Step();
  const engine::Color rest = EmissionOf(*scored.flash->rim);
  scored.flash->Flash();
  Simulate(scored.flash->duration * 0.5);
  scored.flash->Flash();
  EXPECT_EQ(scored.flash->Glow(), 1.0f);
  Simulate(scored.flash->duration * 1.5);
  EXPECT_TRUE(SameColor(EmissionOf(*scored.flash->rim), rest));
  EXPECT_FALSE(scored.flash->wave->Object().ActiveSelf());
}

// Headless, a goal is credited as ever and nothing of the flash happens.
TEST(WorldLookHeadlessTest, AHeadlessGoalShowsNoFlash) {
  engine::SceneConfig config;
  config.presentation = false;
  engine::Scene scene(std::move(config));
  const ScoredHoop scored = ScoredHoop::Make(scene, {0.0f, 3.0f, 10.0f});
  scene.Frame(kLookFrame);
  const engine::Color rest = EmissionOf(*scored.flash->rim);
  scored.Score();
  EXPECT_TRUE(scored.goal->IsTriggered());
  EXPECT_EQ(scored.flash->Glow(), 0.0f);
  EXPECT_FALSE(scored.flash->burst->IsPlaying());
  EXPECT_FALSE(scored.flash->wave->Object().ActiveSelf());
  EXPECT_TRUE(SameColor(EmissionOf(*scored.flash->rim), rest));
}

// The glow round a ball lights only once it is thrown; a ball in the hand has none.
TEST_F(WorldLookTest, ABallGlowsOnlyOnceThrown) {
  engine::SceneObject& object = GetScene().Instantiate(content::BallPrefab::Build({}));
  Step();
  engine::ParticleSystem* halo = object.GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(halo, nullptr);
  Step(3);
  EXPECT_EQ(halo->ParticleCount(), 0u);
  object.GetComponent<Ball>()->Throw({0.0f, 5.0f, 5.0f});
  Step(3);
  EXPECT_EQ(halo->ParticleCount(), 1u);
  EXPECT_GT(halo->ParticleSize(halo->Particles().front()),
            2.0f * content::BallPrefab::kDefaultRadius);
}

// The winner's place (the first reference point) stands on the step marked "1", the others on
// steps numbered by their place.
TEST_F(WorldLookTest, ThePodiumNumbersItsStepsFromTheWinnersPlace) {
  content::FinishPartPieces pieces;
  pieces.hoop = content::HoopPrefab::Build({});
  engine::SceneObject& part =
      GetScene().Instantiate(content::FinishPartPrefab::Build({{"lanes", 3}}, pieces));
  Step();
  const Finish* finish = part.GetComponentInChildren<Finish>();
  ASSERT_NE(finish, nullptr);
  const auto& points = finish->PlayerReferencePoints();
  ASSERT_EQ(points.size(), 3u);
  for (std::size_t k = 0; k < points.size(); ++k) {
    SCOPED_TRACE(k);
    const glm::vec3 place = points[k]->GetTransform().Position();
    const engine::WorldText* nearest = nullptr;
    float best = 1e9f;
    for (const engine::WorldText* text : part.GetComponentsInChildren<engine::WorldText>()) {
      const glm::vec3 at = text->GetTransform().Position();
      const float d = glm::length(glm::vec2(at.x - place.x, at.z - place.z));
      if (text->Object().Name() == "Place Label" && d < best) {
        best = d;
        nearest = text;
      }
    }
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->Text(), std::to_string(k + 1));
  }
}

// Joined pieces keep their own triangles, each on its own vertices and at its own place.
TEST(JoinedMeshTest, PiecesKeepTheirShapeAtTheirPlace) {
  const auto box = engine::Primitives::Box(glm::vec3(1.0f));
  const auto mesh = content::JoinedMesh::Of({{box, content::JoinedMesh::At({})},
                                             {nullptr, {}},
                                             {box, content::JoinedMesh::At({5.0f, 0.0f, 0.0f})}});
  const std::size_t n = box->Vertices().size();
  ASSERT_EQ(mesh->Vertices().size(), 2 * n);
  ASSERT_EQ(mesh->TriangleCount(), 2 * box->TriangleCount());
  ASSERT_EQ(mesh->Normals().size(), 2 * n);
  const auto& triangles = mesh->Triangles();
  const std::size_t half = triangles.size() / 2;
  for (std::size_t i = 0; i < half; ++i) {
    EXPECT_EQ(triangles[half + i], triangles[i] + n);
    const glm::vec3 moved = mesh->Vertices()[triangles[half + i]] - mesh->Vertices()[triangles[i]];
    EXPECT_NEAR(moved.x, 5.0f, 1e-5f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-5f);
  }
  // A turned piece turns its normals with it.
  const auto turned =
      content::JoinedMesh::Of({{box, content::JoinedMesh::At({}, {0.0f, 90.0f, 0.0f})}});
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 expected(box->Normals()[i].z, box->Normals()[i].y, -box->Normals()[i].x);
    EXPECT_NEAR(glm::length(turned->Normals()[i] - expected), 0.0f, 1e-5f);
  }
}

// The screens' coin is round: clear in the corners, solid gold inside, its rim darker than the
// raised middle; at the smallest size too.
TEST(CoinPictureTest, TheCoinIsARoundDiscWithADarkerRim) {
  for (const int size : {8, content::CoinPicture::kDefaultSize}) {
    SCOPED_TRACE(size);
    const engine::Sprite sprite = content::CoinPicture::Draw(size);
    const engine::Image* image = sprite.GetImage();
    ASSERT_NE(image, nullptr);
    const int mid = size / 2;
    EXPECT_EQ(image->Pixel(0, 0).a, 0.0f);
    EXPECT_EQ(image->Pixel(size - 1, size - 1).a, 0.0f);
    const engine::Color centre = image->Pixel(mid, mid);
    EXPECT_EQ(centre.a, 1.0f);
    EXPECT_GT(centre.r, centre.b);  // gold, not grey
    const engine::Color rim = image->Pixel(mid, 1);
    EXPECT_GT(rim.a, 0.0f);
    EXPECT_LT(rim.g, centre.g);
  }
}

}  // namespace
