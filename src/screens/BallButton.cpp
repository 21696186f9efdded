/*
 * Draws the state of one shop ball and remembers whether it is selected and unlocked. It decides
 * nothing itself: its owner sets the picture, then reports progress, level, unlocking and
 * selection as they change. Unset scene references are skipped, so a template may lack some of the
 * parts.
 */
#include "screens/BallButton.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "ui/LocalizationManager.h"

namespace {

void ShowObject(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void BallButton::OnCreate() {
  if (auto* found = GetComponent<engine::Button>()) button = found;
}

void BallButton::Init(const engine::Sprite& sprite) {
  for (const auto* image : {&skinImage, &skinShadowImage}) {
    if (engine::UiImage* i = image->Get()) i->SetSprite(sprite);
  }
}

void BallButton::Select() {
  isSelected = true;
  ShowObject(selected, true);
}

void BallButton::Unselect() {
  isSelected = false;
  ShowObject(selected, false);
}

// Fills the picture whatever progress was shown before. Repeated calls change nothing further, so
// the owner may unlock the same ball again at each refresh.
void BallButton::Unlock() {
  isUnlocked = true;
  if (engine::UiImage* image = skinImage.Get()) image->SetFillAmount(1.0f);
  ShowObject(locked, false);
  ShowObject(inProgressLock, false);
}

// Swaps the plain lock for the in-progress look by hiding only the former; the ball still counts
// as locked until Unlock.
void BallButton::SetProgress(float progress) {
  if (engine::UiImage* image = skinImage.Get())
    image->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
  ShowObject(locked, false);
}

void BallButton::SetLevel(int level) {
  const LocalizationManager* words = LocalizationManager::Instance();
  const std::string text =
      words ? words->Format("Shop.LevelShort", level) : fmt::format("LVL. {0}", level);
  for (const auto* label : {&levelText, &smallLevelText}) {
    if (engine::TextLabel* l = label->Get()) l->SetText(text);
  }
}

void BallButton::PunchScale() {
  const glm::vec3 punch(kPunch);
  for (auto [object, tween] :
       {std::pair{&locked, &lockedPunch}, {&inProgressLock, &inProgressPunch}}) {
    // A punch still running is finished first, so that the new one starts from the resting scale
    // and quick taps don't leave the lock at a wrong size.
    if (tween->IsActive()) tween->Complete();
    if (engine::SceneObject* o = object->Get())
      *tween =
          engine::Tween::PunchScale(o->GetTransform(), punch, kPunchSeconds, kPunchVibrato, 1.0f);
  }
}
