#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/BlockPool.h"
#include "platform/core/CoroutineCompat.h"

namespace engine {

class TaskScheduler;

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, PhysicsStep };

// A frame task: a coroutine owned by the component that starts it (Component::StartTask). It runs
// at once up to its first co_await, then resumes as its wait says. It ends when its routine returns
// or when its owner's object leaves the active hierarchy or is destroyed; ending destroys the frame.
// Tasks take their arguments by value: a reference parameter may dangle by the first resume.
class Task {
 public:
  struct promise_type {
    TaskScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;

    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // Suspends at the end so the scheduler, not the coroutine, decides when the frame is freed.
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    // From a pool of reused blocks: starting a task in steady play allocates nothing.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Give(frame, size); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&&) = delete;
  Task(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler; the Task object is empty afterwards.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Task(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Parks the running task in its scheduler until the wait is over.
struct TaskWait {
  WaitKind kind;
  double seconds = 0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resume on the next frame, after the updates.
struct NextFrame : TaskWait {
  NextFrame() : TaskWait{WaitKind::NextFrame} {}
};
// Resume once `s` seconds of game time have passed; never within the frame the wait began.
struct WaitSeconds : TaskWait {
  explicit WaitSeconds(double s) : TaskWait{WaitKind::Seconds, s} {}
};
// Resume once `s` seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds : TaskWait {
  explicit WaitRealSeconds(double s) : TaskWait{WaitKind::RealSeconds, s} {}
};
// Resume after this frame has been drawn (screen capture).
struct EndOfFrame : TaskWait {
  EndOfFrame() : TaskWait{WaitKind::EndOfFrame} {}
};
// Resume right after the next fixed physics step.
struct NextPhysicsStep : TaskWait {
  NextPhysicsStep() : TaskWait{WaitKind::PhysicsStep} {}
};

}  // namespace engine
