#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ServicesObject.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/CenterPillarController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "services/AdManager.h"
#include "services/AdmobController.h"
#include "services/ServicesManager.h"
#include "services/ShareManager.h"
#include "services/SoundManager.h"
#include "support/CoreFixture.h"
#include "support/TraceLines.h"

namespace brelloq::testing {

// A headless world on the headless backend with the authored services object in it. The clip
// library looks in an empty folder (reading the real music takes longer than the tests): the
// clips the tests play are their own.
class ServicesTest : public engine::testing::WorldTest {
 protected:
  // Loads take 1 s and always fill; a watched ad lasts 5 s.
  static engine::TestAdNetwork::Settings AdSettings() {
    engine::TestAdNetwork::Settings settings;
    settings.latencySeconds = 1;
    settings.fill = 1;
    settings.adLengthSeconds = 5;
    settings.viewer = engine::TestAdNetwork::Viewer::Watch;
    settings.seed = 3;
    return settings;
  }

  void SetUp() override {
    ASSERT_TRUE(world->trace().Open(dir.File("trace.jsonl")));
    backend.services().platform().clips = &noClips;
    BuildServicesObject(*world);
    services = ServicesManager::Instance.Get();
    ASSERT_NE(services, nullptr);
    Sound().background.audioClip = &music;
  }

  SoundManager& Sound() const { return *services->SoundManager(); }
  ShareManager& Share() const { return *services->ShareManager(); }
  AdManager& Ads() const { return *services->AdManager(); }
  engine::AudioSource& Music() const { return *Sound().musicSource; }

  // A level manager with just what its level start needs when no level table is given: it
  // plays `level` and enters Ingame_Playing on the next frame.
  IngameManager& BuildIngameManager(int level) {
    const engine::World::CreationScope scope(*world);
    engine::GameObject& object = world->CreateGameObject("IngameManager");
    IngameManager& manager = object.AddComponent<IngameManager>();
    manager.testingLevel = level;
    manager.sunTrans = &world->CreateGameObject("Sun", &object).transform();
    manager.bottomPillarTrans = &world->CreateGameObject("BottomPillar", &object).transform();
    manager.centerPillarControl = &world->CreateGameObject("CenterPillar", &object).AddComponent<CenterPillarController>();
    return manager;
  }

  std::vector<nlohmann::json> Traced(const std::string& ev) const {
    return engine::testing::ReadTrace(dir.File("trace.jsonl"), ev);
  }
  // The values of one field of the events named `ev`, in order.
  std::vector<std::string> TracedField(const std::string& ev, const std::string& field) const {
    std::vector<std::string> values;
    for (const auto& event : Traced(ev)) values.push_back(event[field].get<std::string>());
    return values;
  }

  engine::HeadlessBackend backend{*world, AdSettings()};
  engine::AudioClips noClips{dir.str()};
  ServicesManager* services = nullptr;
  // 4 s at 1000 samples per second.
  const engine::AudioClip music{"background", 1, 1000, std::vector<std::int16_t>(4000)};
};

}  // namespace brelloq::testing
