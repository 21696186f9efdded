#pragma once
// A player's floating name label: when created it shows a random given name and a random flag,
// both drawn from the shared random generator. The names come from the shipped pool unless scene
// data gives a list of its own.

#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class TextLabel;
class UiImage;
}  // namespace engine

class PlayerNameUISetter : public engine::Component {
 public:
  const std::vector<engine::Sprite>& Flags() const { return flags; }
  void SetFlags(std::vector<engine::Sprite> value) { flags = std::move(value); }
  // Empty until created, or until scene data sets a list of its own.
  const std::vector<std::string>& Names() const { return names; }
  void SetNames(std::vector<std::string> value) { names = std::move(value); }

  // The shown name; empty before the label is created.
  std::string Text() const;
  // Which flag is shown; -1 for none.
  int FlagIndex() const { return flagIndex; }

  void OnCreate() override;

 private:
  std::vector<engine::Sprite> flags;
  engine::Ref<engine::UiImage> iconFlag;
  engine::Ref<engine::TextLabel> text;
  std::vector<std::string> names;
  int flagIndex = -1;
};
