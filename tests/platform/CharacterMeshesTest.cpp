/*
 * Builds a character rig with CharacterMeshes as the callback that dresses its joints, then looks
 * for the renderers it made. The head must carry the skin colour and the body the clothes colour.
 */
#include <gtest/gtest.h>

#include "platform/anim/CharacterBuilder.h"
#include "platform/render/CharacterMeshes.h"
#include "platform/render/MeshRenderer.h"
#include "support/SceneFixture.h"

namespace {

using CharacterMeshesTest = testing_support::SceneFixture;

TEST_F(CharacterMeshesTest, EveryPartGetsAShapeInItsColour) {
  const engine::Color clothes = engine::Color::FromBytes(230, 80, 60);
  const engine::Color skin = engine::Color::FromBytes(250, 210, 170);
  std::vector<engine::JointShape> shapes;
  auto looks = engine::CharacterMeshes(clothes, skin);
  // The wrapper records each shape before passing it on, which gives the number of renderers to
  // expect without fixing the rig's joint count here.
  auto rig = engine::CharacterBuilder::Build(
      nullptr, "Player", [&](engine::SceneObject& joint, const engine::JointShape& shape) {
        shapes.push_back(shape);
        looks(joint, shape);
      });
  ASSERT_FALSE(shapes.empty());
  const auto renderers = rig.root->GetComponentsInChildren<engine::MeshRenderer>();
  EXPECT_EQ(renderers.size(), shapes.size());
  const auto* headMesh = rig.head->GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(headMesh, nullptr);
  EXPECT_EQ(headMesh->EffectiveMaterial().GetColor(engine::Material::kBaseColor), skin);
  // Found by its name directly under the body, so a renderer belonging to some other joint cannot
  // be taken for the body's.
  const engine::SceneObject* bodyLook = rig.body->FindChild(rig.body->Name() + " Mesh");
  ASSERT_NE(bodyLook, nullptr);
  const auto* bodyMesh = bodyLook->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(bodyMesh, nullptr);
  EXPECT_EQ(bodyMesh->EffectiveMaterial().GetColor(engine::Material::kBaseColor), clothes);
}

}  // namespace
