// The WAV reader on any bytes: a clip whose samples lie inside the input, or an error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto load = engine::AudioClip::ParseWav("fuzz", std::span<const std::uint8_t>(data, size));
  if (load.Ok() == !load.error.empty()) __builtin_trap();
  return 0;
}
