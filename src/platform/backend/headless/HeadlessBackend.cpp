#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/Camera.h"
#include "platform/World.h"

namespace engine {

HeadlessBackend::HeadlessBackend(World& world, const TestAdNetwork::Settings& ads)
    : world_(world),
      clips_(Files::Combine(world.contentDir(), "audio"), &world.log()),
      urls_(world.log(), &world.trace()),
      shareSheet_(world.log(), &world.trace()),
      frameSource_(world.screen().width, world.screen().height, Color::Black()),
      adNetwork_(ads, &world.trace()),
      ads_(adNetwork_) {
  services_.audio = &audio_;
  services_.clips = &clips_;
  services_.urls = &urls_;
  services_.shareSheet = &shareSheet_;
  services_.frameSource = &frameSource_;
  services_.ads = &ads_;
  world.SetPlatform(services_);
  // Nothing is drawn: the finished frame is the screen filled with the camera's background.
  world.SetRenderHook([this](World& w) {
    frameSource_.SetSize(w.screen().width, w.screen().height);
    if (const Camera* camera = Camera::Main(w)) frameSource_.SetBackground(camera->backgroundColor);
  });
}

bool HeadlessBackend::BeforeFrame(double realSeconds) {
  audio_.Update(realSeconds - lastRealSeconds_);
  lastRealSeconds_ = realSeconds;
  adNetwork_.AdvanceTo(realSeconds);
  return !adNetwork_.IsShowing();
}

}  // namespace engine
