/*
 * Recolours the scene from the colours the level start left in its materials. SceneColors copies
 * them into a LevelColors, the palette functions derive the looks from that copy, and Start writes
 * the results to the materials, the confetti and the top bars it finds.
 */
#include "content/LevelLook.h"

#include "content/LevelPalette.h"
#include "content/views/TopBarLook.h"
#include "gameplay/ball/PlayerController.h"
#include "gameplay/manager/IngameManager.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"

namespace brelloq {

namespace {

// Moves each channel the share t of its way to 1: at 0.35, 0.2 becomes 0.48.
engine::Color Lighter(engine::Color color, float t) {
  return {color.r + (1 - color.r) * t, color.g + (1 - color.g) * t, color.b + (1 - color.b) * t, 1};
}

// The level's colours as the level start laid them: the groups in the tower's order, top first.
LevelColors SceneColors(const IngameManager& manager) {
  LevelColors level{manager.backgroundMaterial->GetColor("_TopColor"),
                    manager.backgroundMaterial->GetColor("_BottomColor"),
                    PlayerController::Instance->playerMaterial->color(),
                    manager.deadlyStackPartMaterial->color(),
                    {}};
  for (const StackData& group : manager.ListStackData()) level.stacks.push_back(group.StackColor());
  return level;
}

}  // namespace

void LevelLook::Start() {
  const IngameManager* manager = IngameManager::Instance;
  if (!manager || !PlayerController::Instance) return;
  // Copied before the first SetColor: the sky and deadly colours go back into the materials they
  // are read from, so a later read would give derived colours.
  const LevelColors level = SceneColors(*manager);

  const SkyColors sky = SkyColorsOf(level);
  manager->backgroundMaterial->SetColor("_TopColor", sky.top);
  manager->backgroundMaterial->SetColor("_BottomColor", sky.bottom);
  manager->deadlyStackPartMaterial->SetColor(DeadlySliceColor(level));
  pillar->SetColor(PillarColor(level));
  const PlatformColors platform = PlatformColorsOf(level);
  platformBody->SetColor(platform.body);
  platformBullseye->SetColor(platform.bullseye);
  platformBand->SetColor(platform.band);

  std::vector<engine::Color> colors{level.ball};
  colors.insert(colors.end(), level.stacks.begin(), level.stacks.end());
  colors.push_back(engine::Color(1, 0.85f, 0.3f));  // gold, whatever the level
  // Ball and gold keep the list from being empty. With two groups, effects 0 to 5 take ball, group
  // 0, group 1, gold, ball, group 0.
  for (std::size_t i = 0; i < confetti.size(); ++i) {
    const engine::Color color = colors[i % colors.size()];
    confetti[i]->main().startColor = {color, Lighter(color, 0.35f)};
  }

  const TopBarColors bar = TopBarColorsOf(level);
  for (views::TopBarLook* look : world().FindObjectsOfType<views::TopBarLook>()) look->Apply(bar);
}

}  // namespace brelloq
