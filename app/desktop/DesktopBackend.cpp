/*
 * Builds the desktop's sound, link and share devices around the world's log and trace, then hands
 * them with the ad settings to services_.
 */
#include "desktop/DesktopBackend.h"

#include "platform/backend/openal/OpenAlAudioDevice.h"
#include "platform/backend/posix/DesktopShareSheet.h"
#include "platform/backend/posix/DesktopUrlOpener.h"
#include "platform/core/World.h"

namespace engine {

namespace {

BackendServices::Devices DesktopDevices(World& world) {
  BackendServices::Devices devices;
  devices.audio = OpenAlAudioDevice::OpenOrSilent(world.log());
  devices.urls = std::make_unique<DesktopUrlOpener>(world.log(), &world.trace());
  devices.shareSheet = std::make_unique<DesktopShareSheet>(world.log(), &world.trace());
  return devices;  // the frame source is the window's, set once it is open
}

}  // namespace

// DesktopDevices runs while services_ is being initialised, so the world's log and trace must
// already be usable by then.
DesktopBackend::DesktopBackend(World& world, const TestAdNetwork::Settings& ads)
    : services_(world, DesktopDevices(world), ads) {}

}  // namespace engine
