#pragma once

namespace engine {
class World;
}

namespace brelloq {

// Lays out the Home scene's own objects: the sun, the camera with its gradient backdrop, and the
// decor (a ball bouncing on the top ring of a short turning tower) with its HomeManager, which
// shows the home view on the first frame. The views and the services come from their own
// builders.
void BuildHomeScene(engine::World& world);

}  // namespace brelloq
