#include <memory>

#include <gtest/gtest.h>

#include "platform/core/SingleInstance.h"
#include "support/CoreFixture.h"

namespace engine::testing {
namespace {

// One of each policy, as the game's managers use them.
class SceneManagerLike : public Component {
 public:
  static NewestInstance<SceneManagerLike> Instance;

 protected:
  void Awake() override { Instance.Take(*this); }
  void OnDestroy() override { Instance.Release(*this); }
};
NewestInstance<SceneManagerLike> SceneManagerLike::Instance;

class RegistryLike : public Component {
 public:
  static FirstInstance<RegistryLike> Instance;

 protected:
  void Awake() override { Instance.Claim(*this); }
};
FirstInstance<RegistryLike> RegistryLike::Instance;

class InstancePolicyTest : public WorldTest {
 protected:
  template <class T>
  static T& Add(World& in) {
    return in.CreateGameObject("holder").AddComponent<T>();
  }
};

// Two worlds on one thread (a test's second world, a second run in one process) do not fight:
// a newcomer in one never destroys the other's, and the first registry of each stays.
TEST_F(InstancePolicyTest, EachWorldHasItsOwnInstancesAndInstanceNamesTheRunningWorlds) {
  auto& managerA = Add<SceneManagerLike>(*world);
  auto& registryA = Add<RegistryLike>(*world);
  auto other = std::make_unique<World>(Options());
  auto& managerB = Add<SceneManagerLike>(*other);
  auto& registryB = Add<RegistryLike>(*other);
  EXPECT_FALSE(managerA.gameObject().IsDestroyed());
  EXPECT_FALSE(registryB.gameObject().IsDestroyed());
  EXPECT_EQ(SceneManagerLike::Instance.Get(), &managerB);  // the world made last

  world->Frame(0);
  EXPECT_EQ(SceneManagerLike::Instance.Get(), &managerA);
  EXPECT_EQ(RegistryLike::Instance.Get(), &registryA);
  other->Frame(0);
  EXPECT_EQ(RegistryLike::Instance.Get(), &registryB);

  other.reset();
  EXPECT_EQ(SceneManagerLike::Instance.Get(), &managerA);
  world->Destroy(managerA.gameObject());
  EXPECT_EQ(SceneManagerLike::Instance.Get(), nullptr);
}

TEST_F(InstancePolicyTest, ReachingThroughAHandleOrAnInstanceThatIsGoneFailsLoudly) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are off in this build";
#endif
  auto& registry = Add<RegistryLike>(*world);
  const Handle<RegistryLike> handle(&registry);
  world->Destroy(registry.gameObject());
  EXPECT_EQ(handle.Get(), nullptr);  // the checked reads see that it is gone
  EXPECT_EQ(RegistryLike::Instance.Get(), nullptr);
  EXPECT_DEATH((void)handle->enabled(), "destroyed");
  EXPECT_DEATH((void)RegistryLike::Instance->enabled(), "no live Instance");
  EXPECT_DEATH((void)SceneManagerLike::Instance->enabled(), "no live Instance");
}

}  // namespace
}  // namespace engine::testing
