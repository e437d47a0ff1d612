// The level table reader on any bytes: it refuses or loads, never crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/LevelTableLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto result =
      brelloq::LevelTableLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (!result.Ok() && result.error.empty()) __builtin_trap();
  return 0;
}
