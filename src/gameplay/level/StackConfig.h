#pragma once

#include <vector>

#include "gameplay/level/StackType.h"
#include "platform/core/Color.h"

namespace brelloq {

// One authored group of rings of a level configuration. Read-only once authored.
struct StackConfig {
  int minStackNumber = 20;
  // End of the ring count range: excluded, unless equal to minStackNumber.
  int maxStackNumber = 20;
  // Qualified: the accessor below reuses the type's name.
  brelloq::StackType stackType = brelloq::StackType::STACK_8_PARTS;
  engine::Color stackColor = engine::Color::White();
  float firstStackAngle = 0;  // degrees, yaw of the group's first ring
  int rotationChangeAmount = 2;  // degrees of yaw added from one ring to the next
  // Deadly slice positions, 0-based into the ring's slices; generated stack data points at this
  // very list, so it must not move while the level runs.
  std::vector<int> listIndexOfDeadlyPart;

  int MinStackNumber() const { return minStackNumber; }
  int MaxStackNumber() const { return maxStackNumber; }
  brelloq::StackType StackType() const { return stackType; }
  const engine::Color& StackColor() const { return stackColor; }
  float FirstStackAngle() const { return firstStackAngle; }
  int RotationChangeAmount() const { return rotationChangeAmount; }
  const std::vector<int>& ListIndexOfDeadlyPart() const { return listIndexOfDeadlyPart; }
};

}  // namespace brelloq
