/*
 * Builds a whole frame packet from a world: the scene first, then the interface on top. Build
 * clears the packet, since the later steps append to it. BuildScene collects meshes and sprites,
 * settles the backdrop and fills in the camera before it gathers trails and particles, which need
 * the camera's position and axes. Without a main camera the scene is left out and the interface is
 * still built.
 */
#include "platform/render/frame/FrameBuilder.h"

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshMakers.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/frame/EffectVertices.h"
#include "platform/render/frame/InterfaceBatches.h"
#include "platform/render/frame/ScreenTint.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"

namespace engine {

namespace {

// With no Light in the scene: a sun high up, over the viewer's right shoulder.
const glm::vec3 kDefaultSunDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, -0.45f));

glm::vec3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void SetBackdrop(const Material& material, FrameView& view) {
  const Color tint = material.color();
  view.hasBackdrop = true;
  view.backdropTop = Times(material.GetColor("_TopColor"), tint);
  view.backdropBottom = Times(material.GetColor("_BottomColor"), tint);
}

void SetCameraAndLight(World& world, const Camera& camera, FrameView& view) {
  const Transform& eye = camera.transform();
  // Build has already returned if either side is zero or less, so this division is defined.
  const float aspect = static_cast<float>(view.viewport.x) / static_cast<float>(view.viewport.y);
  view.viewProjection = camera.ViewProjectionMatrix(aspect);
  view.cameraPosition = eye.position();
  view.cameraRight = eye.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  view.cameraUp = eye.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  // Only one light is used. With none, just the direction is replaced, and the colour keeps the
  // white default of FrameView.
  if (const Light* sun = world.FindObjectOfType<Light>()) {
    view.sunDirection = sun->direction();
    view.sunColor = Rgb(sun->color) * sun->intensity;
  } else {
    view.sunDirection = kDefaultSunDirection;
  }
  const RenderSettings& settings = world.System<RenderSettings>();
  view.ambient = Rgb(settings.ambientColor);
  // The fog fades into the backdrop's colours, or the clear colour where there is none.
  if (settings.fog && settings.fogEndDistance > settings.fogStartDistance) {
    view.fogStart = settings.fogStartDistance;
    // A start of 10 and an end of 60 give 0.02 per unit, so a depth of 35 is (35 - 10) x 0.02 =
    // 0.5, half fogged.
    view.fogPerDistance = 1.0f / (settings.fogEndDistance - settings.fogStartDistance);
  }
}

void CountMeshRuns(const std::vector<MeshRun>& runs, RenderPass pass, FramePacket& packet) {
  for (const MeshRun& run : runs) {
    // All items of a run share one mesh, so the first one's triangle count holds for each copy.
    const Mesh& mesh = *packet.items[run.first].mesh;
    packet.stats.Count(pass, static_cast<std::int64_t>(mesh.triangleCount()) * static_cast<std::int64_t>(run.count));
  }
}

}  // namespace

// The quad has to be one unit a side, because the draw list scales it by each sprite's size.
FrameBuilder::FrameBuilder()
    : spriteQuad_(MakeQuad(1.0f, 1.0f)), spriteMaterial_(Material::Create(*Shader::Find("Sprites/Default"))) {}

FrameBuilder::~FrameBuilder() = default;

void FrameBuilder::Build(World& world, FramePacket& packet) {
  packet.Clear();
  packet.view.viewport = {world.screen().width, world.screen().height};
  // The packet stays empty but for its viewport, and no interface layer is added.
  if (packet.view.viewport.x <= 0 || packet.view.viewport.y <= 0) return;
  BuildScene(world, packet);
  const Font& font = Font::Default(world.log());
  packet.fontAtlas = &font.Atlas();
  interface_.Build(world.System<EventSystem>());
  std::span<const UiQuad> quads = interface_.quads();
  // A dim over a scene is mixed in by the scene's own passes; with no scene, a screen-filling
  // colour (a view's background) is mixed into the clear, which costs a software rasteriser next
  // to nothing where a blended layer costs a full-screen pass.
  quads = quads.subspan(FoldScreenTints(quads, interface_.canvasSize(), packet.view.tint));
  AddInterfaceLayer(quads, interface_.canvasSize(), Counted::Yes, packet);
}

void FrameBuilder::BuildScene(World& world, FramePacket& packet) {
  FrameView& view = packet.view;
  const Camera* camera = Camera::Main(world);
  if (camera == nullptr) return;
  view.hasCamera = true;
  view.clearColor = camera->backgroundColor;
  if (const Material* background = drawList_.Collect(world, *camera, *spriteQuad_, *spriteMaterial_, packet)) {
    SetBackdrop(*background, view);
  } else {
    // Fog fades towards these two colours, so they are set even though hasBackdrop stays false.
    view.backdropTop = view.clearColor;
    view.backdropBottom = view.clearColor;
  }
  // Has to come before CollectTrails and CollectParticles, which would otherwise face their strips
  // and sort their batches by the default camera axes.
  SetCameraAndLight(world, *camera, view);

  CountMeshRuns(packet.opaqueRuns, RenderPass::Opaque, packet);
  if (view.hasBackdrop) packet.stats.Count(RenderPass::Backdrop, 1);
  CountMeshRuns(packet.transparentRuns, RenderPass::Transparent, packet);
  CollectTrails(world, packet);
  CollectParticles(world, packet);
  CountMeshRuns(packet.overlayRuns, RenderPass::Overlay, packet);
}

}  // namespace engine
