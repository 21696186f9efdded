/*
 * Builds the freeze offer under a level object: a button on its own canvas and a camera view, both
 * left switched off, and then the FreezeRV component on their common root, added last because it
 * is handed the view.
 */
#include "content/FreezeRVPrefab.h"

#include "content/ScreensPrefab.h"
#include "monetisation/FreezeRV.h"
#include "platform/camera/CameraView.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace content {

engine::SceneObject& FreezeRVPrefab::Add(engine::SceneObject& level) {
  engine::Scene& scene = level.GetScene();
  engine::SceneObject& root = scene.CreateObject("FreezeRV", &level);

  engine::SceneObject& overlay = scene.CreateObject("Freeze Offer", &root);
  overlay.AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
  // Low on the screen, clear of the middle where a touch throws.
  engine::Button& button =
      ScreensPrefab::OfferButton(overlay, kButtonName, {0.5f, 0.14f}, {640, 170}, "Freeze.Button");
  button.Object().SetActive(false);

  engine::SceneObject& viewObject = scene.CreateObject("Freeze Camera", &root);
  // Switched off before the view component is added, so the view is not active on creation and
  // cannot take the camera from the player, whatever its priority.
  viewObject.SetActive(false);
  auto& view = viewObject.AddComponent<engine::CameraView>();
  view.SetPriority(kViewPriority);
  view.SetFollowOffset({0.0f, 4.0f, -6.0f});
  view.SetLookAtOffset({0.0f, 1.0f, 0.0f});
  view.SetPositionDamping(0.3f);
  view.SetRotationDamping(0.2f);

  auto& offer = root.AddComponent<FreezeRV>();
  offer.virtualCamera = view;
  // The root owns both the canvas and the camera object, so removing it takes the whole offer
  // away.
  return root;
}

}  // namespace content
