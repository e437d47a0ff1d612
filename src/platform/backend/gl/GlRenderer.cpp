#include "platform/backend/gl/GlRenderer.h"

#include <glm/geometric.hpp>

#include "platform/ads/network/AdCardOverlay.h"
#include "platform/backend/gl/GlFrameContext.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/StatsPanel.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"

namespace engine {

namespace {

constexpr std::int64_t kEvictEveryFrames = 120;
// With no Light in the scene: a sun high up, over the viewer's right shoulder.
const glm::vec3 kDefaultSunDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, -0.45f));

glm::vec3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }

// The world's fog as the passes take it: fading into the backdrop's colours.
void SetFog(const RenderSettings& settings, const Backdrop& backdrop, GlFrameContext& frame) {
  if (!settings.fog || settings.fogEndDistance <= settings.fogStartDistance) return;
  frame.fogStart = settings.fogStartDistance;
  frame.fogPerDistance = 1.0f / (settings.fogEndDistance - settings.fogStartDistance);
  frame.fogTop = Rgb(backdrop.top);
  frame.fogBottom = Rgb(backdrop.bottom);
}

}  // namespace

GlRenderer::GlRenderer(int wantedSamples)
    : meshes_(instances_.name),
      target_(wantedSamples),
      meshPass_(meshes_, textures_, instances_.name),
      trailPass_(textures_),
      particlePass_(textures_),
      interfacePass_(textures_),
      spriteQuad_(MakeQuad(1.0f, 1.0f)),
      spriteMaterial_(Material::Create(*Shader::Find("Sprites/Default"))) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(World& world) {
  ++frame_;
  stats_ = {};
  GlFrameContext frame;
  frame.viewport = {world.screen().width, world.screen().height};
  frame.frame = frame_;
  frame.stats = &stats_;
  if (frame.viewport.x <= 0 || frame.viewport.y <= 0) return;

  target_.Begin(frame.viewport.x, frame.viewport.y);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawScene(world, frame);
  DrawOverlays(world, frame);
  target_.Resolve();

  if (frame_ % kEvictEveryFrames == 0) {
    meshes_.EvictUnused(frame_);
    textures_.EvictUnused(frame_);
  }
}

void GlRenderer::DrawScene(World& world, GlFrameContext& frame) {
  const Camera* camera = Camera::Main(world);
  const Color clear = camera != nullptr ? camera->backgroundColor : Color::Black();
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClearDepthf(1.0f);
  if (camera == nullptr) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  drawList_.Collect(world, *camera, *spriteQuad_, *spriteMaterial_);
  const Backdrop backdrop = drawList_.background() != nullptr ? BackdropOf(*drawList_.background())
                                                              : Backdrop{clear, clear};
  if (drawList_.background() != nullptr) {
    // The backdrop covers every pixel, so the colour needs no clear; a tiled GPU is told not to
    // load the last frame instead.
    const GLenum colour = target_.samples() > 0 ? GL_COLOR_ATTACHMENT0 : GL_COLOR;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &colour);
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  const Transform& eye = camera->transform();
  const float aspect = static_cast<float>(frame.viewport.x) / static_cast<float>(frame.viewport.y);
  frame.viewProjection = camera->ViewProjectionMatrix(aspect);
  frame.cameraPosition = eye.position();
  frame.cameraRight = eye.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  frame.cameraUp = eye.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  if (const Light* sun = world.FindObjectOfType<Light>()) {
    frame.sunDirection = sun->direction();
    frame.sunColor = Rgb(sun->color) * sun->intensity;
  } else {
    frame.sunDirection = kDefaultSunDirection;
  }
  const RenderSettings& settings = world.System<RenderSettings>();
  frame.ambient = Rgb(settings.ambientColor);
  SetFog(settings, backdrop, frame);

  meshPass_.Upload(drawList_);
  if (drawList_.background() != nullptr) background_.Draw(backdrop, frame);
  const int before = stats_.drawCalls;
  meshPass_.Draw(drawList_, drawList_.opaqueRuns(), frame);
  stats_.towerDrawCalls = stats_.drawCalls - before;
  meshPass_.Draw(drawList_, drawList_.transparentRuns(), frame);
  trailPass_.Draw(world, frame);
  particlePass_.Draw(world, frame);
}

void GlRenderer::DrawOverlays(World& world, const GlFrameContext& frame) {
  const Font& font = Font::Default(world.log());
  interface_.Build(world.System<EventSystem>());
  interfacePass_.Draw(interface_.quads(), interface_.canvasSize(), font.Atlas(), frame);

  const glm::ivec2 screen = frame.viewport;
  const glm::vec2 canvas = AdCardOverlay::CanvasSize(screen);
  if (adCard_ != nullptr && adCard_->IsShowing()) {
    interfacePass_.Draw(adCard_->Build(font, screen), canvas, font.Atlas(), frame);
  }
  if (!statsLines_.empty()) {
    GlFrameContext uncounted = frame;
    uncounted.stats = nullptr;
    interfacePass_.Draw(BuildStatsPanel(font, statsLines_, canvas), canvas, font.Atlas(), uncounted);
  }
}

}  // namespace engine
