#include "app/GameScene.h"

#include "core/CameraManager.h"
#include "core/LevelManager.h"
#include "core/TargetManager.h"
#include "platform/scene/Scene.h"

void BuildGameScene(engine::Scene& scene) {
  auto& managers = scene.CreateObject("Managers");
  managers.AddComponent<Hypercasual::Core::CameraManager>();
  managers.AddComponent<Hypercasual::Core::TargetManager>();
  managers.AddComponent<LevelManager>();
}
