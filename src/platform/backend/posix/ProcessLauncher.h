#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace engine {

// Starts helper programs (xdg-open, xdg-email) without a shell and without waiting for them.
// The argument vector reaches the program verbatim, so no text in it is ever interpreted.
// Finished children are reaped without blocking on each later launch and at destruction; one
// still running then is left to the system when the game exits.
class ProcessLauncher {
 public:
  enum class Result { Started, NotInstalled, Failed };

  ProcessLauncher() = default;
  ~ProcessLauncher();
  ProcessLauncher(const ProcessLauncher&) = delete;
  ProcessLauncher& operator=(const ProcessLauncher&) = delete;

  // argv[0] is looked up on PATH.
  Result Launch(const std::vector<std::string>& argv);

 private:
  void ReapFinished();

  std::vector<pid_t> children_;
};

}  // namespace engine
