#include "platform/backend/posix/ProcessLauncher.h"

#include <algorithm>
#include <cerrno>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

ProcessLauncher::~ProcessLauncher() { ReapFinished(); }

ProcessLauncher::Result ProcessLauncher::Launch(const std::vector<std::string>& argv) {
  ReapFinished();
  if (argv.empty()) return Result::Failed;
  std::vector<std::string> args = argv;  // posix_spawnp takes non-const strings
  std::vector<char*> pointers;
  pointers.reserve(args.size() + 1);
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  pid_t pid = 0;
  // glibc reports a failed exec (program not on PATH) as the return value, before the call returns.
  const int error = ::posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ);
  if (error == ENOENT) return Result::NotInstalled;
  if (error != 0) return Result::Failed;
  children_.push_back(pid);
  return Result::Started;
}

void ProcessLauncher::ReapFinished() {
  // A child is forgotten once it has been reaped, or when it cannot be waited for (ECHILD: someone
  // set SIGCHLD to be ignored, so the system reaps it).
  std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
