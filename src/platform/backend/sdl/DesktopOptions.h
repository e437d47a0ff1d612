#pragma once

#include <string>

namespace engine {

// Multisampling (4x) of the drawn frame. Auto: on, except on a software rasteriser (Mesa's
// llvmpipe under a virtual display), where it would cost two to three times the frame.
enum class Multisample { Auto, On, Off };

// How the desktop window opens. Sizes are in window units; on a high-DPI screen the drawable may
// hold more pixels.
struct DesktopOptions {
  std::string title = "Brelloq";
  int width = 540;  // portrait phone proportions by default
  int height = 960;
  bool fullscreen = false;
  // Frame statistics: vsync and frame pacing off, a small overlay, and one stats line a second.
  bool stats = false;
  // The renderer uses fewer samples, or none, where the context has fewer.
  Multisample multisample = Multisample::Auto;
};

}  // namespace engine
