/*
 * Serves coroutine frames from per-thread free lists, one list for each 64-byte size step, and
 * returns what is left to the heap when the thread ends.
 */
#include "platform/core/TaskFramePool.h"

#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;    // block sizes are multiples of this, in bytes
constexpr std::size_t kClasses = 32;  // up to 2 KB: every frame task of the game fits

struct Pools {
  std::array<std::vector<void*>, kClasses> free;
  ~Pools() {
    for (std::vector<void*>& blocks : free) {
      for (void* block : blocks) ::operator delete(block);
    }
  }
};

thread_local Pools pools;

// Rounds up: 1 to 64 bytes give class 0, 65 gives 1, 2048 gives 31. Size 0 wraps to a huge class
// and so goes to the heap.
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* TaskFramePool::Take(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses) return ::operator new(size);
  std::vector<void*>& blocks = pools.free[sizeClass];
  // Allocates the full class size, so the block fits a later frame of that class.
  if (blocks.empty()) return ::operator new((sizeClass + 1) * kGrain);
  void* block = blocks.back();
  blocks.pop_back();
  return block;
}

void TaskFramePool::Give(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses) {
    ::operator delete(frame);
    return;
  }
  std::vector<void*>& blocks = pools.free[sizeClass];
  try {
    blocks.push_back(frame);
  } catch (const std::bad_alloc&) {
    ::operator delete(frame);
  }
}

}  // namespace engine
