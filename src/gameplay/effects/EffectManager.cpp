/*
 * Hands out pooled visual effects. Each create call takes a free or new object, places it,
 * activates it and then starts its animation; deactivating the object at the end is what returns
 * it to the pool.
 */
#include "gameplay/effects/EffectManager.h"

#include "gameplay/effects/FadingStackController.h"
#include "gameplay/effects/SplashesTextureController.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"

namespace brelloq {

engine::NewestInstance<EffectManager> EffectManager::Instance;

void EffectManager::Awake() { Instance.Take(*this); }

void EffectManager::OnDestroy() { Instance.Release(*this); }

// The first free entry, or a new clone of the template at the origin.
template <class T>
T& EffectManager::Take(Pool<T>& list, const engine::Prefab& effectTemplate) {
  // Activity in the hierarchy counts, so a splash under an inactive ring is free again even if its
  // own flag is still on.
  for (T* effect : list) {
    if (!effect->gameObject().activeInHierarchy()) return *effect;
  }
  T* effect = world().Instantiate(effectTemplate).template GetComponent<T>();
  // The entry is listed but not marked as taken; it stops being free only when the caller
  // activates it.
  list.push_back(effect);
  return *effect;
}

void EffectManager::CreateFadingStackEffect(glm::vec3 position) {
  FadingStackController& effect = Take(listFadingStackControl, fadingStackTemplate);
  effect.transform().SetPosition(position);
  effect.gameObject().SetActive(true);
  effect.StartFade(2.5f, 0.5f);
}

void EffectManager::CreateSplashesTextureEffect(glm::vec3 position, engine::Color color, engine::Transform* parent) {
  SplashesTextureController& effect = Take(listSplashesTextureControl, splashesTextureTemplate);
  effect.transform().SetPosition(position);
  // Whole degrees: a sprite in its x-y plane turned by (90, yaw, 0) lies flat facing up.
  const auto yaw = static_cast<float>(world().random().Range(0, 360));
  effect.transform().SetEulerAngles(glm::vec3(90, yaw, 0));
  // Position and rotation were set in world terms, so the parent's own turn and scale must not
  // alter them here.
  effect.transform().SetParent(parent, engine::Placement::KeepWorld);
  effect.gameObject().SetActive(true);
  effect.FadeOut(color);
}

void EffectManager::CreateSplashesDustEffect(glm::vec3 position) {
  engine::ParticleSystem& dust = Take(listSplashesDustParticle, splashesDustTemplate);
  dust.transform().SetPosition(position);
  dust.gameObject().SetActive(true);
  // The task belongs to this manager, not to the dust object it switches off.
  StartTask(CRPlayParticle(&dust));
}

engine::Task EffectManager::CRPlayParticle(engine::ParticleSystem* par) {
  par->Play();
  co_await engine::WaitSeconds{par->main().startLifetimeMultiplier};
  par->gameObject().SetActive(false);
}

}  // namespace brelloq
