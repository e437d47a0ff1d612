#pragma once

#include <optional>
#include <string_view>

namespace brelloq {

// The kind of ring, named by its number of slices.
enum class StackType : int {
  STACK_6_PARTS = 0,
  STACK_8_PARTS = 1,
  STACK_10_PARTS = 2,
  STACK_12_PARTS = 3,
  STACK_16_PARTS = 4,
};

// Slices per ring of the kind; 0 for a value outside the enumeration.
int SliceCount(StackType stackType);

// The member's name ("STACK_8_PARTS"); empty for a value outside the enumeration.
std::string_view StackTypeName(StackType stackType);

// The member of that exact name, or none.
std::optional<StackType> ParseStackType(std::string_view name);

}  // namespace brelloq
