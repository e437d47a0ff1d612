/*
 * Turns trails and live particles into vertex and quad data in the packet. Both collectors read
 * the camera from packet.view, so that has to be filled in before they run. They append to arrays
 * shared by all strips or batches, and each strip or batch records where its own range starts and
 * how long it is. Triangles are added to the packet's stats along the way.
 */
#include "platform/render/frame/EffectVertices.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleTextures.h"
#include "platform/render/Material.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/frame/FramePacket.h"

namespace engine {

namespace {

// Two vertices per point of a trail with at least two.
void AppendStrip(const TrailRenderer& trail, const FrameView& view, std::vector<TrailVertex>& vertices) {
  const auto& points = trail.points();
  const std::size_t last = points.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const glm::vec3 position = points[i].position;
    // Runs from the previous point to the next, which smooths the bends; an end point stands in
    // for its missing neighbour. Points at x = 0, 1 and 3 give lengths 1, 3 and 2, but only the
    // direction matters, as the side vector is normalised.
    const glm::vec3 along = points[i == last ? last : i + 1].position - points[i == 0 ? 0 : i - 1].position;
    glm::vec3 side = glm::cross(along, view.cameraPosition - position);
    const float length = glm::length(side);
    // Seen end on, the strip has no facing side: lay it along the screen's horizontal.
    side = length > 1e-6f ? side / length : view.cameraRight;
    const float age = trail.Age(points[i]);
    const glm::vec3 half = side * (trail.WidthAt(age) * 0.5f);
    // Runs from 0 at the oldest point to 1 at the newest. The caller skips trails of fewer than
    // two points, so `last` is at least 1 and the division is defined.
    const float u = static_cast<float>(i) / static_cast<float>(last);
    const glm::vec4 color = trail.ColorAt(age).ToVec4();
    vertices.push_back({position - half, {u, 0.0f}, color});
    vertices.push_back({position + half, {u, 1.0f}, color});
  }
}

// Compares texture objects, not pixels: a separate texture with the same picture is still drawn by
// reading it.
ParticleSprite SpriteOf(const Texture* texture) {
  if (texture == SoftBlobTexture().get()) return ParticleSprite::SoftBlob;
  if (texture == SquareTexture().get()) return ParticleSprite::Square;
  return ParticleSprite::Texture;
}

}  // namespace

void CollectTrails(World& world, FramePacket& packet) {
  for (const TrailRenderer* trail : world.FindObjectsOfType<TrailRenderer>()) {
    if (trail->points().size() < 2) continue;
    const Material* material = trail->sharedMaterial.get();
    TrailStrip strip;
    strip.tint = material != nullptr ? material->color() : Color::White();
    strip.texture = material != nullptr ? material->mainTexture().get() : nullptr;
    strip.additive = material != nullptr && material->blendMode() == BlendMode::Additive;
    strip.first = packet.trailVertices.size();
    AppendStrip(*trail, packet.view, packet.trailVertices);
    strip.count = packet.trailVertices.size() - strip.first;
    packet.trails.push_back(strip);
    // A strip of n vertices makes n - 2 triangles: three points give six vertices and four
    // triangles.
    packet.stats.Count(RenderPass::Trails, static_cast<std::int64_t>(strip.count) - 2);
  }
}

void CollectParticles(World& world, FramePacket& packet) {
  const FrameView& view = packet.view;
  // Up cross right, in this order, gives the direction the camera looks in; swapped, it would
  // point backwards and reverse the depth sort.
  const glm::vec3 forward = glm::cross(view.cameraUp, view.cameraRight);
  std::vector<ParticleBatch>& batches = packet.particleBatches;
  for (const ParticleSystem* system : world.System<ParticleSimulation>().systems()) {
    if (!system->isActiveAndEnabled() || system->particles().empty()) continue;
    const glm::mat4 toWorld = system->simulationToWorld();
    const ParticleRenderSettings& settings = system->renderSettings();
    ParticleBatch batch{SpriteOf(settings.texture.get()),
                        settings.texture.get(),
                        settings.blend,
                        settings.billboard,
                        packet.particles.size(),
                        0,
                        glm::dot(system->transform().position() - view.cameraPosition, forward)};
    for (const Particle& particle : system->particles()) {
      const glm::vec3 position = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
      // Only the position goes through the matrix; size and rotation are taken from the particle
      // without the object's scale or turn.
      packet.particles.push_back(
          {glm::vec4(position, particle.size), particle.color.ToVec4(), glm::radians(particle.rotation)});
    }
    batch.count = packet.particles.size() - batch.first;
    batches.push_back(batch);
  }
  // Farthest first; systems at the same depth keep their order.
  std::stable_sort(batches.begin(), batches.end(),
                   [](const ParticleBatch& a, const ParticleBatch& b) { return a.depth > b.depth; });
  // The sort moved batches but not particles, so each `first` still points at its own quads. Each
  // quad is two triangles.
  for (const ParticleBatch& batch : batches) {
    packet.stats.Count(RenderPass::Particles, 2 * static_cast<std::int64_t>(batch.count));
  }
}

}  // namespace engine
