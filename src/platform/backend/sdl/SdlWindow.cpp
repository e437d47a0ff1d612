#include "platform/backend/sdl/SdlWindow.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

namespace engine {

namespace {

constexpr const char* kHeadlessHint = " Run with --headless to play without a window.";

// SDL falls back to its offscreen or dummy driver when no display server answers; that is a
// machine without a display unless the user asked for such a driver on purpose.
bool IsDisplaylessDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

void AskForGles30(int depthBits, int alphaBits) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // With an alpha channel, the copy of a frame for a screenshot can share the window's layout,
  // which a software rasteriser copies as plain memory. Every frame leaves alpha at 1 (the
  // backdrop and the clear write 1, and blending keeps the alpha below), so no compositor sees
  // through the window.
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
  // Multisampling happens in the renderer's own framebuffer, so the window's stays single-sampled
  // and can be read back for screenshots.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

std::string SdlWindow::StartVideo() {
  // Connecting again soon after a window was closed fails now and then on X servers; SDL then
  // settles for its offscreen driver. With a display named, that is worth another try.
  constexpr int kAttempts = 5;
  const bool displayNamed = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
  std::string failure = displayNamed ? "no display answers" : "no display found (DISPLAY is not set)";
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    if (attempt > 1) SDL_Delay(20);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      failure = std::string("no display (") + SDL_GetError() + ")";
    } else {
      const char* driver = SDL_GetCurrentVideoDriver();
      if (driver != nullptr && (!IsDisplaylessDriver(driver) || IsSet("SDL_VIDEODRIVER"))) {
        videoStarted_ = true;
        return {};
      }
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (!displayNamed) break;
  }
  return "Cannot open a window: " + failure + "." + kHeadlessHint;
}

std::string SdlWindow::Open(const DesktopOptions& options) {
  Close();
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // A touch also arrives as a finger event; the synthesised mouse copy would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  const std::string error = StartVideo();
  if (!error.empty()) return error;

  std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  struct Buffers {
    int depthBits;
    int alphaBits;
  };
  for (const Buffers buffers : {Buffers{24, 8}, Buffers{24, 0}, Buffers{16, 0}}) {
    AskForGles30(buffers.depthBits, buffers.alphaBits);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (window_ == nullptr) continue;  // no visual with these buffers
    context_ = SDL_GL_CreateContext(window_);
    if (context_ != nullptr) break;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (window_ == nullptr || context_ == nullptr) {
    const std::string error = SDL_GetError();
    Close();
    return "Cannot open a window with OpenGL ES 3.0 (" + error + ")." + kHeadlessHint;
  }
  SDL_GL_MakeCurrent(window_, context_);
  return {};
}

bool SdlWindow::SetVsync(bool on) { return window_ != nullptr && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

int SdlWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  if (window_ == nullptr || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

glm::ivec2 SdlWindow::DrawableSize() const {
  glm::ivec2 size{0};
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 SdlWindow::WindowSize() const {
  glm::ivec2 size{0};
  if (window_ != nullptr) SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

void SdlWindow::SwapBuffers() {
  if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

std::uint32_t SdlWindow::WindowId() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

void SdlWindow::Close() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

}  // namespace engine
