#pragma once

#include <vector>

#include "gameplay/level/StackConfig.h"
#include "platform/core/Color.h"

namespace brelloq {

// One authored range of levels: its colours, the pillar's rotation limits and its ring groups.
// Covers minLevel <= level < maxLevel. Read-only once authored.
struct LevelConfig {
  int minLevel = 0;
  int maxLevel = 10;
  engine::Color playerColor = engine::Color::White();
  engine::Color deadlyPartColor = engine::Color::White();
  engine::Color backgroundTopColor = engine::Color::White();
  engine::Color backgroundBottomColor = engine::Color::White();
  float minCenterPillarRotatingSpeed = 30;  // degrees per second
  float maxCenterPillarRotatingSpeed = 100;  // degrees per second
  // Seconds the pillar keeps one direction; at least one of the two limits must be positive, or
  // the pillar's turning would loop without waiting for a frame.
  float minCenterPillarRotatingTime = 30;
  float maxCenterPillarRotatingTime = 60;
  std::vector<StackConfig> listStackConfig;

  int MinLevel() const { return minLevel; }
  int MaxLevel() const { return maxLevel; }
  const engine::Color& PlayerColor() const { return playerColor; }
  const engine::Color& DeadlyPartColor() const { return deadlyPartColor; }
  const engine::Color& BackgroundTopColor() const { return backgroundTopColor; }
  const engine::Color& BackgroundBottomColor() const { return backgroundBottomColor; }
  float MinCenterPillarRotatingSpeed() const { return minCenterPillarRotatingSpeed; }
  float MaxCenterPillarRotatingSpeed() const { return maxCenterPillarRotatingSpeed; }
  float MinCenterPillarRotatingTime() const { return minCenterPillarRotatingTime; }
  float MaxCenterPillarRotatingTime() const { return maxCenterPillarRotatingTime; }
  const std::vector<StackConfig>& ListStackConfig() const { return listStackConfig; }
};

}  // namespace brelloq
