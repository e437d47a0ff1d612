#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Blocks of a few sizes, kept for reuse when they are given back, so that what the game makes
// and unmakes in steady play (frame tasks' coroutine frames, a ring's clone with its objects,
// components and their lists) allocates nothing once the pool has grown. One pool per thread: a
// world, its objects and its tasks stay on one. A pool keeps as many blocks of each size as were
// ever in use at once; requests over 1 MB come from the heap.
class BlockPool {
 public:
  static void* Take(std::size_t size);
  static void Give(void* block, std::size_t size) noexcept;
};

// A standard allocator over the thread's BlockPool, for the small lists objects carry.
template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Take(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { BlockPool::Give(block, n * sizeof(T)); }
  friend bool operator==(const BlockAllocator&, const BlockAllocator&) { return true; }
};

// A list in pooled blocks: one that is filled anew in every world (a fresh world's lists grow
// again) takes back the blocks the last world's gave up, so its growth allocates nothing.
template <class T>
using PooledVector = std::vector<T, BlockAllocator<T>>;

}  // namespace engine
