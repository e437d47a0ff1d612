/*
 * Derives the drawn colours from a level's authored ones, without any state, so equal input gives
 * equal looks. The sky is settled first, against the authored deadly colour; the deadly slices,
 * pillar and top bar then build on that adjusted sky.
 */
#include "content/LevelPalette.h"

#include "content/ColorContrast.h"
#include "gameplay/level/LevelConfig.h"

namespace brelloq {

namespace {

// Goes from a at t 0 to b at t 1, always opaque.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A level without groups falls back to the ball's colour, as front() needs a non-empty list.
engine::Color FirstStack(const LevelColors& level) { return level.stacks.empty() ? level.ball : level.stacks.front(); }

// `wanted`, moved until it stands out from the sky's top as drawn.
engine::Color OnSky(engine::Color wanted, const LevelColors& level) {
  const engine::Color sky[] = {SkyColorsOf(level).top};
  return WithContrast(wanted, sky);
}

}  // namespace

LevelColors LevelColors::Of(const LevelConfig& config) {
  LevelColors level{
      config.BackgroundTopColor(), config.BackgroundBottomColor(), config.PlayerColor(), config.DeadlyPartColor(), {}};
  for (const auto& stack : config.ListStackConfig()) level.stacks.push_back(stack.StackColor());
  return level;
}

SkyColors SkyColorsOf(const LevelColors& level) {
  const engine::Color deadly[] = {level.deadly};
  return {WithContrast(level.skyTop, deadly), WithContrast(level.skyBottom, deadly)};
}

// Measured against the sky already lifted, while SkyColorsOf uses the authored deadly colour, so
// the two adjustments don't chase each other.
engine::Color DeadlySliceColor(const LevelColors& level) {
  const SkyColors sky = SkyColorsOf(level);
  std::vector<engine::Color> backgrounds{sky.top, sky.bottom};
  backgrounds.insert(backgrounds.end(), level.stacks.begin(), level.stacks.end());
  return WithContrast(level.deadly, backgrounds);
}

engine::Color PillarColor(const LevelColors& level) {
  return Mix(SkyColorsOf(level).top, engine::Color::White(), 0.3f);
}

// A stack channel of 0.8 gives 0.68 in the body and 0.92 in the band.
PlatformColors PlatformColorsOf(const LevelColors& level) {
  const engine::Color stack = FirstStack(level);
  return {Mix(stack, engine::Color::Black(), 0.15f), level.ball, Mix(stack, engine::Color::White(), 0.6f)};
}

TopBarColors TopBarColorsOf(const LevelColors& level) {
  TopBarColors bar;
  bar.current = OnSky(level.ball, level);
  // Chosen after the circle's colour has moved, so the text suits the colour drawn.
  bar.currentText = TextColorOn(bar.current);
  bar.next = OnSky(Mix(FirstStack(level), engine::Color::Black(), 0.25f), level);
  bar.nextText = TextColorOn(bar.next);
  bar.progress = bar.current;
  bar.track = bar.currentText;
  return bar;
}

}  // namespace brelloq
