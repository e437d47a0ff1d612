#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace brelloq {

class AdManager;
class ShareManager;
class SoundManager;

// The one registry through which every scene reaches the services. The first registry created
// lives for the whole run; a registry that a later scene brings destroys its own scene object,
// with the services on it, before any of them wakes.
class ServicesManager : public engine::Component {
 public:
  // Never cleared: it lives as long as its world.
  static engine::FirstInstance<ServicesManager> Instance;

  // --- authored: components on this object or below it ---
  brelloq::SoundManager* soundManager = nullptr;
  brelloq::ShareManager* shareManager = nullptr;
  brelloq::AdManager* adManager = nullptr;

  brelloq::SoundManager* SoundManager() const { return soundManager; }
  brelloq::ShareManager* ShareManager() const { return shareManager; }
  brelloq::AdManager* AdManager() const { return adManager; }

 protected:
  void Awake() override;
};

}  // namespace brelloq
