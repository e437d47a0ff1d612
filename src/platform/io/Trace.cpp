#include "platform/io/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

bool Trace::Open(const std::string& path) {
  path_ = path;
  error_.clear();
  out_.open(path, std::ios::out | std::ios::trunc);
  return out_.is_open();
}

void Trace::Emit(std::string_view ev, const Fields& fields) {
  if (!out_.is_open()) return;
  // Game time is rounded to microseconds so that the line does not depend on how a float prints.
  Fields line;
  line["f"] = frame_;
  line["t"] = std::round(gameTime_ * 1e6) / 1e6;
  line["ev"] = ev;
  if (fields.is_object()) {
    for (const auto& [key, value] : fields.items()) line[key] = value;
  }
  errno = 0;
  out_ << line.dump() << '\n';
  if (out_.flush()) return;
  error_ = "cannot write the trace file " + path_ + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
  out_.close();
}

}  // namespace engine
