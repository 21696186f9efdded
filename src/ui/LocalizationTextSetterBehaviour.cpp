/*
 * Keeps a label's text and font in step with LocalizationManager by running Fill on subscribing,
 * on a load event and on a change of key. OnCreate subscribes if the manager exists, and OnStart
 * tries once more if that failed. Fill restores the designed outline before it chooses a font, so
 * reloads do not build on each other.
 */
#include "ui/LocalizationTextSetterBehaviour.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "ui/LocalizationManager.h"

void LocalizationTextSetterBehaviour::OnCreate() {
  Subscribe();
}

void LocalizationTextSetterBehaviour::OnStart() {
  if (loadConnection_.Connected()) return;
  Subscribe();
  if (!loadConnection_.Connected()) {
    engine::LogWarning("label '{}': no localization manager, the text of '{}' stays as designed",
                       Name(), textField);
  }
}

void LocalizationTextSetterBehaviour::SetTextField(std::string field) {
  textField = std::move(field);
  const LocalizationManager* manager = LocalizationManager::Instance();
  if (loadConnection_.Connected() && manager && manager->LanguageIsLoad()) Fill();
}

void LocalizationTextSetterBehaviour::Subscribe() {
  LocalizationManager* manager = LocalizationManager::Instance();
  if (!manager) return;
  loadConnection_ = manager->OnLoadLanguage.Subscribe([this] { Fill(); });
  if (manager->LanguageIsLoad()) Fill();
}

void LocalizationTextSetterBehaviour::Fill() {
  LocalizationManager* manager = LocalizationManager::Instance();
  auto* label = GetComponent<engine::TextLabel>();
  if (!manager || !label) return;
  // Captured once, before the first change, because afterwards the label may show a chosen font
  // instead.
  if (!designedFont_) {
    designedFont_ = LabelFont::Of(*label);
    designedOutlineWidth_ = label->OutlineWidth();
  }
  // A font without outline cleared it; the next font starts from the design again.
  label->SetOutlineWidth(designedOutlineWidth_);
  if (manager->Font()) {
    // A label designed in the default font gets Font(); one designed otherwise gets
    // FontWithoutOutline().
    const std::optional<LabelFont>& font =
        *designedFont_ == manager->DefaultFont() ? manager->Font() : manager->FontWithoutOutline();
    if (font) font->ApplyTo(*label);
  } else {
    // Back to English after a debug switch: the label's own font again.
    designedFont_->ApplyTo(*label);
  }
  label->SetText(manager->GetText(textField));
}
