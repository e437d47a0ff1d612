/*
 * Turns the world's mesh and sprite renderers into sorted draw items and instanced runs. Collect
 * first stores the eye, the view axis and the pixel scale, which the helpers then read; it culls
 * each renderer, appends its items and leaves SortAndGroup to order them. Runs are index ranges
 * into the item list, so the items must stay put once the runs are made. The run lists are only
 * appended to and must come in empty, while the finished items are swapped into the packet.
 */
#include "platform/render/frame/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

constexpr const char* kEmission = "_Emission";
// A lower detail version is drawn where it strays from the full mesh by less than this: half a
// pixel, as the corners of a coarser outline show before its error reaches a whole one.
constexpr float kMostErrorPixels = 0.5f;

DrawLook LookOf(const Material& material, const Texture* texture) {
  // Other shading models get a fixed zero emission, so an emission property left on such a
  // material cannot split its look from that of its neighbours.
  const bool lit = material.shader().model() == ShadingModel::SelfIlluminDiffuse;
  return {&material.shader(), material.color(), lit ? material.GetColor(kEmission) : Color{0, 0, 0, 0}, texture};
}

bool IsTransparent(const Material& material) { return material.blendMode() != BlendMode::Opaque; }

// The unit quad scaled to the sprite's size and moved so the pivot sits at the object's origin.
glm::mat4 SpriteMatrix(const SpriteRenderer& sprite) {
  const glm::vec2 size = sprite.sprite.size;
  // A 2 by 4 sprite with its pivot at (0.5, 0) gets the centre (0, 2), so its bottom edge passes
  // through the object's origin.
  const glm::vec2 centre = (glm::vec2(0.5f) - sprite.sprite.pivot) * size;
  const glm::mat4 local = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f)), glm::vec3(size, 1.0f));
  return sprite.transform().localToWorldMatrix() * local;
}

}  // namespace

const Material* DrawList::Collect(World& world, const Camera& camera, const Mesh& spriteQuad,
                                  const Material& spriteMaterial, FramePacket& packet) {
  items_.clear();
  const Material* background = nullptr;
  const Camera::Planes planes = camera.FrustumPlanes(camera.aspect());
  eye_ = camera.transform().position();
  forward_ = camera.transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  // The screen's half height over the tangent of half the view angle: 1080 pixels at 90 degrees
  // give 540 / 1 = 540 pixels per unit at depth 1.
  pixelsAtUnitDepth_ =
      0.5f * static_cast<float>(world.screen().height) / std::tan(0.5f * glm::radians(camera.fieldOfView));

  for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
    const Material* material = renderer->sharedMaterial().get();
    if (!renderer->mesh || material == nullptr) continue;
    // Tested before culling, so a backdrop counts even when its mesh is out of view. Later ones
    // are skipped and never drawn as meshes.
    if (material->shader().model() == ShadingModel::GradientVertical) {
      if (background == nullptr) background = material;
      continue;
    }
    const glm::mat4 model = renderer->transform().localToWorldMatrix();
    if (!Camera::IsInside(planes, renderer->mesh->bounds().Transformed(model))) continue;
    const Mesh& mesh = DetailFor(*renderer->mesh, model);
    // The outline goes in first: the stable transparent sort keeps insertion order between items
    // of equal queue, sorting order and depth.
    if (material->outline().width > 0) AddOutline(mesh, *material, model, *renderer);
    Add(mesh, *material, material->mainTexture().get(), {model, glm::vec4(1.0f)}, 0, *renderer);
  }

  for (SpriteRenderer* sprite : world.FindObjectsOfType<SpriteRenderer>()) {
    const Material& material = sprite->sharedMaterial ? *sprite->sharedMaterial : spriteMaterial;
    if (!Camera::IsInside(planes, sprite->bounds())) continue;
    const Texture* texture = sprite->sprite.texture ? sprite->sprite.texture.get() : material.mainTexture().get();
    // The sprite's own colour travels in the instance and not in the look, so neighbouring sprites
    // of different colours can still share a run.
    Add(spriteQuad, material, texture, {SpriteMatrix(*sprite), sprite->color().ToVec4()}, sprite->sortingOrder,
        *sprite);
  }
  SortAndGroup(packet);
  return background;
}

const Mesh& DrawList::DetailFor(const Mesh& mesh, const glm::mat4& model) const {
  if (!mesh.lowerDetail.mesh) return mesh;
  // The longest axis decides under uneven scaling, so the error on screen is never underestimated.
  const float scale =
      std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
  const Bounds& box = mesh.bounds();
  const glm::vec3 centre(model * glm::vec4(box.center, 1.0f));
  // Depth of the near side of a sphere round the bounds. At zero or less the sphere reaches the
  // eye's plane, where the division below has no meaning, so the full mesh is kept.
  const float nearest = glm::dot(centre - eye_, forward_) - scale * glm::length(box.extents);
  if (nearest <= 0.0f) return mesh;
  const float pixelsPerLocalUnit = pixelsAtUnitDepth_ * scale / nearest;
  const Mesh* chosen = &mesh;
  // With 540 pixels at unit depth, scale 2 and nearest 20, a local unit covers 54 pixels: an error
  // of 0.01 shows as 0.54 and the full mesh stays. At nearest 25 it shows as 0.43 and the lower
  // version is taken. The walk ends at the first step that is too coarse.
  while (chosen->lowerDetail.mesh && chosen->lowerDetail.error * pixelsPerLocalUnit < kMostErrorPixels) {
    chosen = chosen->lowerDetail.mesh.get();
  }
  return *chosen;
}

void DrawList::AddOutline(const Mesh& mesh, const Material& material, const glm::mat4& model, const Component& source) {
  const Material::Outline& outline = material.outline();
  const glm::vec3 centre = mesh.bounds().center;
  // Read from right to left: the bounds' centre moves to the origin, the mesh grows there, then
  // moves back. Scaling about the mesh's own origin would push an off-centre outline to one side.
  // A width of 0.1 makes it 1.1 times as large.
  const glm::mat4 grown = model * glm::translate(glm::mat4(1.0f), centre) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(1.0f + outline.width)) *
                          glm::translate(glm::mat4(1.0f), -centre);
  Add(mesh, material, nullptr, {grown, glm::vec4(outline.shade, outline.shade, outline.shade, 1.0f)}, 0, source);
  DrawItem& item = items_.back();
  item.look.backFaces = true;
  // At the depth of what it outlines, so the sorts keep it just before.
  item.depth = glm::dot(glm::vec3(model[3]) - eye_, forward_);
}

void DrawList::Add(const Mesh& mesh, const Material& material, const Texture* texture, const DrawInstance& instance,
                   int sortingOrder, const Component& source) {
  if (mesh.triangleCount() == 0) return;  // nothing to draw
  DrawItem item;
  item.mesh = &mesh;
  item.look = LookOf(material, texture);
  item.instance = instance;
  item.queue = material.renderQueue();
  item.sortingOrder = sortingOrder;
  // Measured to the object's origin, not to the middle of its mesh.
  item.depth = glm::dot(glm::vec3(instance.model[3]) - eye_, forward_);
  item.source = &source;
  // Opaque queues below Transparent draw first; a transparent material in a low queue still
  // blends, so it goes with the transparent items.
  if (IsTransparent(material) && item.queue < RenderQueue::Transparent) item.queue = RenderQueue::Transparent;
  items_.push_back(item);
}

void DrawList::SortAndGroup(FramePacket& packet) {
  const auto transparent = [](const DrawItem& item) { return item.queue >= RenderQueue::Transparent; };
  const auto split =
      std::stable_partition(items_.begin(), items_.end(), [&](const DrawItem& item) { return !transparent(item); });
  // Near to far inside each run, so the depth test spares the pixels hidden behind.
  std::sort(items_.begin(), split, [](const DrawItem& a, const DrawItem& b) {
    // Look and mesh are compared before depth so that equal ones end up side by side, ready to
    // merge below.
    return std::tuple(a.queue, a.look.Key(), a.mesh, a.depth) < std::tuple(b.queue, b.look.Key(), b.mesh, b.depth);
  });
  std::stable_sort(split, items_.end(), [](const DrawItem& a, const DrawItem& b) {
    // Negated so that the farther item comes first: depths 10 and 4 compare as -10 and -4. Depth
    // only decides between items of the same queue and sorting order.
    return std::tuple(a.queue, a.sortingOrder, -a.depth) < std::tuple(b.queue, b.sortingOrder, -b.depth);
  });

  const auto opaqueCount = static_cast<std::size_t>(split - items_.begin());
  // The transparent items sorted by queue: those from Overlay up come last.
  const auto runsOf = [&](std::size_t i) -> std::vector<MeshRun>& {
    if (i < opaqueCount) return packet.opaqueRuns;
    return items_[i].queue >= RenderQueue::Overlay ? packet.overlayRuns : packet.transparentRuns;
  };
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto& runs = runsOf(i);
    // Only neighbours merge, which preserves the back-to-front order: meshes A, A, B, A with one
    // look give the runs {0, 2}, {2, 1} and {3, 1}.
    const bool joins = !runs.empty() && i > 0 && &runsOf(i - 1) == &runs && items_[i].mesh == items_[i - 1].mesh &&
                       items_[i].look == items_[i - 1].look;
    if (joins) {
      ++runs.back().count;
    } else {
      runs.push_back({i, 1});
    }
  }
  // Runs whose nearest item is nearer draw first, for the same reason.
  std::stable_sort(packet.opaqueRuns.begin(), packet.opaqueRuns.end(), [this](const MeshRun& a, const MeshRun& b) {
    // Only the runs move here, so their indices still hold. A run's first item is its nearest, as
    // depth was the last sort key.
    const DrawItem& first = items_[a.first];
    const DrawItem& second = items_[b.first];
    return std::tuple(first.queue, first.depth) < std::tuple(second.queue, second.depth);
  });
  packet.items.swap(items_);
}

}  // namespace engine
