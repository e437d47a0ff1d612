#include "platform/backend/web/WebBackend.h"

#include <stdexcept>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/openal/OpenAlAudioDevice.h"
#include "platform/core/World.h"

namespace engine {

namespace {

constexpr int kWantedSamples = 4;

std::unique_ptr<AudioDevice> OpenAudio(Log& log) {
  std::string reason;
  if (auto device = OpenAlAudioDevice::Create(reason)) return device;
  log.Line("Sound is off: " + reason);
  return std::make_unique<Mixer>();
}

}  // namespace

WebBackend::WebBackend(World& world, const TestAdNetwork::Settings& ads)
    : world_(world),
      frameSource_([this] { return canvas_.size(); }),
      audio_(OpenAudio(world.log())),
      clips_(Files::Combine(world.contentDir(), "audio"), &world.log()),
      urls_(world.log(), &world.trace()),
      shareSheet_(world.log(), &world.trace()),
      adNetwork_(ads, &world.trace()),
      ads_(adNetwork_),
      adCard_(&adNetwork_),
      pointer_(canvas_, world.input(), adCard_, [this] { audioGate_.OnGesture(); }) {
  services_.audio = audio_.get();
  services_.clips = &clips_;
  services_.urls = &urls_;
  services_.shareSheet = &shareSheet_;
  services_.frameSource = &frameSource_;
  services_.ads = &ads_;
  world.SetPlatform(services_);
}

WebBackend::~WebBackend() {
  world_.SetRenderHook({});
  emscripten_set_webglcontextlost_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextrestored_callback(WebCanvas::kSelector, nullptr, EM_FALSE, nullptr);
}

std::string WebBackend::Open() {
  std::string error = canvas_.Open();
  if (error.empty()) error = MakeRenderer();
  if (!error.empty()) return error;
  SyncScreen();
  world_.log().Line("WebGL 2 canvas of " + std::to_string(canvas_.size().x) + " x " + std::to_string(canvas_.size().y) +
                    " pixels, " + std::to_string(renderer_->samples()) + "x multisampling");
  world_.SetRenderHook([this](World& drawn) {
    if (renderer_) renderer_->Render(drawn);
  });
  emscripten_set_webglcontextlost_callback(WebCanvas::kSelector, this, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(WebCanvas::kSelector, this, EM_FALSE, OnContextRestored);
  return {};
}

std::string WebBackend::MakeRenderer() {
  renderer_.reset();
  try {
    renderer_ = std::make_unique<GlRenderer>(kWantedSamples);
  } catch (const std::runtime_error& failure) {
    return std::string("This browser cannot draw the game: ") + failure.what();
  }
  renderer_->SetAdCard(&adCard_);
  return {};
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
  const std::string error = backend.MakeRenderer();
  backend.world_.log().Line(error.empty() ? "The WebGL context is back; drawing again" : error);
  return EM_TRUE;
}

void WebBackend::SyncScreen() {
  canvas_.SyncSize();
  world_.screen().width = canvas_.size().x;
  world_.screen().height = canvas_.size().y;
}

bool WebBackend::BeforeFrame(double realSeconds) {
  audio_->Update(realSeconds - lastRealSeconds_);
  lastRealSeconds_ = realSeconds;
  adNetwork_.AdvanceTo(realSeconds);
  return !adNetwork_.IsShowing();
}

void WebBackend::Redraw() {
  if (renderer_) renderer_->Render(world_);
}

}  // namespace engine
