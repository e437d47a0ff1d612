#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "platform/backend/sdl/DesktopOptions.h"

struct SDL_Window;

namespace engine {

// The desktop window with its OpenGL ES 3.0 context. Owns SDL's video subsystem while open.
class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // Opens the window and makes its context current, closing any opened before. Returns an empty
  // string on success, else one line for the player (no display, no GLES 3.0 context, ...).
  std::string Open(const DesktopOptions& options);
  bool IsOpen() const { return window_ != nullptr; }

  // Vertical sync where the driver offers it (a virtual display has none); true when the driver
  // took the setting.
  bool SetVsync(bool on);
  // The display's refresh rate in hertz; 0 when unknown.
  int RefreshRate() const;
  // Pixels that GL draws into; larger than the window size on a high-DPI screen.
  glm::ivec2 DrawableSize() const;
  // The window's size in the units mouse events use.
  glm::ivec2 WindowSize() const;
  void SwapBuffers();
  std::uint32_t WindowId() const;

 private:
  // Starts SDL's video on a real display; the error line otherwise.
  std::string StartVideo();
  void Close();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool videoStarted_ = false;
};

}  // namespace engine
