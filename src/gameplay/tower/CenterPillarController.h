#pragma once

#include "gameplay/level/CenterPillarData.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace brelloq {

// Turns the center pillar, and the rings on it, about the vertical axis in runs of random length
// and speed, reversing from one run to the next, for as long as the scene lasts.
class CenterPillarController : public engine::Component {
 public:
  // Picks the first direction at random and starts turning; the pillar first moves next frame.
  // At least one of the data's two time limits must be positive.
  void OnSetup(const CenterPillarData& centerPillarData);

  // Negative: the current run turns towards decreasing yaw.
  int Turn() const { return turn; }

 private:
  engine::Task CRRotating(CenterPillarData centerPillarData);

  int turn = 1;
};

}  // namespace brelloq
