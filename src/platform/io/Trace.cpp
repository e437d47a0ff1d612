#include "platform/io/Trace.h"

#include <cmath>
#include <cstdio>

namespace engine {

bool Trace::Open(const std::string& path) {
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
  out_ << line.dump() << '\n';
  out_.flush();
}

}  // namespace engine
