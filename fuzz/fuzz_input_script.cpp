// The input script reader on any text: steps or one line saying what is wrong.
#include <cstddef>
#include <cstdint>
#include <string>

#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto script = brelloq::app::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size));
  if (!script.error.empty() && !script.steps.empty()) __builtin_trap();
  return 0;
}
