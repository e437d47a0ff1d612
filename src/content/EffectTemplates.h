#pragma once

namespace engine {
class World;
}

namespace brelloq {

class EffectManager;

// Gives the effect manager its three templates: the fading ring, the splash decal and the dust.
void AuthorEffectTemplates(engine::World& world, EffectManager& effects);

}  // namespace brelloq
