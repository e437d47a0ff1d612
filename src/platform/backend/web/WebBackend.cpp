#include "platform/backend/web/WebBackend.h"

#include <stdexcept>
#include <string>

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/web/WebPage.h"
#include "platform/backend/web/WebShareSheet.h"
#include "platform/backend/web/WebUrlOpener.h"
#include "platform/core/World.h"

namespace engine {

namespace {

constexpr int kWantedSamples = 4;
// Frames run long when the median one of a second's worth takes more than 1.5 frames at 60 Hz:
// the frame rate is then below 40 a second.
constexpr double kFrameBudgetSeconds = 1.5 / 60;
constexpr std::size_t kFrameWindow = 60;

BackendServices::Devices WebDevices(World& world, std::unique_ptr<AudioDevice> audio, FrameSource& frame) {
  BackendServices::Devices devices;
  devices.audio = std::move(audio);
  devices.urls = std::make_unique<WebUrlOpener>(world.log(), &world.trace());
  devices.shareSheet = std::make_unique<WebShareSheet>(world.log(), &world.trace());
  devices.frameSource = &frame;
  return devices;
}

}  // namespace

WebBackend::WebBackend(World& world, std::unique_ptr<AudioDevice> audio, const TestAdNetwork::Settings& ads)
    : world_(world),
      wantedSamples_(kWantedSamples),
      frameWatch_(kFrameBudgetSeconds, kFrameWindow),
      frameSource_([this] { return canvas_.size(); }),
      services_(world, WebDevices(world, std::move(audio), frameSource_), ads),
      adCard_(&services_.adNetwork()),
      pointer_(canvas_, world.input(), adCard_, [this] { audioGate_.OnGesture(); }) {
  const std::string adClient = web::AdClient();
  if (adClient.empty()) return;
  adPlacement_ = std::make_unique<AdPlacementNetwork>(&world.trace(), [this](bool covered) {
    adCovers_ = covered;
    audioGate_.SetCovered(covered);
  });
  adPlacementAds_ = std::make_unique<MobileAds>(*adPlacement_);
  services_.platform().ads = adPlacementAds_.get();
  world.log().Line("Ads: the Ad Placement API, publisher " + adClient);
}

WebBackend::~WebBackend() {
  world_.SetRenderHook({});
  emscripten_set_webglcontextlost_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextrestored_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
}

std::string WebBackend::Open() {
  const std::string error = canvas_.Open();
  if (!error.empty()) return error;
  MakeRenderer();
  SyncScreen();
  renderer_->Prepare(canvas_.size());
  // The browser holds GL calls until something waits on them, which the first frame's program
  // checks would be: sent now, the shaders compile and the multisampled buffer is allocated in
  // the GPU process while the home scene loads.
  glFlush();
  world_.log().Line("WebGL 2 canvas of " + std::to_string(canvas_.size().x) + " x " + std::to_string(canvas_.size().y) +
                    " pixels, " + std::to_string(renderer_->samples()) + "x multisampling");
  world_.SetRenderHook([this](World& drawn) { DrawFrame(drawn); });
  emscripten_set_webglcontextlost_callback(WebCanvas::kSelector, this, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(WebCanvas::kSelector, this, EM_FALSE, OnContextRestored);
  return {};
}

void WebBackend::MakeRenderer() {
  renderer_.reset();
  renderer_ = std::make_unique<GlRenderer>(wantedSamples_);
  renderer_->SetAdCard(&adCard_);
}

void WebBackend::DrawFrame(World& world) {
  if (!renderer_) return;
  try {
    renderer_->Render(world);
  } catch (const std::runtime_error& failure) {
    renderer_.reset();
    const std::string message = std::string("This browser cannot draw the game: ") + failure.what();
    world_.log().Line(message);
    web::ShowFailure(message);
    return;
  }
  WatchFrameTimes();
}

void WebBackend::WatchFrameTimes() {
  if (!frameWatch_.FrameDrawn(emscripten_get_now() / 1000.0) || renderer_->samples() == 0) return;
  renderer_->DropMultisampling();
  // A renderer made again after a lost context keeps to it.
  wantedSamples_ = 0;
  world_.log().Line("Frames run long: drawing without multisampling from now on");
}

EM_BOOL WebBackend::OnContextLost(int, const void*, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  // While the context is lost the browser ignores every GL call, so the old renderer lets go of
  // its objects quietly here rather than against the next context.
  backend.renderer_.reset();
  backend.world_.log().Line("The browser took the WebGL context away; drawing stops until it comes back");
  // Taking the event (preventing its default) asks the browser to give the context back later.
  return EM_TRUE;
}

EM_BOOL WebBackend::OnContextRestored(int, const void*, void* self) {
  auto& backend = *static_cast<WebBackend*>(self);
  backend.MakeRenderer();
  backend.renderer_->Prepare(backend.canvas_.size());
  backend.world_.log().Line("The WebGL context is back; drawing again");
  return EM_TRUE;
}

void WebBackend::SyncScreen() {
  canvas_.SyncSize();
  world_.screen().width = canvas_.size().x;
  world_.screen().height = canvas_.size().y;
}

}  // namespace engine
