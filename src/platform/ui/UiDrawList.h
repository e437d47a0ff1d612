#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiQuad.h"

namespace engine {

class EventSystem;

// What the interface draws this frame, back to front, renderer-agnostic. A renderer sets an
// orthographic projection from (0, 0) to canvasSize() over the whole viewport (y up), uploads the
// quads and draws them in order with alpha blending. Glyph quads sample the font atlas
// (Font::Default(log).Atlas(), a single-channel coverage bitmap that never changes once baked).
// Text shadows come as glyph quads of their own, before the text they shade.
class UiDrawList {
 public:
  // Rebuilds the list from every active canvas the event system knows, in drawing order.
  void Build(const EventSystem& events);

  void Add(const UiQuad& quad) { quads_.push_back(quad); }
  const std::vector<UiQuad>& quads() const { return quads_; }
  // Canvas units covering the screen: 1080 wide, as tall as the screen's aspect makes it.
  glm::vec2 canvasSize() const { return canvasSize_; }

 private:
  std::vector<UiQuad> quads_;
  glm::vec2 canvasSize_{0.0f};
};

}  // namespace engine
