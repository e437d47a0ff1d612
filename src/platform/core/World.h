#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Component.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Trace.h"

namespace engine {

struct PlatformServices;

struct WorldOptions {
  std::string dataDir;       // empty: the default persistent data folder
  std::string contentDir;    // empty: see ResolveContentDir
  std::uint32_t seed = 0;    // the shared random source's seed
  float fixedDeltaTime = 0;  // > 0: every frame lasts exactly this long
  bool quietLog = false;     // keep log lines off standard error (they still reach the trace)
  // Where the preferences live; null: prefs.json in the data folder.
  std::function<std::unique_ptr<PrefsStorage>(const Files&)> prefsStorage;
};

// One running game: its objects, its frame, and the engine services game code reaches.
// Everything here runs on one thread.
class World {
 public:
  explicit World(const WorldOptions& options = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // --- objects ---
  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Destroys the object and everything below it at once: OnDisable where enabled, then OnDestroy.
  void Destroy(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);
  Prefab CreatePrefab(const std::string& name, Prefab::Builder build);
  // A clone of the template at the world origin, with no rotation and no parent.
  GameObject& Instantiate(const Prefab& prefab);

  // Active, enabled components of exactly type T, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // The same components handed to `visit` in place, with nothing allocated: for searches made
  // every frame. `visit` must not create or destroy components of type T.
  template <class T, class Visit>
  void ForEachObjectOfType(Visit&& visit) const;
  template <class T>
  T* FindObjectOfType() const;

  // Components made inside a creation scope wake (Awake, OnEnable) when the outermost scope
  // closes, so a builder can set every authored field before any of them runs.
  class CreationScope {
   public:
    explicit CreationScope(World& world);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

   private:
    World& world_;
  };

  // --- the frame ---
  // Runs one frame. `realElapsedSeconds` is ignored in fixed-step mode.
  void Frame(double realElapsedSeconds);
  // Builds a scene at once, outside any frame: the first scene of a run, and tests.
  void LoadSceneNow(const std::string& name);
  void AddSystem(FrameSystem& system) { systems_.push_back(&system); }
  // The world's own instance of an engine system, made on first use (physics, particles, ...).
  template <class T>
  T& System();
  void SetRenderHook(std::function<void(World&)> render) { render_ = std::move(render); }
  // Whether anything draws this world: a world without a render hook (the balance report's, a
  // test's) shows nobody what its simulations of the look (particles) would move.
  bool IsDrawn() const { return static_cast<bool>(render_); }
  // Draws the world as it stands without running a frame: while a full-screen ad holds the game
  // still, or when an uncovered window must show it again.
  void Redraw() { Render(); }

  // --- services ---
  // The drawable area in pixels; the headless screen is a 1080 x 1920 portrait phone.
  struct Screen {
    int width = 1080;
    int height = 1920;
  };
  // Pixels along each edge of the screen that a notch, rounded corners or the system's bars may
  // cover; none unless the backend says so.
  struct SafeInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };
  Screen& screen() { return screen_; }
  SafeInsets& safeInsets() { return safeInsets_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  PlayerPrefs& prefs() { return *prefs_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  const Files& files() const { return files_; }
  const std::string& contentDir() const { return contentDir_; }
  SceneManager& scenes() { return scenes_; }
  TaskScheduler& tasks() { return tasks_; }
  bool IsFixedStep() const { return fixedDeltaTime_ > 0; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }

  // The backend's services (audio, capture, urls, share, ads, screen); set by the app.
  PlatformServices& platform();
  void SetPlatform(PlatformServices& platform) { platform_ = &platform; }

  std::size_t ObjectCount() const { return objects_.size(); }

  // --- single instances (SingleInstance.h) ---
  // The world that last built a scene or ran a frame on this thread, or else the one made last on
  // it: whose single instances the classes' static `Instance`s name. Null on a thread with none.
  static World* Current();
  // The slot of a single-instance class in this world.
  Handle<Component>& InstanceSlot(const ComponentType& type);

 private:
  friend class GameObject;
  friend class Component;

  void RegisterComponent(Component& component, const ComponentType& type);
  void QueueStart(Component& component) { startQueue_.push_back(&component); }
  void AddToUpdates(Component& component);
  void WakeOrQueue(Component& component);
  void WakePending();
  void DestroyTree(GameObject& object);
  void CollectGarbage();

  void AdvanceTime(double realElapsedSeconds);
  void ReadInput();
  void StepPhysics();
  void RunStarts();
  // Puts the components due to start in creation order, each once.
  void OrderByCreation(PooledVector<Component*>& due);
  // The components of a type, in creation order; null if the world never had one.
  const PooledVector<Component*>* ComponentsOf(const ComponentType& type) const {
    return type.number < componentsByType_.size() ? &componentsByType_[type.number] : nullptr;
  }
  void RunUpdates();
  void ResumeFrameTasks();
  void RunBeforeRender();
  void Render();
  void ResumeEndOfFrameTasks();
  void ApplySceneChange();
  void BuildScene(const std::string& name);
  void SyncClocks(bool inEndOfFrame = false);
  void MakeCurrent();

  Time time_;
  float fixedDeltaTime_ = 0;
  double physicsAccumulator_ = 0;
  std::int64_t physicsSteps_ = 0;
  Input input_;
  Random random_;
  Trace trace_;
  Log log_;
  Files files_;
  std::string contentDir_;
  std::unique_ptr<PlayerPrefs> prefs_;
  SceneManager scenes_;
  TaskScheduler tasks_;
  std::vector<FrameSystem*> systems_;
  std::unordered_map<std::type_index, std::unique_ptr<FrameSystem>> ownedSystems_;
  Screen screen_;
  SafeInsets safeInsets_;
  std::function<void(World&)> render_;
  PlatformServices* platform_ = nullptr;

  // The world's lists are pooled: each world fills them anew, and a world after the first grows
  // them in blocks the last one gave back.
  PooledVector<std::unique_ptr<GameObject>> objects_;    // live objects, unordered
  PooledVector<std::unique_ptr<GameObject>> graveyard_;  // destroyed this frame, freed at its end
  std::uint64_t componentsCreated_ = 0;
  // By ComponentType::number; each list in creation order.
  PooledVector<PooledVector<Component*>> componentsByType_;
  PooledVector<Component*> startQueue_;  // enabled, not started yet
  PooledVector<Component*> starting_;    // the queue being started this frame; kept for its capacity
  PooledVector<Component*> byNumber_;    // OrderByCreation's places, by creation number; kept likewise
  PooledVector<Component*> updaters_;    // started, with an Update of their own; creation order
  PooledVector<Component*> pendingWake_;
  int creationDepth_ = 0;
  // The single instances' slots, by ComponentType::number.
  PooledVector<Handle<Component>> instances_;
};

template <class T>
T& World::System() {
  auto& slot = ownedSystems_[typeid(T)];
  if (!slot) {
    slot = std::make_unique<T>();
    AddSystem(*slot);
  }
  return static_cast<T&>(*slot);
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
  std::vector<T*> found;
  ForEachObjectOfType<T>([&found](T* component) { found.push_back(component); });
  return found;
}

template <class T, class Visit>
void World::ForEachObjectOfType(Visit&& visit) const {
  const PooledVector<Component*>* components = ComponentsOf(ComponentTypeOf<T>());
  if (!components) return;
  for (Component* component : *components) {
    if (component->isActiveAndEnabled()) visit(static_cast<T*>(component));
  }
}

template <class T>
T* World::FindObjectOfType() const {
  const PooledVector<Component*>* components = ComponentsOf(ComponentTypeOf<T>());
  if (!components) return nullptr;
  for (Component* component : *components) {
    if (component->isActiveAndEnabled()) return static_cast<T*>(component);
  }
  return nullptr;
}

}  // namespace engine
