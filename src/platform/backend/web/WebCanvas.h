#pragma once

#include <string>

#include <emscripten/html5_webgl.h>
#include <glm/vec2.hpp>

namespace engine {

// The page's canvas and its WebGL2 context. The page lays the canvas out (it fills the viewport,
// portrait); its drawing buffer follows that CSS size times the device pixel ratio, capped at 2,
// so one buffer pixel is one pixel of the screen up to that density.
class WebCanvas {
 public:
  static constexpr const char* kSelector = "#canvas";

  WebCanvas() = default;
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;
  ~WebCanvas();

  // Makes a WebGL2 context on the canvas current. Empty on success, else one line saying why.
  std::string Open();

  // Resizes the drawing buffer to the canvas's CSS size times the (capped) device pixel ratio,
  // when they differ. Cheap: call it once per frame, it follows rotations, resizes and zooms.
  void SyncSize();
  // The drawing buffer, in pixels.
  glm::ivec2 size() const { return size_; }
  // A point in CSS pixels from the canvas's top-left corner, in drawing-buffer pixels.
  glm::vec2 ToBufferPixels(glm::vec2 cssPixels) const;
  // A point in CSS pixels from the viewport's top-left corner, in drawing-buffer pixels.
  glm::vec2 ClientToBufferPixels(glm::vec2 clientPixels) const;

 private:
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  glm::ivec2 size_{0};
  glm::dvec2 cssSize_{0.0};
};

}  // namespace engine
