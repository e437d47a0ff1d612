/*
 * Pins down when components receive their engine calls and in what order. Probes on different
 * objects append to one shared list, so a test can compare the whole sequence across objects. Most
 * tests build a few objects, clear the list, do one thing such as activating, destroying or
 * changing scene, and compare what was recorded. Waking and enabling happen during the call that
 * causes them, or once a scene's builder has returned, while Start waits for the next frame and
 * comes before that frame's updates.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/CoreFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Records every engine call it receives as "name:Call".
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* call) { calls_.push_back(name_ + ":" + call); }
  std::vector<std::string>& calls_;
  std::string name_;
};

class LifecycleTest : public WorldTest {
 protected:
  std::vector<std::string> calls;
};

TEST_F(LifecycleTest, SceneBuildWakesEverythingBeforeAnyStartAndStartsInCreationOrder) {
  world->scenes().Register("S", [this](World& w) {
    w.CreateGameObject("a").AddComponent<Probe>(calls, "a");
    GameObject& b = w.CreateGameObject("b");
    b.AddComponent<Probe>(calls, "b");
    // Marks the builder's end: it comes first in the expected list, so no component wakes while
    // the scene is still being built.
    calls.push_back("builder done");
  });
  world->LoadSceneNow("S");
  Frames(2);
  EXPECT_THAT(calls, ElementsAre("builder done", "a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start",
                                 "b:Start", "a:Update", "b:Update", "a:Update", "b:Update"));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesAtFirstActivation) {
  GameObject& object = world->CreateGameObject("o");
  // Set before the component is added; on an active object outside a scene build, AddComponent
  // would wake it at once.
  object.SetActive(false);
  object.AddComponent<Probe>(calls, "o");
  Frames(1);
  EXPECT_TRUE(calls.empty());
  object.SetActive(true);
  // Both calls arrive inside SetActive itself; only Start waits for a frame.
  EXPECT_THAT(calls, ElementsAre("o:Awake", "o:OnEnable"));
  Frames(1);
  EXPECT_THAT(calls, ElementsAre("o:Awake", "o:OnEnable", "o:Start", "o:Update"));
}

// Enabled out of creation order, one of them twice before its Start: each starts once, in
// creation order, whether the queued ones were made close together or far apart.
TEST_F(LifecycleTest, ComponentsEnabledOutOfOrderStartOnceInCreationOrder) {
  for (const int madeBetween : {0, 50}) {
    calls.clear();
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c"}) {
      GameObject& object = world->CreateGameObject(name);
      object.SetActive(false);
      object.AddComponent<Probe>(calls, name);
      objects.push_back(&object);
      GameObject& filler = world->CreateGameObject("filler");
      filler.SetActive(false);
      // The fillers sit on an inactive object and so record nothing. They only put distance
      // between the probes in creation order.
      for (int i = 0; i < madeBetween; ++i) filler.AddComponent<Probe>(calls, "filler");
    }
    objects[2]->SetActive(true);
    objects[1]->SetActive(true);
    objects[1]->SetActive(false);
    objects[1]->SetActive(true);
    objects[0]->SetActive(true);
    // Drops the wake and enable calls, which came in activation order, so that only the frame's
    // own calls are compared.
    calls.clear();
    world->Frame(0);
    EXPECT_THAT(calls, ElementsAre("a:Start", "b:Start", "c:Start", "a:Update", "b:Update", "c:Update"))
        << madeBetween << " made between";
    // Otherwise this round's probes would still be updated, and recorded, in the next round's
    // frame.
    for (GameObject* object : objects) world->Destroy(*object);
  }
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheActiveComponentsBelowIt) {
  GameObject& parent = world->CreateGameObject("p");
  GameObject& child = world->CreateGameObject("c", &parent);
  GameObject& hidden = world->CreateGameObject("h", &parent);
  hidden.SetActive(false);
  parent.AddComponent<Probe>(calls, "p");
  child.AddComponent<Probe>(calls, "c");
  hidden.AddComponent<Probe>(calls, "h");
  calls.clear();

  parent.SetActive(false);
  // The parent comes before its child. The hidden object was already inactive, so it hears nothing
  // now or when the parent returns.
  EXPECT_THAT(calls, ElementsAre("p:OnDisable", "c:OnDisable"));
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched by its parent, which is why it comes back with the parent
  // below.
  EXPECT_TRUE(child.activeSelf());
  calls.clear();
  parent.SetActive(true);
  EXPECT_THAT(calls, ElementsAre("p:OnEnable", "c:OnEnable"));
}

TEST_F(LifecycleTest, DestroyIsImmediateForTheWholeTree) {
  GameObject& root = world->CreateGameObject("r");
  GameObject& child = world->CreateGameObject("c", &root);
  GameObject& grandChild = world->CreateGameObject("g", &child);
  root.AddComponent<Probe>(calls, "r");
  grandChild.AddComponent<Probe>(calls, "g");
  grandChild.SetActive(false);
  calls.clear();

  world->Destroy(root);
  // The inactive grandchild was enabled before, but is disabled now: only OnDestroy.
  EXPECT_THAT(calls, ElementsAre("r:OnDisable", "r:OnDestroy", "g:OnDestroy"));
  // Read through the old references before another frame runs; the world's object count is checked
  // only after one.
  EXPECT_TRUE(root.IsDestroyed());
  EXPECT_TRUE(grandChild.IsDestroyed());
  EXPECT_EQ(world->FindObjectOfType<Probe>(), nullptr);
  Frames(1);
  EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(LifecycleTest, SceneChangeKeepsMarkedObjectsAndDestroysTheRest) {
  world->scenes().Register("A", [this](World& w) {
    GameObject& kept = w.CreateGameObject("kept");
    kept.AddComponent<Probe>(calls, "kept");
    // Marked inside the builder, so the object outlives scene A, while "a" is destroyed with it.
    w.DontDestroyOnLoad(kept);
    w.CreateGameObject("a").AddComponent<Probe>(calls, "a");
  });
  world->scenes().Register("B", [this](World& w) { w.CreateGameObject("b").AddComponent<Probe>(calls, "b"); });
  world->LoadSceneNow("A");
  Frames(1);
  calls.clear();
  world->scenes().LoadScene("B");
  Frames(1);
  // The change happens at the end of the frame; B's Start waits for the next one.
  EXPECT_THAT(calls, ElementsAre("kept:Update", "a:Update", "a:OnDisable", "a:OnDestroy", "b:Awake", "b:OnEnable"));
  EXPECT_EQ(world->scenes().activeSceneName(), "B");
  calls.clear();
  Frames(1);
  // B's new object starts before anyone updates. The kept one was created earlier, so it updates
  // first.
  EXPECT_THAT(calls, ElementsAre("b:Start", "kept:Update", "b:Update"));
}

// Asks for an asynchronous load of "B" in its first frame.
class AsyncLoader : public Component {
 public:
  // Empty until Start has run. The test reads isDone through it after the request was made.
  std::shared_ptr<AsyncOperation> operation;

 protected:
  void Start() override { operation = world().scenes().LoadSceneAsync("B"); }
};

TEST_F(LifecycleTest, AsyncLoadSetsDoneOnceTheSceneIsInPlaceAtTheEndOfTheNextFrame) {
  AsyncLoader* loader = nullptr;
  world->scenes().Register("A", [&](World& w) {
    GameObject& object = w.CreateGameObject("loader");
    // The loader has to survive the change to B, because the test still reads its operation
    // afterwards.
    w.DontDestroyOnLoad(object);
    loader = &object.AddComponent<AsyncLoader>();
  });
  world->scenes().Register("B", [](World&) {});
  world->LoadSceneNow("A");
  // Start makes the request in this frame, yet A is still active at its end. A plain LoadScene
  // would have changed scenes by now.
  Frames(1);
  ASSERT_TRUE(loader->operation);
  EXPECT_FALSE(loader->operation->isDone);
  EXPECT_EQ(world->scenes().activeSceneName(), "A");
  Frames(1);
  EXPECT_TRUE(loader->operation->isDone);
  EXPECT_EQ(world->scenes().activeSceneName(), "B");
}

TEST_F(LifecycleTest, FindObjectsOfTypeReturnsActiveOnesInCreationOrder) {
  GameObject& a = world->CreateGameObject("a");
  GameObject& b = world->CreateGameObject("b");
  GameObject& c = world->CreateGameObject("c");
  Probe& pa = a.AddComponent<Probe>(calls, "a");
  b.AddComponent<Probe>(calls, "b");
  Probe& pc = c.AddComponent<Probe>(calls, "c");
  // Leaves a gap in the middle, so the result shows both that inactive objects are skipped and
  // that the order holds.
  b.SetActive(false);
  EXPECT_THAT(world->FindObjectsOfType<Probe>(), ElementsAre(&pa, &pc));
}

TEST_F(LifecycleTest, PrefabPrototypeNeverWakesAndClonesWakeAtOnce) {
  const Prefab prefab = world->CreatePrefab("thing", [this](World& w) -> GameObject& {
    GameObject& root = w.CreateGameObject("thing");
    // A position away from the origin, to show that it is not carried over: the clone below stands
    // at zero.
    root.transform().SetLocalPosition({3, 4, 5});
    root.AddComponent<Probe>(calls, "thing");
    return root;
  });
  EXPECT_TRUE(calls.empty());
  // The prototype's components can be read even though they never wake.
  ASSERT_NE(prefab.Get<Probe>(), nullptr);
  GameObject& clone = world->Instantiate(prefab);
  EXPECT_THAT(calls, ElementsAre("thing:Awake", "thing:OnEnable"));
  EXPECT_EQ(clone.transform().position(), glm::vec3(0.0f));
  // Only the clone is found; the prototype does not count as an object in the world.
  EXPECT_EQ(world->FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(LifecycleTest, HandleNoticesDestroyedComponent) {
  GameObject& object = world->CreateGameObject("o");
  Handle<Probe> handle(&object.AddComponent<Probe>(calls, "o"));
  EXPECT_TRUE(handle);
  world->Destroy(object);
  // The handle is tested after a further frame, when the world no longer counts the destroyed
  // object, and must still answer.
  Frames(1);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace engine::testing
