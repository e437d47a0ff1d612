#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

// A static multicast event. Handlers run synchronously, in subscription order, on a snapshot of
// the list (a handler that subscribes or unsubscribes takes effect from the next raise). It holds
// from the start one handler that does nothing, so raising it never finds it empty. Subscribing
// returns nothing to keep: removing takes the same object and member function, the one subscribed
// last when it was subscribed more than once (as a multicast delegate does). The list is copied
// when it changes, not when it is raised: a raise allocates nothing.
template <class... Args>
class Event {
 public:
  Event() : handlers_(std::make_shared<const Entries>(1, Entry{nullptr, {}, [](Args...) {}})) {}

  template <class T>
  void Add(T* object, void (T::*member)(Args...)) {
    auto changed = std::make_shared<Entries>(*handlers_);
    changed->push_back(Entry{object, KeyOf(member), [object, member](Args... args) { (object->*member)(args...); }});
    handlers_ = std::move(changed);
  }

  template <class T>
  void Remove(T* object, void (T::*member)(Args...)) {
    const auto key = KeyOf(member);
    for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
      if (it->object == object && it->member == key) {
        auto changed = std::make_shared<Entries>(*handlers_);
        changed->erase(changed->begin() + (std::next(it).base() - handlers_->begin()));
        handlers_ = std::move(changed);
        return;
      }
    }
  }

  void Invoke(Args... args) const {
    const std::shared_ptr<const Entries> snapshot = handlers_;
    for (const Entry& entry : *snapshot) entry.call(args...);
  }

  std::size_t HandlerCount() const { return handlers_->size(); }

 private:
  using MemberKey = std::array<unsigned char, 2 * sizeof(void*)>;

  struct Entry {
    const void* object;
    MemberKey member;
    std::function<void(Args...)> call;
  };

  template <class M>
  static MemberKey KeyOf(M member) {
    static_assert(sizeof(M) <= sizeof(MemberKey));
    MemberKey key{};
    std::memcpy(key.data(), &member, sizeof(M));
    return key;
  }

  using Entries = std::vector<Entry>;
  std::shared_ptr<const Entries> handlers_;  // replaced, never changed in place
};

}  // namespace engine
