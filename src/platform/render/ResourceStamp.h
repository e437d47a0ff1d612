#pragma once

#include <cstdint>

namespace engine {

// Identity and revision of a CPU-side resource (mesh, texture), so a renderer can cache what it
// uploaded: re-upload when `version()` differs from the one it saw for `id()`. Ids are never
// reused within a run. A copy is a new resource with its own id; assigning over a resource keeps
// its id and counts as a change.
class ResourceStamp {
 public:
  ResourceStamp();
  ResourceStamp(const ResourceStamp&);
  ResourceStamp& operator=(const ResourceStamp&);

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  // Call after every change of the resource's content.
  void Touch() { ++version_; }

 private:
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
