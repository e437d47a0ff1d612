#include "platform/core/BlockPool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define BRELLOQ_POISON_POOL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRELLOQ_POISON_POOL 1
#endif
#endif

#ifdef BRELLOQ_POISON_POOL
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// Small blocks come in steps of kGrain up to 8 KB (every frame task and component of the game
// fits); larger ones, the lists of a tower or a particle system's room, in powers of two up to
// 1 MB, at most twice the size asked for.
constexpr std::size_t kGrain = 32;  // bytes
constexpr std::size_t kSmallClasses = 256;
constexpr std::size_t kLargestSmall = kGrain * kSmallClasses;  // 8 KB; the first large class is twice it
constexpr std::size_t kLargeClasses = 7;                       // 16 KB .. 1 MB
constexpr std::size_t kClasses = kSmallClasses + kLargeClasses;

// A block waiting in the pool is poisoned under the address sanitizer, so that reaching into a
// destroyed object is still caught.
void Park(void* block, std::size_t bytes) {
#ifdef BRELLOQ_POISON_POOL
  ASAN_POISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}

void Unpark(void* block, std::size_t bytes) {
#ifdef BRELLOQ_POISON_POOL
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}

std::size_t BytesOf(std::size_t sizeClass) {
  if (sizeClass < kSmallClasses) return (sizeClass + 1) * kGrain;
  return kLargestSmall << (sizeClass - kSmallClasses + 1);
}

// Set once the thread's pools are gone (blocks given back while the thread's other
// thread-locals are destroyed go straight to the heap).
thread_local bool poolsGone = false;

struct Pools {
  std::array<std::vector<void*>, kClasses> free;
  ~Pools() {
    poolsGone = true;
    for (std::size_t sizeClass = 0; sizeClass < kClasses; ++sizeClass) {
      for (void* block : free[sizeClass]) {
        Unpark(block, BytesOf(sizeClass));
        ::operator delete(block);
      }
    }
  }
};

thread_local Pools pools;

// kClasses (none) past the largest class.
std::size_t ClassOf(std::size_t size) {
  if (size <= kLargestSmall) return size == 0 ? 0 : (size + kGrain - 1) / kGrain - 1;
  std::size_t sizeClass = kSmallClasses;
  while (sizeClass < kClasses && BytesOf(sizeClass) < size) ++sizeClass;
  return sizeClass;
}

}  // namespace

void* BlockPool::Take(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses || poolsGone) return ::operator new(size);
  std::vector<void*>& blocks = pools.free[sizeClass];
  if (blocks.empty()) return ::operator new(BytesOf(sizeClass));
  void* block = blocks.back();
  blocks.pop_back();
  Unpark(block, BytesOf(sizeClass));
  return block;
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses || poolsGone) {
    ::operator delete(block);
    return;
  }
  std::vector<void*>& blocks = pools.free[sizeClass];
  try {
    blocks.push_back(block);
    Park(block, BytesOf(sizeClass));
  } catch (const std::bad_alloc&) {
    ::operator delete(block);
  }
}

}  // namespace engine
