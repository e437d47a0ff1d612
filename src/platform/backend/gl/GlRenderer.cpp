/*
 * Runs a frame from world to window. Render builds the packet, adds the overlays to it and passes
 * it to Draw, which sets up the target, draws the scene and then the interface, and resolves. The
 * passes share the two caches, the instance buffer and the frame number that the caches use for
 * eviction. When fragments are counted, the counter takes the frame target's place and Mark closes
 * each pass's share.
 */
#include "platform/backend/gl/GlRenderer.h"

#include <glm/common.hpp>

#include "platform/ads/network/AdCardOverlay.h"
#include "platform/core/World.h"
#include "platform/render/StatsPanel.h"
#include "platform/render/frame/InterfaceBatches.h"
#include "platform/ui/Font.h"

namespace engine {

namespace {

constexpr std::int64_t kEvictEveryFrames = 120;

}  // namespace

// The meshes and the mesh pass are given the instance buffer's name, so `instances_` must stay
// declared ahead of them: members are built in declaration order, not in the order of this list.
GlRenderer::GlRenderer(int wantedSamples)
    : meshes_(instances_.name),
      target_(wantedSamples),
      meshPass_(meshes_, textures_, instances_.name),
      trailPass_(textures_),
      particlePass_(textures_),
      interfacePass_(textures_) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::CheckPrograms() {
  background_.CheckProgram();
  meshPass_.CheckPrograms();
  trailPass_.CheckProgram();
  particlePass_.CheckProgram();
  interfacePass_.CheckPrograms();
}

// These conditions repeat those under which DrawScene uses each pass. A pass added there needs its
// check here too, or the first frame waits for its program in the middle of drawing.
void GlRenderer::CheckProgramsFor(const FramePacket& packet) {
  if (packet.view.hasCamera) {
    if (packet.view.hasBackdrop) background_.CheckProgram();
    meshPass_.CheckProgramsFor(packet);
    if (!packet.trails.empty()) trailPass_.CheckProgram();
    if (!packet.particleBatches.empty()) particlePass_.CheckProgram();
  }
  interfacePass_.CheckProgramsFor(packet);
}

void GlRenderer::Render(World& world) {
  builder_.Build(world, packet_);
  AddOverlays(world);
  Draw(packet_);
}

// The layers go in after the packet is built and in this order, so the stats panel ends up over
// the ad card.
void GlRenderer::AddOverlays(World& world) {
  const glm::ivec2 screen = packet_.view.viewport;
  if (screen.x <= 0 || screen.y <= 0) return;
  const Font& font = Font::Default(world.log());
  const glm::vec2 canvas = AdCardOverlay::CanvasSize(screen);
  if (adCard_ != nullptr && adCard_->IsShowing()) {
    AddInterfaceLayer(adCard_->Build(font, screen), canvas, Counted::Yes, packet_);
  }
  if (!statsLines_.empty()) AddInterfaceLayer(BuildStatsPanel(font, statsLines_, canvas), canvas, Counted::No, packet_);
}

void GlRenderer::Draw(const FramePacket& packet) {
  // Frames with an empty viewport are counted as well. If the first is one of them, the joint
  // check below is skipped and each program is checked at its first use.
  ++frame_;
  const glm::ivec2 viewport = packet.view.viewport;
  if (viewport.x <= 0 || viewport.y <= 0) return;

  if (frame_ == 1) CheckProgramsFor(packet);
  fragments_ = {};
  if (counter_) {
    counter_->Begin(viewport.x, viewport.y);
  } else {
    target_.Begin(viewport.x, viewport.y);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear obeys the depth mask, so writes must be on before DrawScene clears the depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawScene(packet);
  interfacePass_.Draw(packet, frame_);
  Mark(RenderPass::Interface);
  if (counter_) {
    counter_->End();
  } else {
    target_.Resolve();
  }

  if (frame_ % kEvictEveryFrames == 0) {
    meshes_.EvictUnused(frame_);
    textures_.EvictUnused(frame_);
  }
}

void GlRenderer::DrawScene(const FramePacket& packet) {
  const FrameView& view = packet.view;
  // The clear goes through no shader, so the tint is mixed in here: a channel of 0.8 under a black
  // tint of amount 0.5 clears to 0.4.
  const glm::vec3 clear =
      glm::mix(glm::vec3(view.clearColor.r, view.clearColor.g, view.clearColor.b), glm::vec3(view.tint), view.tint.a);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClearDepthf(1.0f);
  if (!view.hasBackdrop) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // The backdrop covers every pixel, so the colour needs no clear; a tiled GPU is told not to
    // load the last frame instead.
    const GLenum colour = counter_ || target_.samples() > 0 ? GL_COLOR_ATTACHMENT0 : GL_COLOR;
    // GL names the colour buffer differently for the window's framebuffer (GL_COLOR) and for a
    // framebuffer object (GL_COLOR_ATTACHMENT0); the wrong name is an error and invalidates
    // nothing.
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &colour);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (!view.hasCamera) return;

  // One upload serves the opaque, transparent and overlay draws below, so it must come before the
  // first of them.
  meshPass_.Upload(packet);
  if (view.hasBackdrop) background_.Draw(view);  // first, under everything
  Mark(RenderPass::Backdrop);
  meshPass_.Draw(packet, packet.opaqueRuns, frame_);
  Mark(RenderPass::Opaque);
  meshPass_.Draw(packet, packet.transparentRuns, frame_);
  Mark(RenderPass::Transparent);
  trailPass_.Draw(packet, frame_);
  Mark(RenderPass::Trails);
  particlePass_.Draw(packet, frame_);
  Mark(RenderPass::Particles);
  if (!packet.overlayRuns.empty()) {
    glDepthFunc(GL_ALWAYS);  // over the scene; back faces culled, a convex mesh still hides its own
    meshPass_.Draw(packet, packet.overlayRuns, frame_);
    // The interface is drawn after this, so the frame's usual depth test is put back.
    glDepthFunc(GL_LEQUAL);
  }
  Mark(RenderPass::Overlay);
}

// Calling this again keeps the existing counter. Nothing here clears it, so counting lasts for the
// renderer's lifetime.
bool GlRenderer::CountFragments() {
  if (!counter_ && GlFragmentCounter::IsSupported()) counter_ = std::make_unique<GlFragmentCounter>();
  return counter_ != nullptr;
}

void GlRenderer::Mark(RenderPass pass) {
  if (counter_) counter_->Count(pass, fragments_);
}

}  // namespace engine
