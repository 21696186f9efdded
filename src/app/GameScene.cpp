#include "app/GameScene.h"

#include "content/BallCatalogue.h"
#include "content/BallPrefab.h"
#include "content/EnvironmentLibrary.h"
#include "content/PopUpsPrefab.h"
#include "content/ScreensPrefab.h"
#include "core/CameraManager.h"
#include "core/LevelManager.h"
#include "core/TargetManager.h"
#include "experiments/ExperimentScene.h"
#include "feedback/AudioManager.h"
#include "feedback/AudioPack.h"
#include "feedback/EffectsManager.h"
#include "feedback/GameMusic.h"
#include "feedback/HapticManager.h"
#include "flow/LevelFlow.h"
#include "gameplay/BallUtility.h"
#include "gameplay/GameLayers.h"
#include "gameplay/PlayerCameraView.h"
#include "generation/ShadowSetter.h"
#include "monetisation/AddFrequencySetter.h"
#include "monetisation/InterstitialUtility.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraView.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SdkOverlay.h"
#include "skins/SceneSkinTags.h"
#include "skins/SkinCatalogue.h"
#include "skins/SkinColorSetterAmbientBehaviour.h"
#include "skins/SkinColorSetterFogBehaviour.h"
#include "skins/SkinSetter.h"
#include "skins/SkinSetterModuleCamera.h"
#include "skins/SkinSetterModuleLight.h"
#include "skins/SkinsManager.h"
#include "skins/SkinsSerializeManager.h"
#include "ui/CoinsManager.h"
#include "ui/LocalizationManager.h"

namespace {

using Hypercasual::Core::SceneSkinTags;
using Hypercasual::Core::Skin;
using Hypercasual::Core::SkinsManager;

// The colour skins of the scenery, from the shipped catalogue (or a custom set in the store).
// Created before anything that takes a skin, so that it picks the level's skin first.
SkinsManager& AddSkins(engine::Scene& scene, engine::SceneObject& managers) {
  const auto catalogue = Hypercasual::Core::SkinCatalogue::Load(scene.Assets());
  auto& skins = managers.AddComponent<SkinsManager>();
  catalogue.ApplyTo(skins);
  managers.AddComponent<Hypercasual::Core::SkinsSerializeManager>().TryToLoadSkins(false);
  return skins;
}

// Sky, light, fog and ambient light follow the skin through every step of a blend.
void SkinTheScene(engine::Scene& scene, SkinsManager& skins, engine::SceneObject& camera,
                  engine::SceneObject& light) {
  using Change = SkinSetterModuleBase::SkinChangeType;
  auto& sky = camera.AddComponent<SkinSetter>();
  sky.skinSetterModuleCamera->backgroundColorType = SceneSkinTags::Sky();
  sky.skinSetterModuleCamera->skinChangeType = Change::Lerp;
  auto& sun = light.AddComponent<SkinSetter>();
  sun.skinSetterModuleLight->colorType = SceneSkinTags::Light();
  sun.skinSetterModuleLight->skinChangeType = Change::Lerp;

  auto& air = scene.CreateObject("Skin Air");
  auto& fog = air.AddComponent<SkinColorSetterFogBehaviour>();
  fog.FogCT = SceneSkinTags::Fog();
  auto& ambient = air.AddComponent<SkinColorSetterAmbientBehaviour>();
  ambient.AmbientCT = SceneSkinTags::Ambient();
  const engine::Ref<SkinColorSetterFogBehaviour> fogRef(&fog);
  const engine::Ref<SkinColorSetterAmbientBehaviour> ambientRef(&ambient);
  skins.OnLerpingSkinChange.Bind([fogRef, ambientRef](const Skin& skin) {
    if (auto* f = fogRef.Get()) f->ChangeSkin(&skin);
    if (auto* a = ambientRef.Get()) a->ChangeSkin(&skin);
  });
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const GameSceneSetup& setup) {
  // Says which copy of the game's data this run plays on (installed, build tree, or overridden).
  engine::LogInfo("assets from {}", scene.Assets().Root().string());
  // First: the cohort manager reads the offered cohorts when it is created.
  engine::PublisherSdkConfig sdk;
  sdk.dataDir = setup.dataDir;
  sdk.cohortOverride = setup.cohort;
  engine::PublisherSdk::Install(scene, std::move(sdk));
  engine::SdkOverlay::Install(scene);
  engine::AudioSystem::Install(scene, setup.headless);
  engine::Haptics::Install(scene, setup.headless);

  auto& managers = scene.CreateObject("Managers");
  auto& cameras = managers.AddComponent<Hypercasual::Core::CameraManager>();
  auto& targets = managers.AddComponent<Hypercasual::Core::TargetManager>();
  managers.AddComponent<LevelManager>();
  SkinsManager& skins = AddSkins(scene, managers);
  // The user's ball: the base model, or in the ball skins cohort the selected one of the catalogue.
  auto& balls = managers.AddComponent<BallUtility>();
  balls.SetBaseBall(content::BallPrefab::BuildModel({{"pattern", "seams"}}));
  balls.SetBallInfos(content::BallCatalogue::Load(scene.Assets()));
  GameLayers::Apply(engine::PhysicsWorld::Of(scene));
  AddExperiments(scene);
  AddLevelFlow(scene, managers);
  managers.AddComponent<ShadowSetter>();
  managers.AddComponent<AudioManager>();
  if (auto* audio = engine::AudioSystem::Of(scene); audio && audio->Library().Find("Music")) {
    managers.AddComponent<GameMusic>().SetPack(
        std::make_shared<AudioPack>(std::vector<AudioPack::Clip>{audio->Library().Find("Music")}));
  }
  managers.AddComponent<HapticManager>();
  managers.AddComponent<EffectsManager>();
  managers.AddComponent<CoinsManager>();
  // Interstitials: the ad-free clock the screens and triggers ask through, and the cohort's pacing.
  managers.AddComponent<InterstitialUtility>();
  managers.AddComponent<AddFrequencySetter>();
  managers.AddComponent<LocalizationManager>().SetDevelopmentBuild(setup.development);

  // The camera rig: behind and above the start of the track, looking down it, until a level's
  // camera anchor is there to follow.
  auto& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.GetTransform().SetPosition({0.0f, 7.0f, -9.0f});
  cameraObject.GetTransform().LookAt({0.0f, 2.0f, 8.0f});
  cameras.SetActiveCamera(cameraObject.AddComponent<engine::Camera>());
  cameraObject.AddComponent<engine::CameraRig>();
  targets.SetTarget(&cameraObject.GetTransform());
  auto& startView = scene.CreateObject("Start Camera");
  startView.GetTransform().SetPosition({0.0f, 7.0f, -9.0f});
  startView.GetTransform().LookAt({0.0f, 2.0f, 8.0f});
  startView.AddComponent<engine::CameraView>();
  auto& playerView = scene.CreateObject("Player Camera");
  auto& follow = playerView.AddComponent<engine::CameraView>();
  follow.SetPriority(10);
  follow.SetPositionDamping(0.25f);
  // Nothing of interest is that close: what passes by the camera is not drawn.
  follow.SetNearClip(3.0f);
  // Where it stands and how it pitches is the player view's framing of the race.
  playerView.AddComponent<PlayerCameraView>();

  auto& light = scene.CreateObject("Directional Light");
  light.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  light.AddComponent<engine::DirectionalLight>();
  SkinTheScene(scene, skins, cameraObject, light);

  // The surroundings of the course, changing with the level number.
  content::EnvironmentLibrary::Load(scene.Assets()).AddTo(scene);

  // The screens: start, playing, result and settings screens, score, coins and level progress.
  content::ScreensPrefab::Build(scene, {.development = setup.development});
  // The "+30" of a goal and the other floating texts, over the screens.
  content::PopUpsPrefab::Build(scene);
}
