#pragma once

#include <string>
#include <vector>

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

// The clips the sound service loads, by file name without ".wav", from the content's audio folder.
std::vector<std::string> SoundClipNames();

}  // namespace brelloq
