/*
 * Builds a hint panel with a pulsing finger and decides on each update whether it shows.
 * BuildHoldHint puts the component on the canvas root and the visible parts in a child, so hiding
 * the hint leaves the component's own object active. Update uses both pointers unchecked, so they
 * must be set before it first runs.
 */
#include "content/HoldHint.h"

#include <cmath>
#include <numbers>

#include "content/views/ViewKit.h"
#include "gameplay/manager/IngameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace brelloq {

namespace {

constexpr glm::vec2 kPillSize{660, 110};
constexpr float kHintY = 520;  // canvas units above the safe area's bottom, below the tower's top
constexpr float kFingerSize = 120;
constexpr float kPulseHz = 1.3f;
constexpr engine::Color kPill{0.08f, 0.06f, 0.16f, 0.78f};
constexpr engine::Color kFingerRing{1, 1, 1, 0.9f};

}  // namespace

void HoldHint::Update() {
  // With no manager the hint is simply hidden.
  const IngameManager* manager = IngameManager::Instance;
  const bool show = manager && manager->CurrentLevel() <= lastLevel &&
                    manager->IngameState() == IngameState::Ingame_Playing &&
                    manager->CurrentBrokenStack() < ringsToLearn && !world().input().GetPointer();
  // Switches the object only when the answer changes, not on every update.
  if (hint->activeSelf() != show) hint->SetActive(show);
  if (!show) return;
  const auto phase = static_cast<float>(world().time().realtimeSinceStartup) * kPulseHz;
  // Maps the sine from -1..1 to 0..1, so the finger's scale runs between 1 and 0.82, about once
  // every 0.77 seconds.
  const float press = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * phase);
  finger->SetLocalScale(glm::vec3(1.0f - 0.18f * press));
}

void BuildHoldHint(engine::World& world) {
  engine::GameObject& root = world.CreateGameObject("Hold Hint");
  root.AddComponent<engine::Canvas>();
  auto& hold = root.AddComponent<HoldHint>();
  engine::GameObject& safe = views::AddSafeArea(root).gameObject();
  engine::RectTransform& hint =
      views::AddRect(safe, "Hint", {.anchor = {0.5f, 0}, .position = {0, kHintY}, .size = kPillSize});
  views::AddPill(hint.gameObject(), kPill, kPillSize.y);
  // Created empty so that the words enter only through the untraced setter below.
  engine::Text& words = views::AddText(views::AddFullRect(hint.gameObject(), "Hint Words").gameObject(), "", 58);
  words.SetUntracedText("HOLD TO SMASH");
  // A finger's press: a ring that tightens and a dot in it, below the words.
  engine::RectTransform& finger =
      views::AddRect(hint.gameObject(), "Finger",
                     {.anchor = {0.5f, 0}, .pivot = {0.5f, 1}, .position = {0, -24}, .size = glm::vec2(kFingerSize)});
  views::AddImage(finger.gameObject(), engine::ImageSprite::Circle, kFingerRing);
  // A child of the finger, so it shrinks with the ring; its size is 0.7 * 120 = 84 units.
  engine::RectTransform& dot =
      views::AddRect(finger.gameObject(), "Finger Dot", {.size = glm::vec2(0.7f * kFingerSize)});
  views::AddImage(dot.gameObject(), engine::ImageSprite::Circle, kPill);
  hold.hint = &hint.gameObject();
  hold.finger = &finger;
  // Starts hidden, so nothing shows until Update finds its conditions met.
  hint.gameObject().SetActive(false);
}

}  // namespace brelloq
