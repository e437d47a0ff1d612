#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "platform/core/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace brelloq::views {

// The views' look: saturated colours, white bold text with a soft shadow, rounded pills and
// circles. Every fill that carries white text is deep enough for a contrast of 3:1 or more.
// Colours are straight-alpha RGBA.
struct Palette {
  static constexpr engine::Color kPink{1.0f, 0.24f, 0.5f, 1};
  static constexpr engine::Color kPurple{0.49f, 0.3f, 1.0f, 1};
  static constexpr engine::Color kTeal{0.06f, 0.58f, 0.5f, 1};
  static constexpr engine::Color kOrange{0.9f, 0.42f, 0.08f, 1};
  static constexpr engine::Color kGold{0.82f, 0.5f, 0.04f, 1};
  static constexpr engine::Color kGreen{0.1f, 0.62f, 0.33f, 1};
  static constexpr engine::Color kBlue{0.18f, 0.5f, 0.93f, 1};
  static constexpr engine::Color kSky{0.05f, 0.5f, 0.85f, 1};
  static constexpr engine::Color kFacebook{0.26f, 0.4f, 0.7f, 1};
  static constexpr engine::Color kOff{0.55f, 0.58f, 0.66f, 1};  // a toggle that is off
  static constexpr engine::Color kIndigo{0.16f, 0.12f, 0.36f, 1};
  static constexpr engine::Color kTrack{0, 0, 0, 0.28f};                    // the empty part of a bar
  static constexpr engine::Color kPrompt{0.86f, 0.12f, 0.42f, 1};           // what to tap: white reads on it
  static constexpr engine::Color kPromptShade{0.08f, 0.06f, 0.16f, 0.72f};  // under a prompt over the play
  static constexpr engine::Color kText{1, 1, 1, 1};
};

// Where an element sits in its parent, in canvas units: the anchor point (fractions of the
// parent's rectangle), the pivot (fractions of the element), the anchored position and the size.
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

engine::RectTransform& AddRect(engine::GameObject& parent, const std::string& name, const Place& place);
// A rectangle that fills its parent.
engine::RectTransform& AddFullRect(engine::GameObject& parent, const std::string& name);
// A rectangle that fills the canvas's safe area: every view lays what must be seen and touched
// inside one, and only its backdrops outside. `parent` fills the canvas.
engine::RectTransform& AddSafeArea(engine::GameObject& parent);

enum class Side { Left, Right };
// A strip `width` wide and as tall as `parent` along one of its sides: what slides in from that
// side is anchored in it, so it keeps its distance to the edge however wide the canvas is.
engine::RectTransform& AddSideStrip(engine::GameObject& parent, const std::string& name, Side side, float width);

engine::Image& AddImage(engine::GameObject& object, engine::ImageSprite sprite, engine::Color color);
// A pill (rounded at half its height) or, on a square, a circle.
engine::Image& AddPill(engine::GameObject& object, engine::Color color, float height);
// A bar that fills from the left, for progress.
engine::Image& AddBarFill(engine::GameObject& object, engine::Color color, float height);

// A rounded track with a bar inset by `inset` inside it that fills from the left; starts empty.
struct Bar {
  engine::GameObject& track;
  engine::Image& fill;
};
Bar AddBar(engine::GameObject& parent, const std::string& name, const Place& place, float inset,
           engine::Color fillColor);

// White bold text with a shadow. `traceName` is the "Class.field" the trace knows it by; a label
// that the code never writes gets the object's own name.
engine::Text& AddText(engine::GameObject& object, const std::string& text, float fontSize,
                      engine::HorizontalAlign align = engine::HorizontalAlign::Center,
                      const std::string& traceName = {});
// A centred caption on a child that fills `parent`, nudged up or down by `offsetY`.
engine::Text& AddCaption(engine::GameObject& parent, const std::string& text, float fontSize, float offsetY = 0);

// `handlerName` is "Class.Handler", the name input scripts click it by.
engine::Button& AddButton(engine::GameObject& object, const std::string& handlerName, std::function<void()> handler);

}  // namespace brelloq::views
