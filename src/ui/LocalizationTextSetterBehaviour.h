#pragma once
// Put on a text label whose text is a fixed key: the label shows the key's text in the current
// language, in the font that language needs, and follows every reload of the table.

#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "ui/LabelFont.h"

class LocalizationTextSetterBehaviour : public engine::Component {
 public:
  LocalizationTextSetterBehaviour() = default;
  explicit LocalizationTextSetterBehaviour(std::string field) : textField(std::move(field)) {}

  // The key of the label's text (scene data). A new key shows at once when the table is loaded.
  const std::string& TextField() const { return textField; }
  void SetTextField(std::string field);

  // Fills now when the table is loaded; either way it refills on every later load.
  void OnCreate() override;
  // For a label made before the manager: a second try once everything exists.
  void OnStart() override;
  // Sets the label's font and text from the manager (nothing when there is no label or manager).
  void Fill();

 private:
  void Subscribe();

  std::string textField;
  engine::ScopedConnection loadConnection_;
  // The font the label was designed in, so that every reload chooses from the same start.
  std::optional<LabelFont> designedFont_;
  float designedOutlineWidth_ = 0.0f;
};
