/*
 * Resolves the group's deadly slice list, lending one shared empty list while none is set.
 */
#include "gameplay/level/StackData.h"

namespace brelloq {

const std::vector<int>& StackData::ListIndexOfDeadlyPart() const {
  static const std::vector<int> kNone;
  return listIndexOfDeadlyPart ? *listIndexOfDeadlyPart : kNone;
}

}  // namespace brelloq
