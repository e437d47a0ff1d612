#include "platform/backend/sdl/DesktopBackend.h"

#include "platform/World.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/backend/sdl/DesktopShareSheet.h"
#include "platform/backend/sdl/DesktopUrlOpener.h"
#include "platform/backend/sdl/OpenAlAudioDevice.h"

namespace engine {

namespace {

std::unique_ptr<AudioDevice> OpenSoundDevice(Log& log) {
  std::string reason;
  if (auto device = OpenAlAudioDevice::Create(reason)) return device;
  // The same source states, no sound: the game plays on as it would on a muted phone.
  log.Line("sound: " + reason + "; playing silently");
  return std::make_unique<HeadlessAudioDevice>();
}

BackendServices::Devices DesktopDevices(World& world) {
  BackendServices::Devices devices;
  devices.audio = OpenSoundDevice(world.log());
  devices.urls = std::make_unique<DesktopUrlOpener>(world.log(), &world.trace());
  devices.shareSheet = std::make_unique<DesktopShareSheet>(world.log(), &world.trace());
  return devices;  // the frame source is the window's, set once it is open
}

}  // namespace

DesktopBackend::DesktopBackend(World& world, const TestAdNetwork::Settings& ads)
    : services_(world, DesktopDevices(world), ads) {}

}  // namespace engine
