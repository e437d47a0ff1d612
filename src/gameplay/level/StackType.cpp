/*
 * Answers questions about ring kinds from one table, searched by kind for counts and names and by
 * name for parsing.
 */
#include "gameplay/level/StackType.h"

#include <array>

namespace brelloq {

namespace {

struct StackTypeInfo {
  StackType stackType;
  std::string_view name;
  int sliceCount;
};

// A new kind needs a row here and a larger array size; without the row its slice count is 0, its
// name is empty and its name does not parse.
constexpr std::array<StackTypeInfo, 5> kStackTypes{{
    {StackType::STACK_6_PARTS, "STACK_6_PARTS", 6},
    {StackType::STACK_8_PARTS, "STACK_8_PARTS", 8},
    {StackType::STACK_10_PARTS, "STACK_10_PARTS", 10},
    {StackType::STACK_12_PARTS, "STACK_12_PARTS", 12},
    {StackType::STACK_16_PARTS, "STACK_16_PARTS", 16},
}};

const StackTypeInfo* Find(StackType stackType) {
  for (const StackTypeInfo& info : kStackTypes) {
    if (info.stackType == stackType) return &info;
  }
  return nullptr;
}

}  // namespace

int SliceCount(StackType stackType) {
  const StackTypeInfo* info = Find(stackType);
  return info ? info->sliceCount : 0;
}

std::string_view StackTypeName(StackType stackType) {
  const StackTypeInfo* info = Find(stackType);
  return info ? info->name : std::string_view{};
}

// The comparison is exact, case included: "STACK_8_PARTS" parses, "stack_8_parts" gives none.
std::optional<StackType> ParseStackType(std::string_view name) {
  for (const StackTypeInfo& info : kStackTypes) {
    if (info.name == name) return info.stackType;
  }
  return std::nullopt;
}

}  // namespace brelloq
