/*
 * Creation finds the flag image and the text label, makes sure there are names, then draws the
 * name first and the flag second.
 */
#include "race/PlayerNameUISetter.h"

#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "race/PlayerNamePool.h"

std::string PlayerNameUISetter::Text() const {
  const engine::TextLabel* label = text.Get();
  return label ? label->Text() : std::string();
}

void PlayerNameUISetter::OnCreate() {
  iconFlag = Object().GetComponentInChildren<engine::UiImage>(true);
  text = GetComponent<engine::TextLabel>();
  // A list set before creation is kept, and the pool is not read.
  if (names.empty()) names = PlayerNamePool::Load(GetScene().Assets());

  const int name = engine::Random::Range(0, static_cast<int>(names.size()));
  if (engine::TextLabel* label = text.Get()) label->SetText(names[static_cast<std::size_t>(name)]);
  // Without flags the second draw is not made, and the index stays at -1.
  if (flags.empty()) return;
  flagIndex = engine::Random::Range(0, static_cast<int>(flags.size()));
  if (engine::UiImage* icon = iconFlag.Get())
    icon->SetSprite(flags[static_cast<std::size_t>(flagIndex)]);
}
