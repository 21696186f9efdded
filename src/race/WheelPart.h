#pragma once
// One segment of the finish wheel: a solid that catches every ball striking it and multiplies
// the score by its number. A caught ball stays on the segment, so it counts once; the segment's
// label (the first world text below it) punches and turns green at each catch.

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

class Ball;

class WheelPart : public engine::Component {
 public:
  static constexpr int kMaxMultiplier = 100;
  static constexpr engine::Color kHitLabelColor = engine::Color::FromBytes(52, 230, 89);

  int Multiplier() const { return multiplier; }
  // 1..kMaxMultiplier; anything else is refused with a log line.
  void SetMultiplier(int value);
  // The colour of its pop-up.
  const engine::Color& GetColor() const { return color; }
  void SetColor(const engine::Color& value) { color = value; }

  // Sticks a thrown ball to the segment and multiplies the score; a ball already caught (or
  // still held) is ignored. Returns whether it counted.
  bool Catch(Ball& ball);

  void OnCreate() override;
  void OnContactBegin(const engine::Contact& contact) override;

 private:
  int multiplier = 2;
  engine::Color color = engine::Color::White();
};
