#pragma once

#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/ui/Graphic.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A single-line text label, drawn in the interface font inside its rectangle.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  // Every call emits the trace event `text` {"object": traceName, "text": value}, even when the
  // value does not change: the trace shows every time the game writes a label.
  void SetText(std::string text);
  // For an authored caption that is look alone (a tutorial hint drawn only for the player): the
  // trace, which records what the game writes, does not see it.
  void SetUntracedText(std::string text) { text_ = std::move(text); }

  // The name the trace knows this label by, "Class.field" (set by the scene builder); empty
  // means the object's name.
  const std::string& traceName() const { return traceName_; }
  void SetTraceName(std::string name) { traceName_ = std::move(name); }

  // Em size in canvas units.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
  VerticalAlign verticalAlign() const { return verticalAlign_; }
  void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    horizontalAlign_ = horizontal;
    verticalAlign_ = vertical;
  }
  // A subtle drop shadow below and to the right of the glyphs.
  bool shadow() const { return shadow_; }
  void SetShadow(bool shadow) { shadow_ = shadow; }

  void AppendTo(UiDrawList& list, const UiPlacement& placement, Color tint) const override;

 private:
  // Where the line's pen starts on its baseline for the alignment, in the element's layout space.
  glm::vec2 LineOrigin(const UiRect& rect) const;

  std::string text_;
  std::string traceName_;
  float fontSize_ = 60;
  HorizontalAlign horizontalAlign_ = HorizontalAlign::Center;
  VerticalAlign verticalAlign_ = VerticalAlign::Middle;
  bool shadow_ = false;
};

}  // namespace engine
