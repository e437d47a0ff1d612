/*
 * Gathers the backend's devices, the clip library and the ad network into one set of pointers
 * handed to the world, then advances sound and ads before each frame.
 */
#include "platform/backend/BackendServices.h"

#include "platform/core/World.h"

namespace engine {

BackendServices::BackendServices(World& world, Devices devices, const TestAdNetwork::Settings& ads)
    : devices_(std::move(devices)),
      clips_(Files::Combine(world.contentDir(), "audio"), &world.log()),
      adNetwork_(ads, &world.trace()),
      ads_(adNetwork_) {
  services_.audio = devices_.audio.get();
  services_.clips = &clips_;
  services_.urls = devices_.urls.get();
  services_.shareSheet = devices_.shareSheet.get();
  services_.frameSource = devices_.frameSource;
  services_.ads = &ads_;
  world.SetPlatform(services_);
}

bool BackendServices::BeforeFrame(double realSeconds) {
  // The audio device gets the step since the last call, the ad network the running total: calls at
  // 1.00 and then 1.25 pass 0.25 and 1.25.
  devices_.audio->Update(realSeconds - lastRealSeconds_);
  lastRealSeconds_ = realSeconds;
  adNetwork_.AdvanceTo(realSeconds);
  return !adNetwork_.IsShowing();
}

}  // namespace engine
