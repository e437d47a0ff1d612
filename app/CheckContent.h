#pragma once

#include <string>

namespace brelloq::app {

// Validates every content file in `contentDir` and reports any level from 1 to 499 that no range
// of the level table covers. Prints what it finds; returns the process exit code (0: all is well).
int CheckContent(const std::string& contentDir);

}  // namespace brelloq::app
