#pragma once

#include <vector>

#include "platform/core/Color.h"

namespace brelloq {

struct LevelConfig;

// The colours a level is authored with, and the looks derived from them: the tower's pillar and
// finishing platform, the deadly slices and the top bar take the level's palette, each with a
// contrast of at least kMinimumContrast against what it is seen on.
struct LevelColors {
  engine::Color skyTop;
  engine::Color skyBottom;
  engine::Color ball;
  engine::Color deadly;
  std::vector<engine::Color> stacks;  // every group's, in the table's order

  static LevelColors Of(const LevelConfig& config);
};

// The sky as drawn: each end of the gradient as authored, unless it is so dark that the deadly
// slices would melt into it; then it is lifted, keeping its hue, until they stand out (a night
// sky becomes a deep blue night).
struct SkyColors {
  engine::Color top;
  engine::Color bottom;
};
SkyColors SkyColorsOf(const LevelColors& level);

// Deadly slices stand out from the sky as drawn, at both ends, and from every group's slices:
// the authored colour, moved only if it has to be.
engine::Color DeadlySliceColor(const LevelColors& level);

// The pillar: a pale tone of the sky's top as drawn, so it recedes into the backdrop instead of
// standing over the tower in grey.
engine::Color PillarColor(const LevelColors& level);

// The finishing platform: a body in the first group's colour with a target of rings on its top,
// the ball's colour in the middle and a light band round it.
struct PlatformColors {
  engine::Color body;
  engine::Color bullseye;
  engine::Color band;
};
PlatformColors PlatformColorsOf(const LevelColors& level);

// The top bar on the sky's top colour as drawn: the current level's circle in the ball's colour and the
// next one's in the first group's, each moved until it stands out from the sky; their numbers in
// white or near-black, whichever reads; the progress fill in the current circle's colour on a
// track in its number's colour.
struct TopBarColors {
  engine::Color current;
  engine::Color currentText;
  engine::Color next;
  engine::Color nextText;
  engine::Color track;
  engine::Color progress;
};
TopBarColors TopBarColorsOf(const LevelColors& level);

}  // namespace brelloq
