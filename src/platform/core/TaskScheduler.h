#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Task.h"

namespace engine {

class Component;

// Runs the frame tasks of one world in the order in which they were started.
class TaskScheduler {
 public:
  // The clocks the waits are measured against; the world updates them every frame.
  struct Clock {
    std::int64_t frame = 0;
    double gameTime = 0;
    double realTime = 0;
    std::int64_t physicsSteps = 0;
    bool inEndOfFrame = false;
  };

  ~TaskScheduler();

  void SetClock(const Clock& clock) { clock_ = clock; }
  const Clock& clock() const { return clock_; }

  // Takes the task over for `owner` and runs it up to its first wait.
  void Start(Component& owner, Task task);
  // Ends every task of `owner`. A task that is running right now ends at its next wait.
  void StopAll(const Component& owner);

  void ResumeFrameTasks();
  void ResumeEndOfFrameTasks();
  void ResumePhysicsStepTasks();

  std::size_t LiveCount() const { return live_; }

  // Called by TaskWait from inside a running task.
  void Park(std::uint32_t slot, WaitKind kind, double seconds);

 private:
  struct Record {
    Task::Handle handle;
    Component* owner = nullptr;
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::int64_t sinceFrame = 0;
    std::int64_t sincePhysicsStep = 0;
    bool running = false;
    bool cancelled = false;
  };

  // Tasks parked on each kind of wait: a phase none of them waits for is skipped.
  std::size_t& Parked(WaitKind kind) { return parked_[static_cast<std::size_t>(kind)]; }
  void SetWait(Record& record, WaitKind kind);
  bool AnyWaitsFor(WaitKind phase);
  bool IsDue(const Record& record, WaitKind phase) const;
  void Resume(std::uint32_t slot);
  void Finish(std::uint32_t slot);
  void ResumeDue(WaitKind phase);
  void Compact();

  // In start order; finished ones have a null handle until compacted. In the thread's pooled
  // blocks, as the tasks' frames are: a new world's scheduler grows into an old one's.
  PooledVector<Record> records_;
  std::size_t live_ = 0;
  std::array<std::size_t, 6> parked_{};  // by WaitKind; None counts nothing
  int resumeDepth_ = 0;
  Clock clock_;
};

}  // namespace engine
