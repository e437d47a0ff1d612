#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace brelloq {

// Lays out the view manager's scene object: the interface canvas (1080 x 1920 reference, fitted
// by the screen's smaller side) with the home, loading and in-game views below it, all hidden,
// every moving element at its hidden place. Every scene calls it; the first copy lives for the run and each later
// copy destroys itself, views and all, on creation (the object returned is then already
// destroyed).
engine::GameObject& BuildViewManagerObject(engine::World& world);

}  // namespace brelloq
