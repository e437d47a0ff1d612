/*
 * Checks Event's order of calls and its rules for removal. Listeners append to one shared log, so
 * the log shows who was called, in what order and with which number.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/core/Event.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Keeps a reference to the log, which must therefore outlive the listener.
class Listener {
 public:
  explicit Listener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnNumber(int n) { log_.push_back(name_ + std::to_string(n)); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(EventTest, HandlersRunInSubscriptionOrderAndRemoveTakesTheSameHandler) {
  Event<int> event;
  EXPECT_EQ(event.HandlerCount(), 1u);  // the do-nothing handler
  event.Invoke(0);
  std::vector<std::string> log;
  Listener a(log, "a"), b(log, "b");
  event.Add(&a, &Listener::OnNumber);
  event.Add(&b, &Listener::OnNumber);
  event.Invoke(1);
  event.Remove(&a, &Listener::OnNumber);
  event.Invoke(2);
  EXPECT_THAT(log, ElementsAre("a1", "b1", "b2"));
  EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(EventTest, RemoveTakesTheHandlerSubscribedLast) {
  Event<int> event;
  std::vector<std::string> log;
  Listener a(log, "a"), b(log, "b");
  event.Add(&a, &Listener::OnNumber);
  event.Add(&b, &Listener::OnNumber);
  event.Add(&a, &Listener::OnNumber);
  // The subscriptions are a, b, a. Taking the last one leaves a, b, so Invoke(1) logs "a1" before
  // "b1"; taking the first would have logged "b1" before "a1".
  event.Remove(&a, &Listener::OnNumber);
  event.Invoke(1);
  event.Remove(&a, &Listener::OnNumber);
  event.Remove(&a, &Listener::OnNumber);  // none left: nothing happens
  event.Invoke(2);
  EXPECT_THAT(log, ElementsAre("a1", "b1", "b2"));
  // What remains is b and the handler that every new event in these tests starts with.
  EXPECT_EQ(event.HandlerCount(), 2u);
}

}  // namespace
}  // namespace engine::testing
