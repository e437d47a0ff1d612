#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// A first-in first-out list in one contiguous buffer that keeps its capacity: taking from the
// front only moves a start index, and adding at the back reuses the taken places by moving the
// live ones down once the buffer is full. A queue whose length levels off (a trail's points)
// allocates nothing once it has grown, where a std::deque frees and allocates blocks as it goes.
template <class T, class Allocator = std::allocator<T>>
class FlatQueue {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T, Allocator>::const_iterator;

  bool empty() const { return size() == 0; }
  std::size_t size() const { return items_.size() - first_; }
  const T& operator[](std::size_t index) const { return items_[first_ + index]; }
  const T& front() const { return items_[first_]; }
  const T& back() const { return items_.back(); }
  const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(first_); }
  const_iterator end() const { return items_.end(); }

  void push_back(const T& item) {
    if (first_ > 0 && items_.size() == items_.capacity()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(first_));
      first_ = 0;
    }
    items_.push_back(item);
  }
  void pop_front() {
    if (++first_ == items_.size()) clear();
  }
  void pop_back() {
    items_.pop_back();
    if (first_ == items_.size()) clear();
  }
  void clear() {
    items_.clear();
    first_ = 0;
  }

 private:
  std::vector<T, Allocator> items_;  // the live items are items_[first_..]
  std::size_t first_ = 0;            // places before it were taken from the front
};

}  // namespace engine
