// The command line on any arguments (one per line of the input): options or one line of error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  const auto parsed = brelloq::app::ParseCommandLine(args);
  if (parsed.error.find('\n') != std::string::npos) __builtin_trap();
  return 0;
}
