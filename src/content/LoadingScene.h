#pragma once

namespace engine {
class World;
}

namespace brelloq {

// Lays out the Loading scene's own object: the scene loader, which shows the loading view on the
// first frame and loads the target scene. The views and the services come from their own builders.
void BuildLoadingScene(engine::World& world);

}  // namespace brelloq
