#pragma once

#include <string>

namespace engine {

// Where a recording's lines are kept as they come: a file in the data folder on the desktop, the
// page's store in the browser. Each line is whole, its '\n' included.
class RecordingSink {
 public:
  virtual ~RecordingSink() = default;
  // Keeps `line`; empty, or why it could not (the recording then stops).
  virtual std::string Append(const std::string& line) = 0;
  // Where the recording is kept, as the player is told: a path, the browser's storage.
  virtual std::string Place() const = 0;
};

}  // namespace engine
