#pragma once
// What the publisher SDK shows on screen, on a canvas of its own above every other canvas:
//   - while an ad shows, a full-screen placeholder cover with a countdown of its real seconds and
//     a close button; the cover takes every touch, so nothing reaches the game below;
//   - the banner strip along the bottom edge, which takes only the touches on itself;
//   - the cross-promotion tile high in the right corner, under the game's top bar, on a canvas of
//     its own below the game's: above the players' bounces and right of the lanes, and under any
//     screen the game opens over it (a dialog's backdrop covers it and takes its touches);
//   - the privacy prompt (Accept, Settings) and the privacy settings view, as modal dialogs.
// Its texts are the SDK's own, in English, not the game's.
//
// Installed once the SDK is:
//   engine::PublisherSdk::Install(scene, config);
//   engine::SdkOverlay::Install(scene);
// It follows the SDK's Changed event at once and refreshes the countdown every frame.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace engine {

class PublisherSdk;
class Scene;

class SdkOverlay final : public Component {
 public:
  // Above any canvas the game makes.
  static constexpr int kSortingOrder = 30000;
  // Canvas units on the 1080 by 1920 reference: a phone banner's 50 points on a three-times
  // screen of that size.
  static constexpr float kBannerHeight = 150.0f;
  static constexpr float kCrossPromoSize = 200.0f;
  // From the top right corner: clear of the game's coins and level bar above it.
  static constexpr float kCrossPromoTop = 285.0f;
  // Below the game's screens (order 0 and up), above what the game puts under them.
  static constexpr int kCrossPromoSortingOrder = -1;

  // Makes the overlay's canvas on the scene; a second install keeps the first, and a scene
  // without the SDK gets none (each with a log line).
  static SdkOverlay* Install(Scene& scene);
  static SdkOverlay* Of(const Scene& scene);

  // The parts, for tests and tools; none until made.
  SceneObject* AdCover() const { return adCover_.Get(); }
  SceneObject* Banner() const { return banner_.Get(); }
  SceneObject* CrossPromo() const { return crossPromo_.Get(); }
  SceneObject* PrivacyPrompt() const { return privacyPrompt_.Get(); }
  SceneObject* PrivacySettings() const { return privacySettings_.Get(); }
  TextLabel* AdTitle() const { return adTitle_.Get(); }
  TextLabel* AdCountdown() const { return adCountdown_.Get(); }
  Button* AdCloseButton() const { return adClose_.Get(); }
  Button* PrivacyAcceptButton() const { return privacyAccept_.Get(); }
  Button* PrivacySettingsButton() const { return privacyOpenSettings_.Get(); }
  Button* PrivacySettingsCloseButton() const { return privacySettingsClose_.Get(); }

  // Brings every part in line with the SDK now.
  void Refresh();

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  void BuildAdCover(SceneObject& root);
  void BuildBanner(SceneObject& root);
  void BuildCrossPromo(SceneObject& root);
  void BuildPrivacyPrompt(SceneObject& root);
  void BuildPrivacySettings(SceneObject& root);
  PublisherSdk* Sdk() const;

  Ref<SceneObject> adCover_;
  Ref<SceneObject> banner_;
  Ref<SceneObject> crossPromo_;
  Ref<SceneObject> privacyPrompt_;
  Ref<SceneObject> privacySettings_;
  Ref<TextLabel> adTitle_;
  Ref<TextLabel> adCountdown_;
  Ref<TextLabel> privacyStatus_;
  Ref<Button> adClose_;
  Ref<Button> privacyAccept_;
  Ref<Button> privacyOpenSettings_;
  Ref<Button> privacySettingsClose_;
  ScopedConnection sdkChanged_;
  std::vector<ScopedConnection> clicks_;
};

}  // namespace engine
