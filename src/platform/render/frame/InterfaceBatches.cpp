#include "platform/render/frame/InterfaceBatches.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/render/frame/FramePacket.h"
#include "platform/ui/UiQuad.h"

namespace engine {

namespace {

InterfaceShape ShapeOf(UiQuadKind kind) {
  switch (kind) {
    case UiQuadKind::Plain: return InterfaceShape::Plain;
    case UiQuadKind::RoundedRect: return InterfaceShape::RoundedRect;
    case UiQuadKind::Circle: return InterfaceShape::Circle;
    case UiQuadKind::Texture: return InterfaceShape::Image;
    case UiQuadKind::Glyph: return InterfaceShape::Glyph;
  }
  return InterfaceShape::Plain;
}

// What the quad samples: an image without a picture is its plain colour, drawn as a shape.
InterfaceBatch SourceOf(const UiQuad& quad) {
  if (quad.kind == UiQuadKind::Glyph) return {InterfaceTexture::FontAtlas, nullptr};
  if (quad.kind == UiQuadKind::Texture && quad.texture != nullptr) return {InterfaceTexture::Image, quad.texture};
  return {InterfaceTexture::None, nullptr};
}

// How far past its edge a shape still colours pixels: the edge is smoothed over one pixel's change
// of the distance (fwidth), up to the square root of 2 pixels across a diagonal.
constexpr float kEdgeSmoothingPixels = 1.5f;

// How far in from each corner, along each side, the shape leaves the pixels clear: a rounded
// corner of radius r lies inside the line that touches it at 45 degrees, r (2 - sqrt 2) from the
// corner; an ellipse inside the lines that touch it there. The line moves out by the edge's
// smoothing (`smoothing`, canvas units), which reaches past it. Zero for shapes that reach their
// corners.
glm::vec2 CornerCut(const UiQuad& quad, glm::vec2 halfSize, float smoothing) {
  constexpr float kSqrt2 = 1.41421356f;
  glm::vec2 tangent(0.0f);
  if (quad.kind == UiQuadKind::Circle) tangent = halfSize * (2.0f - kSqrt2);
  if (quad.kind == UiQuadKind::RoundedRect)
    tangent = glm::vec2(std::min(quad.cornerRadius, std::min(halfSize.x, halfSize.y)) * (2.0f - kSqrt2));
  return glm::max(tangent - kSqrt2 * smoothing, glm::vec2(0.0f));
}

// False for a quad with nothing to fill. A round or rounded shape drawn whole is an octagon that
// leaves out the clear corners, so the rasteriser does not shade and blend pixels it never shows.
bool AppendQuad(const UiQuad& quad, float pixel, std::vector<InterfaceVertex>& vertices) {
  const UiRect& rect = quad.rect;
  const UiRect& visible = quad.visible;
  const glm::vec2 size = rect.size();
  if (size.x <= 0 || size.y <= 0 || visible.max.x <= visible.min.x || visible.max.y <= visible.min.y) return false;
  const glm::vec2 centre = rect.center();
  const glm::vec4 color = quad.color.ToVec4();
  const glm::vec4 shape(size * 0.5f, quad.cornerRadius, static_cast<float>(ShapeOf(quad.kind)));
  const auto corner = [&](glm::vec2 point) {
    const glm::vec2 f = (point - rect.min) / size;
    const glm::vec2 uv = quad.uvAtMin + f * (quad.uvAtMax - quad.uvAtMin);
    return InterfaceVertex{point, uv, color, point - centre, shape};
  };
  const glm::vec2 cut = visible.min == rect.min && visible.max == rect.max
                            ? CornerCut(quad, size * 0.5f, kEdgeSmoothingPixels * pixel)
                            : glm::vec2(0);
  if (cut.x <= 0 || cut.y <= 0) {
    const InterfaceVertex lowLeft = corner(visible.min);
    const InterfaceVertex lowRight = corner({visible.max.x, visible.min.y});
    const InterfaceVertex highLeft = corner({visible.min.x, visible.max.y});
    const InterfaceVertex highRight = corner(visible.max);
    vertices.insert(vertices.end(), {lowLeft, lowRight, highRight, lowLeft, highRight, highLeft});
    return true;
  }
  // Counter-clockwise from the bottom edge's left end, as a fan from the first point.
  const glm::vec2 lo = rect.min;
  const glm::vec2 hi = rect.max;
  const InterfaceVertex octagon[8] = {corner({lo.x + cut.x, lo.y}), corner({hi.x - cut.x, lo.y}),
                                      corner({hi.x, lo.y + cut.y}), corner({hi.x, hi.y - cut.y}),
                                      corner({hi.x - cut.x, hi.y}), corner({lo.x + cut.x, hi.y}),
                                      corner({lo.x, hi.y - cut.y}), corner({lo.x, lo.y + cut.y})};
  for (int i = 1; i + 1 < 8; ++i) vertices.insert(vertices.end(), {octagon[0], octagon[i], octagon[i + 1]});
  return true;
}

}  // namespace

void AddInterfaceLayer(std::span<const UiQuad> quads, glm::vec2 canvasSize, Counted counted, FramePacket& packet) {
  if (quads.empty() || canvasSize.x <= 0 || canvasSize.y <= 0) return;
  InterfaceLayer layer{canvasSize, packet.interfaceBatches.size(), 0};
  // Canvas units per screen pixel, the larger way.
  const glm::vec2 viewport(packet.view.viewport);
  const float pixel =
      viewport.x > 0 && viewport.y > 0 ? std::max(canvasSize.x / viewport.x, canvasSize.y / viewport.y) : 0.0f;
  for (const UiQuad& quad : quads) {
    const std::size_t first = packet.interfaceVertices.size();
    if (!AppendQuad(quad, pixel, packet.interfaceVertices)) continue;
    const InterfaceBatch source = SourceOf(quad);
    InterfaceBatch* last = layer.batchCount > 0 ? &packet.interfaceBatches.back() : nullptr;
    const std::size_t added = packet.interfaceVertices.size() - first;
    if (last != nullptr && last->source == source.source && last->image == source.image) {
      last->count += added;
      continue;
    }
    packet.interfaceBatches.push_back({source.source, source.image, first, added});
    ++layer.batchCount;
  }
  if (layer.batchCount == 0) return;
  packet.interfaceLayers.push_back(layer);
  if (counted == Counted::No) return;
  for (std::size_t i = layer.firstBatch; i < layer.firstBatch + layer.batchCount; ++i) {
    packet.stats.Count(RenderPass::Interface, static_cast<std::int64_t>(packet.interfaceBatches[i].count / 3));
  }
}

}  // namespace engine
