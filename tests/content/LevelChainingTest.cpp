#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "content/LevelTemplateFile.h"
#include "generation/LevelFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

namespace {

using engine::SceneObject;

struct Extent {
  float nearZ = std::numeric_limits<float>::max();
  float farZ = std::numeric_limits<float>::lowest();
};

// Every object of the level, either lane layout, and the ends of its floor.
void Grow(const SceneObject& object, Extent& extent) {
  const glm::vec3 at = object.GetTransform().Position();
  extent.nearZ = std::min(extent.nearZ, at.z);
  extent.farZ = std::max(extent.farZ, at.z);
  if (const auto* box = object.GetComponent<engine::BoxCollider>();
      box && object.Name() == "Floor") {
    extent.nearZ = std::min(extent.nearZ, at.z - box->Size().z * 0.5f);
    extent.farZ = std::max(extent.farZ, at.z + box->Size().z * 0.5f);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Grow(object.Child(i), extent);
}

class LevelChainingTest : public generation_testing::LevelFixture {};

// Two levels generated one after the other (the first not yet cleared) stand apart along the
// track, the second starting where the first one's floor ends.
TEST_F(LevelChainingTest, ConsecutiveLevelsDoNotOverlap) {
  const engine::Resources assets(engine::Resources::DefaultRoot());
  for (const char* name : {"Level01", "Level12"}) {
    SCOPED_TRACE(name);
    Restart();
    std::string reason;
    const engine::Template level =
        content::LevelTemplateFile::Read(assets, std::string("levels/") + name, reason);
    ASSERT_TRUE(level) << reason;
    MakeLevelManager(1);
    const Pipeline pipeline = MakePipeline({level});
    Step();
    const engine::Ref<SceneObject> first = pipeline.manager->GenerateLevel(1);
    const engine::Ref<SceneObject> second = pipeline.manager->GenerateLevel(2);
    Step(2);  // the lanes and players are made at the end of the first frame
    ASSERT_TRUE(first && second);

    Extent one;
    Extent two;
    Grow(*first, one);
    Grow(*second, two);
    EXPECT_GT(one.farZ - one.nearZ, 30.0f) << "the level should reach along the track";
    EXPECT_LE(one.farZ, two.nearZ + 1e-3f);
    const glm::vec3 ending = generation_testing::WorldOf(*first, "Ending");
    const glm::vec3 beginning = generation_testing::WorldOf(*second, "Beginning");
    EXPECT_LT(glm::length(ending - beginning), 1e-3f);
    EXPECT_NEAR(two.nearZ, beginning.z, 1e-3f) << "the next level's floor starts at its beginning";
  }
}

}  // namespace
