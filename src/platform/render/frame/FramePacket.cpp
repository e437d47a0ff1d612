/*
 * Resets every field of the packet, so that a builder can append to it; a new field needs its
 * reset here too.
 */
#include "platform/render/frame/FramePacket.h"

namespace engine {

void FramePacket::Clear() {
  view = {};
  items.clear();
  opaqueRuns.clear();
  transparentRuns.clear();
  overlayRuns.clear();
  trailVertices.clear();
  trails.clear();
  particles.clear();
  particleBatches.clear();
  interfaceVertices.clear();
  interfaceBatches.clear();
  interfaceLayers.clear();
  fontAtlas = nullptr;
  stats = {};
}

}  // namespace engine
