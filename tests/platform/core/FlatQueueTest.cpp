#include "platform/core/FlatQueue.h"

#include <algorithm>
#include <deque>

#include <gmock/gmock.h>

namespace engine {
namespace {

// A trail's use of the queue, against std::deque: a few added at the back, the oldest taken
// from the front, now and then the newest taken back, so the live ones move down in the buffer
// many times over. The queue holds the same items in the same order after every step.
TEST(FlatQueueTest, KeepsOrderAsADequeWouldThroughEveryMoveDown) {
  FlatQueue<int> queue;
  std::deque<int> expected;
  unsigned state = 12345;
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  int item = 0;
  for (int step = 0; step < 2000; ++step) {
    const unsigned roll = next() % 10;
    if (roll < 5 || expected.empty()) {
      queue.push_back(item);
      expected.push_back(item++);
    } else if (roll < 9) {
      queue.pop_front();
      expected.pop_front();
    } else {
      queue.pop_back();
      expected.pop_back();
    }
    ASSERT_EQ(queue.size(), expected.size()) << "step " << step;
    ASSERT_TRUE(std::equal(queue.begin(), queue.end(), expected.begin())) << "step " << step;
    if (!expected.empty()) {
      ASSERT_EQ(queue.front(), expected.front());
      ASSERT_EQ(queue.back(), expected.back());
      ASSERT_EQ(queue[expected.size() / 2], expected[expected.size() / 2]);
    }
  }
  queue.clear();
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace engine
