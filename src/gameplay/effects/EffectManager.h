#pragma once

#include <glm/vec3.hpp>

#include "platform/core/BlockPool.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Task.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace brelloq {

class FadingStackController;
class SplashesTextureController;

// The scene's effects: one pool per kind. An effect is in use while its object is active in the
// hierarchy; the first free one is reused, a clone is made only when all are busy, and the
// pools only grow.
class EffectManager : public engine::Component {
 public:
  // One per world (the balance report runs a world on each core).
  static engine::NewestInstance<EffectManager> Instance;

  // --- authored templates ---
  engine::Prefab fadingStackTemplate;      // root: FadingStackController and the ring's renderer
  engine::Prefab splashesTextureTemplate;  // root: SplashesTextureController and a sprite
  engine::Prefab splashesDustTemplate;     // root: a particle system

  // A ring shape widening and fading at `position` (world).
  void CreateFadingStackEffect(glm::vec3 position);
  // A splash decal lying flat at `position`, tinted with the colour's rgb, riding on `parent`.
  void CreateSplashesTextureEffect(glm::vec3 position, engine::Color color, engine::Transform* parent);
  // A dust burst at `position`, freed after its start-lifetime multiplier in seconds.
  void CreateSplashesDustEffect(glm::vec3 position);

  // Pooled lists: a scene's pools grow again in play, in the blocks the last scene's gave back.
  template <class T>
  using Pool = engine::PooledVector<T*>;

  const Pool<FadingStackController>& ListFadingStackControl() const { return listFadingStackControl; }
  const Pool<SplashesTextureController>& ListSplashesTextureControl() const { return listSplashesTextureControl; }
  const Pool<engine::ParticleSystem>& ListSplashesDustParticle() const { return listSplashesDustParticle; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class T>
  T& Take(Pool<T>& list, const engine::Prefab& effectTemplate);
  engine::Task CRPlayParticle(engine::ParticleSystem* par);

  Pool<FadingStackController> listFadingStackControl;
  Pool<SplashesTextureController> listSplashesTextureControl;
  Pool<engine::ParticleSystem> listSplashesDustParticle;
};

}  // namespace brelloq
