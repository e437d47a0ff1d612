/*
 * Runs one world: its objects, its frame and its scene changes. A new component wakes at once, or
 * when the outermost CreationScope closes; once queued for starting it gets Start in RunStarts and
 * joins updaters_, in creation order. Destroying takes two steps: Destroy runs the callbacks and
 * moves objects to graveyard_, and CollectGarbage at the frame's end clears the lists and frees
 * the memory, so pointers held during a frame stay readable. Frame fixes the order of the phases,
 * and SyncClocks hands the time to the tasks, the trace and the scenes.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

#include "platform/io/ContentDir.h"

namespace engine {

namespace {

// The worlds alive on this thread, the current one last. A thread runs its worlds one at a time;
// the ad network's thread has none.
thread_local std::vector<World*> threadWorlds;

}  // namespace

World* World::Current() { return threadWorlds.empty() ? nullptr : threadWorlds.back(); }

void World::MakeCurrent() {
  if (!threadWorlds.empty() && threadWorlds.back() == this) return;
  // Moved to the end, not added twice; when the current world goes, the one before it is current
  // again.
  std::erase(threadWorlds, this);
  threadWorlds.push_back(this);
}

Handle<Component>& World::InstanceSlot(const ComponentType& type) {
  // Slots are indexed by type number: number 7 on a list of 3 grows it to 8.
  if (type.number >= instances_.size()) instances_.resize(type.number + 1);
  return instances_[type.number];
}

World::World(const WorldOptions& options)
    : fixedDeltaTime_(options.fixedDeltaTime),
      random_(options.seed),
      files_(options.dataDir),
      contentDir_(ResolveContentDir(options.contentDir)) {
  log_.SetTrace(&trace_);
  log_.SetQuiet(options.quietLog);
  auto storage = options.prefsStorage ? options.prefsStorage(files_) : std::make_unique<FilePrefsStorage>(files_);
  prefs_ = std::make_unique<PlayerPrefs>(std::move(storage), log_, trace_);
  threadWorlds.push_back(this);
}

World::~World() {
  MakeCurrent();  // the components' OnDestroy may still read their Instances
  // Destroy everything so that components clear what they registered (their Instance, events).
  while (!objects_.empty()) {
    // Roots go first, each taking its tree along. The search starts afresh each time because
    // Destroy reorders objects_ and OnDestroy may change it further.
    GameObject* root = nullptr;
    for (const auto& object : objects_) {
      if (!object->transform().parent()) {
        root = object.get();
        break;
      }
    }
    if (!root) root = objects_.back().get();
    Destroy(*root);
  }
  graveyard_.clear();
  std::erase(threadWorlds, this);
}

PlatformServices& World::platform() {
  assert(platform_ && "the app sets the platform services before the first scene");
  return *platform_;
}

// --- objects ---

GameObject& World::CreateGameObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  // The place push_back is about to give it; DestroyTree uses it to remove the object without a
  // search.
  object->worldIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) ref.transform().SetParent(&parent->transform(), Placement::KeepLocal);
  return ref;
}

void World::RegisterComponent(Component& component, const ComponentType& type) {
  component.type_ = &type;
  component.creationIndex_ = componentsCreated_++;
  if (type.number >= componentsByType_.size()) componentsByType_.resize(type.number + 1);
  componentsByType_[type.number].push_back(&component);
}

void World::AddToUpdates(Component& component) {
  // RunUpdates sets this flag for a type. Relaxed order is enough: a world that misses it calls
  // Update once more and then drops the component itself.
  if (component.type_->updateIsDefault.load(std::memory_order_relaxed)) return;
  // Almost always the newest; a binary search keeps the list in creation order regardless.
  const auto at = std::upper_bound(updaters_.begin(), updaters_.end(), &component,
                                   [](const Component* a, const Component* b) { return a->creationIndex_ < b->creationIndex_; });
  updaters_.insert(at, &component);
}

void World::WakeOrQueue(Component& component) {
  // Inside a scope waking waits, so that Awake sees the objects fully laid out and parented.
  if (creationDepth_ > 0) {
    pendingWake_.push_back(&component);
    return;
  }
  if (!component.gameObject().activeInHierarchy()) return;
  component.RunAwake();
  // Awake may have deactivated the object, so this is asked again.
  if (component.gameObject().activeInHierarchy()) component.RunEnable();
}

World::CreationScope::CreationScope(World& world) : world_(world) { ++world_.creationDepth_; }

World::CreationScope::~CreationScope() {
  if (--world_.creationDepth_ == 0) world_.WakePending();
}

void World::WakePending() {
  // Awake and OnEnable may create more objects; those join the queue and wake in turn.
  for (std::size_t i = 0; i < pendingWake_.size(); ++i) {
    Component* component = pendingWake_[i];
    // An Awake earlier in the queue may have destroyed or deactivated this one.
    if (component->destroyed_ || !component->gameObject().activeInHierarchy()) continue;
    component->RunAwake();
    if (component->gameObject().activeInHierarchy()) component->RunEnable();
  }
  pendingWake_.clear();
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  // BuildScene looks at the flag on roots alone, so keeping a child keeps its whole tree.
  root->keptAcrossScenes_ = true;
}

Prefab World::CreatePrefab(const std::string& name, Prefab::Builder build) {
  GameObject& holder = CreateGameObject("Template holder: " + name);
  holder.SetActive(false);
  GameObject* prototype = nullptr;
  {
    // The prototype is under the inactive holder before the scope closes, so WakePending passes
    // over its components and they get no Awake.
    CreationScope scope(*this);
    prototype = &build(*this);
    prototype->transform().SetParent(&holder.transform(), Placement::KeepLocal);
  }
  return Prefab{prototype, std::move(build)};
}

GameObject& World::Instantiate(const Prefab& prefab) {
  CreationScope scope(*this);
  // A clone is built afresh by the builder, not copied from the prototype. The placement is reset
  // before the scope closes, so Awake already sees it; the scale stays as built.
  GameObject& clone = prefab.build(*this);
  clone.transform().SetLocalPosition(glm::vec3(0.0f));
  clone.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return clone;
}

void World::Destroy(GameObject& object) {
  // Also stops the recursion when an OnDestroy destroys its own object.
  if (object.destroyed_) return;
  DestroyTree(object);
  // Takes the dead root out of a surviving parent's list. It comes after the callbacks, which can
  // thus still read the parent.
  object.transform().SetParent(nullptr, Placement::KeepLocal);
}

void World::DestroyTree(GameObject& object) {
  object.destroyed_ = true;
  for (auto& component : object.components_) {
    component->RunDisable();
    component->StopAllTasks();
    // A component that never woke gets no OnDestroy, so the two calls stay paired.
    if (component->awoken_) component->OnDestroy();
    component->destroyed_ = true;
    component->lifeToken_.reset();
  }
  // A copy, since OnDestroy code may re-parent objects and change the list under the loop.
  const Transform::Children children = object.transform().children();
  for (Transform* child : children) DestroyTree(child->gameObject());

  // Swap-remove from the live list; the object itself is freed at the end of the frame.
  const std::size_t index = object.worldIndex_;
  // Removing index 1 of five moves the object at 4 to 1 and renumbers it, so objects_ does not
  // keep creation order.
  std::swap(objects_[index], objects_.back());
  objects_[index]->worldIndex_ = index;
  graveyard_.push_back(std::move(objects_.back()));
  objects_.pop_back();
}

void World::CollectGarbage() {
  if (graveyard_.empty()) return;
  // The lists still point at the dead components; drop them before the memory goes.
  const auto dead = [](const Component* component) { return component->destroyed_; };
  std::erase_if(startQueue_, dead);
  // The rest keep their order, which the binary search in AddToUpdates relies on.
  std::erase_if(updaters_, dead);
  for (PooledVector<Component*>& list : componentsByType_) std::erase_if(list, dead);
  graveyard_.clear();
}

// --- the frame ---

void World::Frame(double realElapsedSeconds) {
  MakeCurrent();
  AdvanceTime(realElapsedSeconds);
  ReadInput();
  StepPhysics();
  RunStarts();
  RunUpdates();
  ResumeFrameTasks();
  RunBeforeRender();
  Render();
  ResumeEndOfFrameTasks();
  // Before CollectGarbage, so that the old scene's objects are freed in this same frame.
  ApplySceneChange();
  CollectGarbage();
}

void World::SyncClocks(bool inEndOfFrame) {
  // These are copies, so they must be renewed after each change to the time or the step count.
  tasks_.SetClock({time_.frameCount, time_.time, time_.realtimeSinceStartup, physicsSteps_, inEndOfFrame});
  trace_.SetClock(time_.frameCount, time_.time);
  scenes_.frame_ = time_.frameCount;
}

void World::AdvanceTime(double realElapsedSeconds) {
  if (IsFixedStep()) realElapsedSeconds = fixedDeltaTime_;
  // A 2 s hitch at time scale 0.5 gives 0.333 s unscaled and 0.167 s of game time, while
  // realtimeSinceStartup gains the full 2 s.
  const double capped = std::min(realElapsedSeconds, static_cast<double>(Time::kMaxFrameSeconds));
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(capped);
  time_.deltaTime = static_cast<float>(capped * time_.timeScale);
  time_.time += time_.deltaTime;
  time_.realtimeSinceStartup += realElapsedSeconds;
  SyncClocks();
}

void World::ReadInput() {
  input_.Latch();
  for (FrameSystem* system : systems_) system->AfterInput(*this);
}

void World::StepPhysics() {
  physicsAccumulator_ += time_.deltaTime;
  // The remainder carries over: 0.05 s on an empty accumulator runs two steps and leaves about
  // 0.01 s.
  while (physicsAccumulator_ >= Time::kFixedStepSeconds) {
    physicsAccumulator_ -= Time::kFixedStepSeconds;
    for (FrameSystem* system : systems_) system->PhysicsStep(*this, Time::kFixedStepSeconds);
    ++physicsSteps_;
    // Tasks compare step counts, so the new count must reach the scheduler before they are
    // resumed.
    SyncClocks();
    tasks_.ResumePhysicsStepTasks();
  }
}

void World::RunStarts() {
  if (startQueue_.empty()) return;
  // Components enabled by a Start wait for the next frame: they join a fresh queue.
  PooledVector<Component*>& due = starting_;
  due.swap(startQueue_);
  OrderByCreation(due);
  for (Component* component : due) {
    // Passes over a component queued twice, or disabled since it was queued.
    if (component->started_ || !component->enableCalled_) continue;
    component->started_ = true;
    component->Start();
    AddToUpdates(*component);
  }
  due.clear();
}

// A level start queues thousands of components, not always in creation order (a ring taken back
// from the pool was made long before); their creation numbers are nearly dense, so they are laid
// out by number instead of sorted. A component queued twice keeps one place.
void World::OrderByCreation(PooledVector<Component*>& due) {
  const auto byCreation = [](const Component* a, const Component* b) { return a->creationIndex_ < b->creationIndex_; };
  if (std::is_sorted(due.begin(), due.end(), byCreation)) return;
  const auto [first, last] = std::minmax_element(due.begin(), due.end(), byCreation);
  const std::uint64_t lowest = (*first)->creationIndex_;
  const std::uint64_t span = (*last)->creationIndex_ - lowest + 1;
  // Numbers 105, 101 and 103 span 5, within 4 x 3, and land in places 4, 0 and 2. Three numbers
  // spanning 1000 are sorted instead, which saves a mostly empty table; duplicates then remain for
  // RunStarts to skip.
  if (span > 4 * due.size()) {
    std::sort(due.begin(), due.end(), byCreation);
    return;
  }
  byNumber_.assign(span, nullptr);
  for (Component* component : due) byNumber_[component->creationIndex_ - lowest] = component;
  due.clear();
  for (Component* component : byNumber_) {
    if (component) due.push_back(component);
  }
}

void World::RunUpdates() {
  bool anyWithoutUpdate = false;
  // Destroy leaves dead components in updaters_ until CollectGarbage, so the indices hold whatever
  // an Update destroys.
  const std::size_t count = updaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = updaters_[i];
    if (!component->enableCalled_) continue;
    component->Update();
    anyWithoutUpdate |= component->updateIsDefault_;
  }
  if (!anyWithoutUpdate) return;
  std::erase_if(updaters_, [](const Component* c) {
    // Marking the type keeps its later components out of the list from the start.
    if (c->updateIsDefault_) c->type_->updateIsDefault.store(true, std::memory_order_relaxed);
    return c->updateIsDefault_;
  });
}

void World::ResumeFrameTasks() { tasks_.ResumeFrameTasks(); }

void World::RunBeforeRender() {
  for (FrameSystem* system : systems_) system->BeforeRender(*this, time_.deltaTime);
}

void World::Render() {
  if (render_) render_(*this);
}

void World::ResumeEndOfFrameTasks() {
  // The flag is up just while these tasks run, so Park dates a new end-of-frame wait to the next
  // frame.
  SyncClocks(true);
  tasks_.ResumeEndOfFrameTasks();
  SyncClocks();
}

// --- scenes ---

void World::ApplySceneChange() {
  // Asked for in frame 10, LoadScene is applied at the end of 10 and LoadSceneAsync at the end of
  // 11.
  if (!scenes_.pending_ || scenes_.pending_->notBeforeFrame > time_.frameCount) return;
  const SceneManager::Request request = std::move(*scenes_.pending_);
  // Cleared before building, so a scene requested during the build is kept for a later frame's
  // end.
  scenes_.pending_.reset();
  BuildScene(request.name);
  if (request.operation) request.operation->isDone = true;
}

void World::LoadSceneNow(const std::string& name) {
  // Does not wait for the frame's end; what it destroys stays in graveyard_ until the next
  // CollectGarbage.
  MakeCurrent();
  BuildScene(name);
}

void World::BuildScene(const std::string& name) {
  const auto builder = scenes_.builders_.find(name);
  // Checked before anything is destroyed, so an unknown name leaves the running scene whole.
  if (builder == scenes_.builders_.end()) {
    log_.Line("scene \"" + name + "\" is not registered; staying in \"" + scenes_.active_ + "\"");
    return;
  }
  // Collected first, because Destroy reorders objects_. A root that an earlier one's OnDestroy
  // destroyed is still in memory, and Destroy returns at once for it.
  std::vector<GameObject*> leaving;
  for (const auto& object : objects_) {
    if (!object->transform().parent() && !object->keptAcrossScenes_) leaving.push_back(object.get());
  }
  for (GameObject* object : leaving) Destroy(*object);
  scenes_.active_ = name;
  {
    // Components wake when this block ends, after the whole scene is laid out and with active_
    // already naming it.
    CreationScope scope(*this);
    builder->second(*this);
  }
  trace_.Emit("scene", {{"name", name}});
}

}  // namespace engine
