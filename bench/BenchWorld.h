// The world the display benchmarks play in, and the way the process benchmarks start the game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include "TestPaths.h"
#include "platform/core/World.h"

extern char** environ;

namespace brelloq::bench {

// The built content, a quiet log, seed 5 and steps of 1/60 s, with its data in a temporary folder
// named `folder`.
inline engine::WorldOptions BenchWorldOptions(const char* folder) {
  engine::WorldOptions options;
  options.dataDir = (std::filesystem::temp_directory_path() / folder).string();
  options.contentDir = BRELLOQ_BINARY_DIR "/content";
  options.quietLog = true;
  options.seed = 5;
  options.fixedDeltaTime = 1.0f / 60;
  return options;
}

// Starts the command (taken by copy: posix_spawn wants mutable strings) with its output thrown
// away and its error output written to `errorPath`; the child's id, or -1 when it did not start.
inline pid_t SpawnQuietly(std::vector<std::string> argv, const std::string& errorPath = "/dev/null") {
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int error = posix_spawn(&child, pointers[0], &files, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return error == 0 ? child : -1;
}

}  // namespace brelloq::bench
