/*
 * Writes one environment's look into the scene each time the component is enabled: camera
 * backgrounds, ambient light and fog first, then the floors. Nothing is restored on disabling, so
 * a colour this environment leaves unset stays as it was last set.
 */
#include "content/EnvironmentLook.h"

#include "gameplay/Level.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

void EnvironmentLook::OnEnable() {
  Apply();
  PaintFloors();
}

void EnvironmentLook::Apply() {
  engine::Scene& scene = GetScene();
  if (sky) {
    for (engine::Camera* camera : scene.FindAll<engine::Camera>(true))
      camera->SetBackgroundColor(*sky);
  }
  engine::Renderer* renderer = engine::Renderer::Of(scene);
  if (!renderer) return;
  engine::RenderSettings& settings = renderer->Settings();
  if (ambient) settings.ambientColor = *ambient;
  // Written even without a fog of its own, so that fog left on by an earlier environment goes off.
  settings.fog = fog.has_value();
  if (fog) {
    if (fog->color) settings.fogColor = *fog->color;
    settings.fogMode = engine::FogMode::Linear;
    settings.fogStart = fog->start;
    settings.fogEnd = fog->end;
  }
}

void EnvironmentLook::PaintFloors() {
  if (!floorColor) return;
  // The level prefab names its floor's mesh "Floor Mesh", under "Floor" at the level's root.
  for (Level* level : GetScene().FindAll<Level>(true)) {
    for (engine::MeshRenderer* mesh :
         level->Object().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const engine::SceneObject* parent = mesh->Object().Parent();
      // The parent is checked too, so a mesh that merely shares the name keeps its colour.
      if (mesh->Object().Name() != "Floor Mesh" || !parent || parent->Name() != "Floor") continue;
      mesh->GetMaterial().SetColor(engine::Material::kBaseColor, *floorColor);
    }
  }
}
