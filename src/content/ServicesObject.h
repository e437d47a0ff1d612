#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace brelloq {

// Lays out the services registry's scene object: the registry, sound with its two sources and
// clips, sharing, advertising and the AdMob adapter, with their authored settings. Every scene
// calls it; the first copy lives for the run and each later copy destroys itself on creation
// (the object returned is then already destroyed).
engine::GameObject& BuildServicesObject(engine::World& world);

}  // namespace brelloq
