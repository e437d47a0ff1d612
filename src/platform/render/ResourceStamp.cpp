/*
 * Ids come from one process-wide atomic counter, so stamps built on different threads still
 * differ.
 */
#include "platform/render/ResourceStamp.h"

#include <atomic>

namespace engine {

namespace {

std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

ResourceStamp::ResourceStamp() : id_(NextId()) {}

ResourceStamp::ResourceStamp(const ResourceStamp&) : id_(NextId()) {}

ResourceStamp& ResourceStamp::operator=(const ResourceStamp&) {
  // Assigning an object to itself counts as a change too.
  Touch();
  return *this;
}

}  // namespace engine
