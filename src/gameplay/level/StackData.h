#pragma once

#include <vector>

#include "gameplay/level/StackType.h"
#include "platform/core/Color.h"

namespace brelloq {

// One generated ring group of the level being played, in build order.
class StackData {
 public:
  int StackNumber() const { return stackNumber; }  // rings to build; may be 0
  brelloq::StackType StackType() const { return stackType; }
  const engine::Color& StackColor() const { return stackColor; }
  // The group's StackConfig list itself, shared: empty until SetListIndexOfDeadlyPart.
  const std::vector<int>& ListIndexOfDeadlyPart() const;
  float StackAngle() const { return stackAngle; }  // degrees, yaw of the group's first ring
  float RotationChangeAmount() const { return rotationChangeAmount; }  // degrees per ring

  void SetStackNumber(int value) { stackNumber = value; }
  void SetStackType(brelloq::StackType value) { stackType = value; }
  void SetStackColor(const engine::Color& value) { stackColor = value; }
  // Keeps a reference to `list`, which must outlive this record (it is the authored config's).
  void SetListIndexOfDeadlyPart(const std::vector<int>& list) { listIndexOfDeadlyPart = &list; }
  void SetListIndexOfDeadlyPart(const std::vector<int>&&) = delete;  // would dangle
  void SetStackAngle(float value) { stackAngle = value; }
  void SetRotationChangeAmount(float value) { rotationChangeAmount = value; }

 private:
  int stackNumber = 0;
  brelloq::StackType stackType = brelloq::StackType::STACK_6_PARTS;
  engine::Color stackColor{0, 0, 0, 0};
  const std::vector<int>* listIndexOfDeadlyPart = nullptr;  // null only before it is set
  float stackAngle = 0;
  float rotationChangeAmount = 0;
};

}  // namespace brelloq
