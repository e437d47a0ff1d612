#include "platform/io/Log.h"

#include <cstdio>

#include "platform/io/Trace.h"

namespace engine {

void Log::Line(std::string_view line) {
  if (!quiet_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  // The fields only when a trace is open: a quiet run's line allocates nothing.
  if (trace_) trace_->Emit("log", [line]() -> Trace::Fields { return {{"line", line}}; });
}

}  // namespace engine
