/*
 * Assembles the playing screen and hands out pointers to the parts that change during play. The
 * controller and the top bar's colour component are wired to the same level texts and progress
 * fill, so both act on one set of objects. Texts and fills start empty, to be set later through
 * those pointers.
 */
#include "content/views/PlayingView.h"

#include <string>

#include "content/views/TopBarLook.h"
#include "content/views/ViewKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/PlayingViewController.h"
#include "screens/ViewSlides.h"

namespace brelloq::views {
namespace {

// The top bar hangs from the top edge; it is 150 high, so at y 150 it lies just above the screen.
constexpr glm::vec2 kTopBarSize{920, 150};
// The circles fit "500" (after level 499) at kLevelSize with room to spare inside the rim.
constexpr float kCircle = 132;
constexpr float kCircleRim = 8;
constexpr float kCircleX = 380;
constexpr float kLevelSize = 44;
// The track spans -300 to 300 and each circle starts at 380 - 66 = 314, which leaves a gap of 14
// on both sides.
constexpr glm::vec2 kTrackSize{600, 34};
constexpr float kFillInset = 6;
constexpr glm::vec2 kMeterSize{480, 24};
constexpr float kMeterInset = 5;
// Dark and nearly opaque, so the meter's white and magenta read on any sky.
constexpr engine::Color kMeterTrack{0.08f, 0.06f, 0.16f, 0.85f};

// A level number in a white-rimmed circle.
struct Circle {
  // References to components that belong to their game objects, so this struct can be dropped once
  // the pointers are wired.
  engine::Image& fill;
  engine::Text& number;
};
Circle LevelCircle(engine::GameObject& bar, const std::string& name, float x, engine::Color fill,
                   const std::string& traceName) {
  engine::RectTransform& rim = AddRect(bar, name, {.position = {x, -5}, .size = {kCircle, kCircle}});
  AddImage(rim.gameObject(), engine::ImageSprite::Circle, Palette::kText);
  // Drawn over the white disc and smaller by the rim on both sides: 132 - 16 = 116 across, so a
  // ring 8 wide stays visible.
  engine::RectTransform& inner =
      AddRect(rim.gameObject(), name + " Fill", {.size = glm::vec2(kCircle - 2 * kCircleRim)});
  engine::Image& image = AddImage(inner.gameObject(), engine::ImageSprite::Circle, fill);
  engine::Text& number = AddText(AddFullRect(inner.gameObject(), name + " Text").gameObject(), "", kLevelSize,
                                 engine::HorizontalAlign::Center, traceName);
  return {image, number};
}

}  // namespace

PlayingViewController& BuildPlayingView(engine::GameObject& parent) {
  engine::GameObject& view = AddFullRect(parent, "Playing View").gameObject();
  view.SetActive(false);
  auto& playing = view.AddComponent<PlayingViewController>();

  engine::GameObject& safe = AddSafeArea(view).gameObject();
  // Anchor and pivot are both at the top edge, so y 0 sets the bar flush with the safe area's top
  // and a positive y lifts it out.
  engine::RectTransform& bar = AddRect(
      safe, "Top Bar",
      {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, ViewSlides::kTopBarHiddenY}, .size = kTopBarSize});
  playing.topBarTrans = &bar;
  const Bar progress =
      AddBar(bar.gameObject(), "Level Bar", {.position = {0, -5}, .size = kTrackSize}, kFillInset, Palette::kText);
  playing.levelSliderImg = &progress.fill;
  const Circle current = LevelCircle(bar.gameObject(), "Current Level", -kCircleX, Palette::kPink,
                                     "PlayingViewController.currentLevelTxt");
  const Circle next =
      LevelCircle(bar.gameObject(), "Next Level", kCircleX, Palette::kIndigo, "PlayingViewController.nextLevelTxt");
  playing.currentLevelTxt = &current.number;
  playing.nextLevelTxt = &next.number;
  auto& look = bar.gameObject().AddComponent<TopBarLook>();
  look.currentFill = &current.fill;
  look.currentText = &current.number;
  look.nextFill = &next.fill;
  look.nextText = &next.number;
  // The bar returns its track as an object, so the image that AddBar put on it is looked up here.
  look.track = progress.track.GetComponent<engine::Image>();
  look.progress = &progress.fill;

  // Hung from the safe area, not from the top bar, so it does not move when the bar slides. It
  // covers 203 to 227 below the top edge, clear of the 150-high bar at rest.
  const Bar meter =
      AddBar(safe, "Immortal Mode Meter", {.anchor = {0.5f, 1}, .position = {0, -215}, .size = kMeterSize}, kMeterInset,
             Palette::kText);
  // Replaces the fainter track colour that AddBar gives to every bar.
  meter.track.GetComponent<engine::Image>()->SetColor(kMeterTrack);
  meter.track.SetActive(false);
  playing.immortalModeTimeCountView = &meter.track;
  playing.immortalModeTimeSlider = &meter.fill;
  return playing;
}

}  // namespace brelloq::views
