// The recording reader on any bytes: turns that read back the same when written again, or an error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/replay/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto load = engine::ParseRecording(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!load.error.empty()) return 0;
  for (const engine::RecordedTurn& turn : load.recording.turns) {
    const auto again =
        engine::ParseRecording("{\"recording\":\"brelloq\",\"version\":\"\",\"seed\":0,\"screen\":[1,1]}\n" +
                               engine::FormatRecordedTurn(turn));
    if (!again.error.empty() || again.recording.turns.size() != 1 || !(again.recording.turns[0] == turn)) {
      __builtin_trap();
    }
  }
  return 0;
}
