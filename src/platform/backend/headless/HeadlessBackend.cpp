/*
 * Wires recording services and a plain-colour frame source to a world, and sets a render hook that
 * updates that frame and, if asked, builds a frame packet. The hook captures this object, so the
 * backend must stay in place while the world can render.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {

BackendServices::Devices HeadlessDevices(World& world, FrameSource& frame) {
  BackendServices::Devices devices;
  devices.audio = std::make_unique<Mixer>();
  devices.urls = std::make_unique<RecordingUrlOpener>(world.log(), &world.trace());
  devices.shareSheet = std::make_unique<RecordingShareSheet>(world.log(), &world.trace());
  // Borrowed, unlike the devices above, so the frame must outlive the services.
  devices.frameSource = &frame;
  return devices;
}

}  // namespace

HeadlessBackend::HeadlessBackend(World& world, const TestAdNetwork::Settings& ads)
    : frame_(world.screen().width, world.screen().height, Color::Black()),
      services_(world, HeadlessDevices(world, frame_), ads) {
  // Nothing is drawn: the finished frame is the screen filled with the camera's background.
  world.SetRenderHook([this](World& w) {
    frame_.SetSize(w.screen().width, w.screen().height);
    // With no main camera the previous background stays, black at first.
    if (const Camera* camera = Camera::Main(w)) frame_.SetBackground(camera->backgroundColor);
    if (builder_) builder_->Build(w, packet_);
  });
}

void HeadlessBackend::BuildFramePackets() {
  // Asking again keeps the existing builder.
  if (!builder_) builder_ = std::make_unique<FrameBuilder>();
}

}  // namespace engine
