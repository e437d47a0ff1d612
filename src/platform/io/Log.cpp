#include "platform/io/Log.h"

#include <cstdio>

#include "platform/io/Trace.h"

namespace engine {

void Log::Line(std::string_view line) {
  if (!quiet_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (trace_) trace_->Emit("log", {{"line", line}});
}

}  // namespace engine
