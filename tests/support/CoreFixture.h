#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace engine::testing {

// A fresh data folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("brelloq-test-" + std::string(info ? info->test_suite_name() : "x") + "-" +
             std::string(info ? info->name() : "y") + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string str() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A headless world with a fixed step of 0.1 s, a private data folder and a quiet log.
class WorldTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.1f;

  WorldOptions Options() const {
    WorldOptions options;
    options.dataDir = dir.str();
    options.seed = 1;
    options.fixedDeltaTime = kStep;
    options.quietLog = true;
    return options;
  }

  // The world goes first: its components may still write to members of derived fixtures.
  void TearDown() override { world.reset(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(0);
  }

  TempDir dir;
  std::unique_ptr<World> world = std::make_unique<World>(Options());
};

}  // namespace engine::testing
