#pragma once
// A line of text standing in the world at its object's position: always facing the camera,
// hidden behind whatever is in front of it, drawn over the scene's see-through things. Only the
// window back end lays it out and draws it (see WorldTextBatch); headless it costs nothing.

#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace engine {

class WorldText : public Component {
 public:
  // Heights are kept within these bounds (metres, with a log line).
  static constexpr float kMinHeight = 0.01f;
  static constexpr float kMaxHeight = 100.0f;

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The height of a line of text in metres, before the object's scale.
  float Height() const { return height_; }
  void SetHeight(float metres);
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  // An outline around the glyphs, as a share of the height (0: none, at most 0.25).
  float OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float shareOfHeight);
  const Color& OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(const Color& color) { outlineColor_ = color; }

  // The line height as drawn: the height times the object's vertical scale.
  float WorldHeight() const;
  // Where the text's centre stands.
  glm::vec3 WorldPosition() const;
  // Something to draw: active, enabled, with text that is not wholly see-through.
  bool Shows() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string text_;
  float height_ = 0.5f;
  Color color_ = Color::White();
  bool bold_ = false;
  float outlineWidth_ = 0.0f;
  Color outlineColor_ = Color::Black();
};

}  // namespace engine
