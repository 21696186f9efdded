/*
 * Runs skin setters in a scene and checks what reaches the components they colour. Adding a
 * SkinSetter attaches modules to match the components already on the object; a test then gives the
 * modules their tags, and the next Step() starts the setter, which copies the skin's values into
 * the targets. So the usual order is component, setter, tag, step. Later skin changes arrive
 * through the skins manager, either at once or blended. The last tests cover generated levels,
 * groups that swap tags, and the colorizer, which works without a setter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "skins/MaterialColorizer.h"
#include "skins/SkinColorSetterFogBehaviour.h"
#include "skins/SkinSetter.h"
#include "skins/SkinSetterExtensions.h"
#include "skins/SkinSetterGroupGraphic.h"
#include "skins/SkinSetterModuleCamera.h"
#include "skins/SkinSetterModuleGraphic.h"
#include "skins/SkinSetterModuleLight.h"
#include "skins/SkinSetterModuleMaterial.h"
#include "skins/SkinSetterModuleParticleSystem.h"
#include "skins/SkinSetterModuleRenderer.h"
#include "skins/SkinSetterModuleSpriteGradient.h"
#include "skins/SkinSetterModuleSpriteRenderer.h"
#include "skins/SkinSetterModuleTextLabel.h"
#include "skins/SkinSetterModuleTrailRenderer.h"
#include "skins/SkinsFixture.h"

namespace {

using namespace skins_testing;
using engine::Color;
using engine::Material;
using engine::SceneObject;
using Change = SkinSetterModuleBase::SkinChangeType;

// Six skins, five levels to each and blends of half a second. The step in SetUp starts the
// managers, so skin 0 is active before a test creates its first object.
class SkinSetterTest : public SkinsFixture {
 protected:
  void SetUp() override {
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    AddManagers(6, 5, 0.5f);
    Step();
  }

  // Dereferences without a check, which holds because the catalogue isn't empty and SetUp has
  // already run a step.
  const Skin& Active() const { return *skins->ActiveSkin(); }

  // Lists the attached modules by the end of their class names, in the order the setter holds
  // them. The components go on first, because the list is read straight after the setter is added,
  // with no step between.
  template <class... Components>
  std::vector<std::string> ModulesOf() {
    SceneObject& object = Create("Object");
    (object.AddComponent<Components>(), ...);
    std::vector<std::string> kinds;
    for (SkinSetterModuleBase* m : object.AddComponent<SkinSetter>().Modules()) {
      // typeid on the dereferenced pointer gives the module's real class. The text up to and
      // including "SkinSetterModule", 16 letters long, is cut off: GCC's
      // "22SkinSetterModuleCamera" leaves "Camera".
      std::string name = typeid(*m).name();
      kinds.push_back(name.substr(name.find("SkinSetterModule") + 16));
    }
    return kinds;
  }
};

TEST_F(SkinSetterTest, ASetterAttachesOneModuleForEachKindItsObjectDraws) {
  using V = std::vector<std::string>;
  EXPECT_EQ((ModulesOf<engine::Camera, engine::DirectionalLight>()), (V{"Camera", "Light"}));
  // A sprite renderer is a renderer, but it gets the sprite module only.
  EXPECT_EQ((ModulesOf<engine::SpriteRenderer>()), (V{"SpriteRenderer"}));
  EXPECT_EQ((ModulesOf<engine::MeshRenderer>()), (V{"Renderer"}));
  EXPECT_EQ((ModulesOf<engine::TextLabel>()), (V{"Graphic", "TextLabel"}));
  EXPECT_EQ((ModulesOf<engine::TrailRenderer>()), (V{"Renderer", "TrailRenderer"}));
  // An object that draws nothing still gets a module, the one that writes to a material handed to
  // it.
  EXPECT_EQ((ModulesOf<>()), (V{"Material"}));
}

// Each kind of target takes its tagged values from the active skin when its setter starts.
TEST_F(SkinSetterTest, EveryModuleWritesItsTaggedValuesIntoItsTarget) {
  SceneObject& view = Create("View");
  auto& camera = view.AddComponent<engine::Camera>();
  auto& light = view.AddComponent<engine::DirectionalLight>();
  auto& viewSetter = view.AddComponent<SkinSetter>();
  // The modules exist as soon as the setter is added, but the tags must be in place before the
  // Step() below, when the values are written.
  viewSetter.skinSetterModuleCamera->backgroundColorType = Sky();
  viewSetter.skinSetterModuleLight->colorType = Rim();

  SceneObject& mesh = Create("Mesh");
  auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
  auto& meshSetter = mesh.AddComponent<SkinSetter>();
  meshSetter.skinSetterModuleRenderer->baseColorType = Rim();
  meshSetter.skinSetterModuleRenderer->emissionColorType = Sky();

  SceneObject& text = Create("Text");
  auto& label = text.AddComponent<engine::TextLabel>();
  label.SetColor(Color(0.3f, 0.3f, 0.3f));
  text.AddComponent<SkinSetter>().skinSetterModuleTextLabel->outlineColorType = Sky();

  SceneObject& sparks = Create("Sparks");
  auto& particles = sparks.AddComponent<engine::ParticleSystem>();
  auto& sparkSetter = sparks.AddComponent<SkinSetter>();
  sparkSetter.skinSetterModuleParticleSystem->startColorType = Rim();
  sparkSetter.skinSetterModuleParticleSystem->gradientColorOverLifetimeType = Fog();

  SceneObject& streak = Create("Streak");
  auto& trail = streak.AddComponent<engine::TrailRenderer>();
  streak.AddComponent<SkinSetter>().skinSetterModuleTrailRenderer->gradientType = Fog();

  SceneObject& picture = Create("Picture");
  auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
  // The material has to be there before the setter: with this shader the setter also attaches the
  // gradient module, which a plain sprite renderer doesn't get.
  sprite.SetSharedMaterial(std::make_shared<Material>(engine::Shader::SpriteGradient));
  auto& pictureSetter = picture.AddComponent<SkinSetter>();
  pictureSetter.skinSetterModuleSpriteGradient->gradientType = Fog();
  pictureSetter.skinSetterModuleSpriteRenderer->colorType = Rim();

  auto& fog = Create("Fog").AddComponent<SkinColorSetterFogBehaviour>();
  fog.FogCT = Fog();
  Step();

  const Skin& skin = Active();
  EXPECT_EQ(camera.BackgroundColor(), skin.GetColor(Sky()));
  EXPECT_EQ(light.GetColor(), skin.GetColor(Rim()));
  EXPECT_EQ(renderer.GetMaterial().GetColor(Material::kBaseColor), skin.GetColor(Rim()));
  EXPECT_EQ(renderer.GetMaterial().GetColor(Material::kEmissionColor), skin.GetColor(Sky()));
  // In 8 bits a channel; the text's own colour is left alone (its graphic module has no tag).
  const Color sky = skin.GetColor(Sky());
  EXPECT_NEAR(label.OutlineColor().b, sky.b, 0.5f / 255.0f);
  // A whole number after scaling by 255 shows that the outline was rounded to bytes, not merely
  // close to the sky colour.
  EXPECT_EQ(label.OutlineColor().b * 255.0f, std::round(label.OutlineColor().b * 255.0f));
  EXPECT_EQ(label.GetColor(), Color(0.3f, 0.3f, 0.3f));
  EXPECT_EQ(particles.StartColor(), skin.GetColor(Rim()));
  EXPECT_EQ(particles.ColorOverLifetime(), skin.GetGradient(Fog()));
  EXPECT_EQ(trail.ColorGradient(), skin.GetGradient(Fog()));
  EXPECT_EQ(sprite.GetColor(), skin.GetColor(Rim()));
  EXPECT_EQ(sprite.GetMaterial().GetColor(Material::kTopColor),
            skin.GetGradient(Fog()).ColorKeys().front().color);
  EXPECT_EQ(sprite.GetMaterial().GetColor(Material::kBottomColor),
            skin.GetGradient(Fog()).ColorKeys().back().color);

  // Fog is not wired by itself: the scene hands it the skin.
  fog.ChangeSkin(&skin);
  const auto& settings = engine::Renderer::Of(GetScene())->Settings();
  EXPECT_TRUE(settings.fog);
  // Scene fog is a single colour, so the gradient is read at its middle.
  EXPECT_EQ(settings.fogColor, skin.GetGradient(Fog()).Evaluate(0.5f));
}

// The default tag has no entry in these skins, so the lookup gives Color::Clear(), and the
// material module writes that rather than skipping it as the graphic module does. Starting from
// white makes the write visible.
TEST_F(SkinSetterTest,
       AMaterialModuleWithItsDefaultTagsWritesTransparentBlackIntoTheSharedMaterial) {
  SceneObject& object = Create("Shared");
  auto& setter = object.AddComponent<SkinSetter>();
  auto material = Material::Create(engine::Shader::Lit, Color::White());
  setter.skinSetterModuleMaterial->target = material;
  Step();
  EXPECT_EQ(material->GetColor(Material::kBaseColor), Color::Clear());
  EXPECT_EQ(material->GetColor(Material::kEmissionColor), Color::Clear());
}

TEST_F(SkinSetterTest, AnInactiveSetterOrAnUnsetTagWritesNothing) {
  SceneObject& object = Create("Image");
  auto& image = object.AddComponent<engine::UiImage>();
  image.SetColor(Color::Black());
  auto& setter = object.AddComponent<SkinSetter>();
  Step();
  EXPECT_EQ(image.GetColor(), Color::Black());
  setter.IsActive = false;
  // Sets the tag while the setter is inactive, so nothing is painted; the same call below, once it
  // is active, paints at once without a step.
  Hypercasual::Assistance::SkinSetColorType(image, Rim());
  EXPECT_EQ(image.GetColor(), Color::Black());
  setter.IsActive = true;
  Hypercasual::Assistance::SkinSetColorType(image, Rim());
  EXPECT_EQ(image.GetColor(), Active().GetColor(Rim()));
}

TEST_F(SkinSetterTest, LerpModulesFollowEveryBlendStepAndNormalOnesTheFinalSkin) {
  SceneObject& a = Create("Lerp");
  auto& lerpLight = a.AddComponent<engine::DirectionalLight>();
  auto& lerpSetter = a.AddComponent<SkinSetter>();
  lerpSetter.skinSetterModuleLight->colorType = Sky();
  lerpSetter.skinSetterModuleLight->skinChangeType = Change::Lerp;
  SceneObject& b = Create("Normal");
  auto& normalLight = b.AddComponent<engine::DirectionalLight>();
  b.AddComponent<SkinSetter>().skinSetterModuleLight->colorType = Sky();
  Step();

  skins->ChangeSkin(3);
  // The new skin counts as active from the call itself, while its blend is still running. The
  // normal light already has its colour and the lerp light doesn't.
  const Color to = Active().GetColor(Sky());
  EXPECT_EQ(normalLight.GetColor(), to);
  EXPECT_NE(lerpLight.GetColor(), to);
  // Ten frames at 60 a second are a third of the half-second blend, so sky red is somewhere
  // between 0 and 0.3.
  Step(10);
  // On the way: neither end.
  EXPECT_GT(lerpLight.GetColor().r, skins->skins[0].GetColor(Sky()).r);
  EXPECT_LT(lerpLight.GetColor().r, to.r);
  Simulate(1.0);
  EXPECT_EQ(lerpLight.GetColor(), to);
}

TEST_F(SkinSetterTest, InsideAGeneratedLevelTheLevelsOwnSkinIsShown) {
  const engine::Template piece("Piece", [](SceneObject& root) {
    root.AddComponent<engine::DirectionalLight>();
    root.AddComponent<SkinSetter>().skinSetterModuleLight->colorType = Sky();
  });
  SceneObject& level = GetScene().Instantiate(LevelInfo::Tagged(piece, 7));
  Step();
  const auto& light = *level.GetComponent<engine::DirectionalLight>();
  // Five levels a skin: level 7 has skin 1, whatever is active.
  EXPECT_EQ(light.GetColor(), skins->skins[1].GetColor(Sky()));
  // A blend to another skin runs to its end, and a setter inside the level must not follow it: sky
  // red stays at 0.1 and doesn't go to 0.4.
  skins->ChangeSkin(4);
  Simulate(1.0);
  EXPECT_EQ(light.GetColor(), skins->skins[1].GetColor(Sky()));
}

TEST_F(SkinSetterTest, ToggledTwiceAGroupsGraphicsComeBackToTheirTags) {
  SceneObject& group = Create("Group");
  std::vector<SkinSetterModuleGraphic*> modules;
  // The third tag is neither of the two that are swapped, to see where such a graphic ends up.
  const SkinTag starts[] = {Sky(), Rim(), SkinTag("Third", SkinTag::SkinTagType::Color)};
  for (const SkinTag& tag : starts) {
    SceneObject& child = Create("Child", &group);
    child.AddComponent<engine::UiImage>();
    auto& module = *child.AddComponent<SkinSetter>().GetModule<SkinSetterModuleGraphic>();
    module.colorType = tag;
    modules.push_back(&module);
  }
  auto& toggle = group.AddComponent<SkinSetterGroupGraphic>();
  toggle.skinColorTypeOne = Sky();
  toggle.skinColorTypeTwo = Rim();
  toggle.Initialize();
  toggle.Toggle();
  EXPECT_EQ(modules[0]->ColorType(), Rim());
  EXPECT_EQ(modules[1]->ColorType(), Sky());
  toggle.Toggle();
  EXPECT_EQ(modules[0]->ColorType(), Sky());
  EXPECT_EQ(modules[1]->ColorType(), Rim());
  // Unlike the other two, this one doesn't return to its own tag: it has joined the pair and ends
  // on type one.
  EXPECT_EQ(modules[2]->ColorType(), Sky());
}

TEST_F(SkinSetterTest, AColorizerPaintsTheRenderersOwnMaterialIn8Bits) {
  SceneObject& object = Create("Mesh");
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  MaterialColorizer::Colorize(Color(0.5f, 0.25f, 1.0f), object);
  // 0.5 * 255 is 127.5 and rounds to 128; 0.25 * 255 is 63.75 and rounds to 64.
  EXPECT_EQ(renderer.GetMaterial().GetColor(Material::kBaseColor), Color::FromBytes(128, 64, 255));
  EXPECT_TRUE(renderer.HasOwnMaterial());
}

}  // namespace
