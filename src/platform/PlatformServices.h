#pragma once

namespace engine {

// The backend's services that game code reaches through World::platform(). The app fills it
// with the headless or the desktop implementations.
class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
};

}  // namespace engine
