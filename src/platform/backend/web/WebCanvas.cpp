#include "platform/backend/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace engine {

namespace {

// Drawing pixels per CSS pixel at most. A phone at 3 would draw 2.25 times the pixels of 2 (and
// multisample them all) for a picture few can tell apart at arm's length.
constexpr double kMaxPixelRatio = 2;

// The canvas's top-left corner in CSS pixels from the viewport's.
EM_JS(void, brelloq_canvas_origin, (const char* selector, double* x, double* y), {
  const rect = document.querySelector(UTF8ToString(selector)).getBoundingClientRect();
  HEAPF64[x >> 3] = rect.left;
  HEAPF64[y >> 3] = rect.top;
});

}  // namespace

WebCanvas::~WebCanvas() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

std::string WebCanvas::Open() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The renderer multisamples into its own buffer and resolves into this one, which stays
  // single-sampled and opaque so that it can be read back for screenshots. The page makes this
  // context before the game has loaded, with the same attributes (index.html); a canvas keeps
  // the attributes of its first context.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  // The renderer keeps to WebGL 2 itself. Enabling every extension the browser offers, as
  // Emscripten would, costs two waits on the GPU process for each: most of a start-up's waiting.
  attributes.enableExtensionsByDefault = EM_FALSE;
  context_ = emscripten_webgl_create_context(kSelector, &attributes);
  if (context_ <= 0) return "This browser cannot draw the game: WebGL 2 is not available.";
  if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    return "This browser cannot draw the game: the WebGL 2 context cannot be used.";
  }
  // The page sized the drawing buffer before making the context (index.html): setting the same
  // size again would make the browser reallocate it.
  emscripten_get_canvas_element_size(kSelector, &size_.x, &size_.y);
  SyncSize();
  return {};
}

void WebCanvas::SyncSize() {
  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
  const glm::ivec2 wanted{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
  cssSize_ = {cssWidth, cssHeight};
  if (wanted == size_) return;
  emscripten_set_canvas_element_size(kSelector, wanted.x, wanted.y);
  size_ = wanted;
}

glm::vec2 WebCanvas::ToBufferPixels(glm::vec2 cssPixels) const {
  if (cssSize_.x <= 0 || cssSize_.y <= 0) return cssPixels;
  return {static_cast<float>(cssPixels.x * size_.x / cssSize_.x), static_cast<float>(cssPixels.y * size_.y / cssSize_.y)};
}

glm::vec2 WebCanvas::ClientToBufferPixels(glm::vec2 clientPixels) const {
  double left = 0;
  double top = 0;
  brelloq_canvas_origin(kSelector, &left, &top);
  return ToBufferPixels({clientPixels.x - static_cast<float>(left), clientPixels.y - static_cast<float>(top)});
}

}  // namespace engine
