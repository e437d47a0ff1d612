#pragma once

#include <cstddef>

namespace engine {

// Where frame tasks' coroutine frames live: blocks of a few sizes, kept for reuse when a task
// ends, so that starting one in steady play (a slice's throw, a ring's return to the pool, an
// effect's fade) allocates nothing. One pool per thread: a world and its tasks stay on one. A
// pool keeps as many blocks as were ever in use at once; frames too big for it come from the heap.
class TaskFramePool {
 public:
  static void* Take(std::size_t size);
  static void Give(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
