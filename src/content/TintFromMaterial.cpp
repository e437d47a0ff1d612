/*
 * Copies a material's current colour into particle start colours and a trail, reading each alpha
 * back from the field it is about to overwrite, so running it every frame changes nothing while
 * the material stays the same.
 */
#include "content/TintFromMaterial.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/TrailRenderer.h"

namespace brelloq {

namespace {

engine::Color WithRgb(engine::Color rgb, float alpha) { return {rgb.r, rgb.g, rgb.b, alpha}; }

}  // namespace

void TintFromMaterial::Apply() {
  if (!source) return;
  const engine::Color color = source->color();
  // Moves each channel lighterShare of the way to 1: 0.2 with a share of 0.3 gives 0.2 + 0.8 * 0.3
  // = 0.44.
  const engine::Color lighter(color.r + (1 - color.r) * lighterShare, color.g + (1 - color.g) * lighterShare,
                              color.b + (1 - color.b) * lighterShare);
  for (engine::ParticleSystem* system : systems) {
    engine::MinMax<engine::Color>& start = system->main().startColor;
    start = {WithRgb(color, start.min.a), WithRgb(lighter, start.max.a)};
  }
  if (trail) {
    trail->startColor = WithRgb(color, trail->startColor.a);
    trail->endColor = WithRgb(lighter, trail->endColor.a);
  }
}

}  // namespace brelloq
