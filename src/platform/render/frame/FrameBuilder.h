#pragma once

#include <memory>

#include "platform/render/frame/DrawList.h"
#include "platform/render/frame/FramePacket.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Material;
class Mesh;
class World;

// Makes a world's frame packet: the view from the main camera, its meshes and sprites (culled,
// at their level of detail, in runs), trails, particles and the interface of its canvases as the
// first interface layer. Every backend builds its frames with one, so what the window draws and
// what a headless run counts are the same draws.
class FrameBuilder {
 public:
  FrameBuilder();
  FrameBuilder(const FrameBuilder&) = delete;
  FrameBuilder& operator=(const FrameBuilder&) = delete;
  ~FrameBuilder();

  // Replaces `packet` with the frame of `world` at world.screen()'s size (the drawable's pixels).
  // Further layers (an ad card, a stats panel) may be added after it with AddInterfaceLayer.
  void Build(World& world, FramePacket& packet);

 private:
  void BuildScene(World& world, FramePacket& packet);

  DrawList drawList_;
  UiDrawList interface_;
  std::shared_ptr<Mesh> spriteQuad_;
  std::shared_ptr<Material> spriteMaterial_;
};

}  // namespace engine
