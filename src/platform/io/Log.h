#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Trace;

// The debug log: single diagnostic lines. Each line goes to standard error (unless quiet) and to
// the trace as a `log` event.
class Log {
 public:
  void SetTrace(Trace* trace) { trace_ = trace; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  void Line(std::string_view line);

 private:
  Trace* trace_ = nullptr;
  bool quiet_ = false;
};

}  // namespace engine
