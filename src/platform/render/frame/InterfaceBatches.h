#pragma once

#include <span>

#include <glm/vec2.hpp>

namespace engine {

struct FramePacket;
struct UiQuad;

// Whether a layer's draws count in the frame's stats: the stats panel's own do not.
enum class Counted { Yes, No };

// Adds `quads` (canvas units over a canvas of `canvasSize` that covers the packet's viewport, in
// drawing order) as the packet's next interface layer: two triangles per quad that has an area to
// fill (six for a round or rounded shape drawn whole, whose clear corners are left out),
// one batch for each run of neighbouring quads that sample the same texture (or none, for
// shapes), so a screen of labels and panels takes a few draws.
void AddInterfaceLayer(std::span<const UiQuad> quads, glm::vec2 canvasSize, Counted counted, FramePacket& packet);

}  // namespace engine
