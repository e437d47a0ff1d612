#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/core/BlockPool.h"
#include "platform/core/FrameSystem.h"
#include "support/CoreFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Runs a routine that logs each step with the frame number it ran in.
class Runner : public Component {
 public:
  explicit Runner(std::vector<std::string>& log) : log_(log) {}

  void Note(const std::string& what) { log_.push_back(what + "@" + std::to_string(world().time().frameCount)); }

  Task Waits(TaskWait wait, std::string name) {
    Note(name + " begins");
    co_await wait;
    Note(name + " resumes");
  }

  Task Counting(int steps) {
    for (int i = 0; i < steps; ++i) {
      Note("step " + std::to_string(i));
      co_await NextFrame{};
    }
  }

  // Tries to start a task while being torn down: such a task would outlive its component.
  bool startsTasksWhenLeaving = false;
  void OnDisable() override {
    if (startsTasksWhenLeaving) StartTask(Counting(3));
  }
  void OnDestroy() override {
    if (startsTasksWhenLeaving) StartTask(Counting(3));
  }

  Task DeactivatesItself() {
    Note("before");
    gameObject().SetActive(false);
    Note("after, same step");
    co_await NextFrame{};
    Note("never");
  }

 private:
  std::vector<std::string>& log_;
};

class TaskTest : public WorldTest {
 protected:
  Runner& MakeRunner() { return world->CreateGameObject("runner").AddComponent<Runner>(log); }
  std::vector<std::string> log;
};

TEST_F(TaskTest, FirstStepRunsAtOnceAndNextFrameResumesInTheFollowingFrame) {
  Frames(1);
  Runner& runner = MakeRunner();
  runner.StartTask(runner.Waits(NextFrame{}, "t"));
  EXPECT_THAT(log, ElementsAre("t begins@1"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("t begins@1", "t resumes@2"));
  EXPECT_EQ(world->tasks().LiveCount(), 0u);
}

TEST_F(TaskTest, WaitSecondsCountsGameTimeAndNeverEndsWithinItsFrame) {
  struct Case {
    double seconds;
    int resumesAtFrame;
  };
  // Started before frame 1; with 0.1 s frames, 0.25 s have passed after frame 3.
  for (const Case& c : {Case{0.0, 1}, Case{0.1, 1}, Case{0.25, 3}}) {
    log.clear();
    Runner& runner = MakeRunner();
    const auto startFrame = world->time().frameCount;
    runner.StartTask(runner.Waits(WaitSeconds{c.seconds}, "w"));
    Frames(4);
    ASSERT_EQ(log.size(), 2u) << c.seconds;
    EXPECT_EQ(log[1], "w resumes@" + std::to_string(startFrame + c.resumesAtFrame)) << c.seconds;
  }
}

TEST_F(TaskTest, WaitRealSecondsIgnoresTheTimeScale) {
  world->time().timeScale = 0;
  Runner& runner = MakeRunner();
  runner.StartTask(runner.Waits(WaitRealSeconds{0.2}, "r"));
  Frames(1);
  EXPECT_EQ(log.size(), 1u);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("r begins@0", "r resumes@2"));
  EXPECT_EQ(world->time().time, 0.0);
}

// Marks the order of the frame's phases in the same log.
class PhaseMarker : public FrameSystem {
 public:
  explicit PhaseMarker(std::vector<std::string>& log) : log_(log) {}
  void PhysicsStep(World&, float) override { log_.push_back("physics"); }
  void BeforeRender(World&, float) override { log_.push_back("render"); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(TaskTest, EndOfFrameResumesAfterRenderAndPhysicsStepAfterTheStep) {
  PhaseMarker marker(log);
  world->AddSystem(marker);
  Runner& runner = MakeRunner();
  runner.StartTask(runner.Waits(EndOfFrame{}, "e"));
  runner.StartTask(runner.Waits(NextPhysicsStep{}, "p"));
  Frames(1);
  // A 0.1 s frame holds five fixed steps of 0.02 s (the fifth may round into the next frame).
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[0], "e begins@0");
  EXPECT_EQ(log[1], "p begins@0");
  EXPECT_EQ(log[2], "physics");
  EXPECT_EQ(log[3], "p resumes@1");
  const auto render = std::find(log.begin(), log.end(), "render");
  ASSERT_NE(render, log.end());
  EXPECT_EQ(*(render + 1), "e resumes@1");
}

// Every task of the object ends, also one started after another object's.
TEST_F(TaskTest, TasksEndWhenTheirObjectIsDeactivatedOrDestroyed) {
  Runner& a = MakeRunner();
  Runner& b = MakeRunner();
  a.StartTask(a.Counting(10));
  b.StartTask(b.Counting(10));
  a.StartTask(a.Counting(10));
  Frames(1);
  EXPECT_EQ(world->tasks().LiveCount(), 3u);
  a.gameObject().SetActive(false);
  EXPECT_EQ(world->tasks().LiveCount(), 1u);
  world->Destroy(b.gameObject());
  EXPECT_EQ(world->tasks().LiveCount(), 0u);
  a.gameObject().SetActive(true);  // reactivating does not bring a task back
  Frames(3);
  EXPECT_THAT(log, ElementsAre("step 0@0", "step 0@0", "step 0@0", "step 1@1", "step 1@1", "step 1@1"));
}

TEST_F(TaskTest, ATaskThatDeactivatesItsOwnObjectFinishesItsStepThenEnds) {
  Runner& runner = MakeRunner();
  runner.StartTask(runner.DeactivatesItself());
  Frames(2);
  EXPECT_THAT(log, ElementsAre("before@0", "after, same step@0"));
  EXPECT_EQ(world->tasks().LiveCount(), 0u);
}

TEST_F(TaskTest, DisablingAComponentEndsItsTasks) {
  Runner& runner = MakeRunner();
  Runner& other = MakeRunner();
  runner.StartTask(runner.Counting(10));
  other.StartTask(other.Counting(2));
  Frames(1);
  runner.SetEnabled(false);
  EXPECT_EQ(world->tasks().LiveCount(), 1u);
  runner.SetEnabled(true);  // enabling again does not bring a task back
  Frames(2);
  EXPECT_THAT(log, ElementsAre("step 0@0", "step 0@0", "step 1@1", "step 1@1"));
  EXPECT_EQ(world->tasks().LiveCount(), 0u);
}

TEST_F(TaskTest, OnlyAnEnabledComponentOfAnActiveObjectCanStartATask) {
  Runner& inactive = MakeRunner();
  inactive.gameObject().SetActive(false);
  inactive.StartTask(inactive.Counting(3));
  Runner& disabled = MakeRunner();
  disabled.SetEnabled(false);
  disabled.StartTask(disabled.Counting(3));
  for (const bool destroy : {false, true}) {
    Runner& leaving = MakeRunner();
    leaving.startsTasksWhenLeaving = true;
    if (destroy) {
      world->Destroy(leaving.gameObject());
    } else {
      leaving.SetEnabled(false);
    }
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world->tasks().LiveCount(), 0u);
  Frames(2);  // the frees at the end of the frame leave no task behind to resume
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine::testing

namespace engine {
namespace {

// A task's frame goes back to its pool when the task ends and is the next frame of its size.
TEST(BlockPoolTest, AnEndedTasksFrameIsTakenAgainByTheNextOfItsSize) {
  void* first = BlockPool::Take(200);
  BlockPool::Give(first, 200);
  void* again = BlockPool::Take(220);
  EXPECT_EQ(again, first);
  void* other = BlockPool::Take(220);
  EXPECT_NE(other, first) << "in use again";
  BlockPool::Give(other, 220);
  BlockPool::Give(again, 220);
  // A large block (a tower's list, a particle system's room) is kept by its power of two.
  void* large = BlockPool::Take(20000);
  BlockPool::Give(large, 20000);
  void* largeAgain = BlockPool::Take(30000);
  EXPECT_EQ(largeAgain, large);
  BlockPool::Give(largeAgain, 30000);
  void* huge = BlockPool::Take(std::size_t{1} << 21);  // beyond the pool: the heap's
  BlockPool::Give(huge, std::size_t{1} << 21);
}

}  // namespace
}  // namespace engine
