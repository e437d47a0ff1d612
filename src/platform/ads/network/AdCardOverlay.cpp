/*
 * Draws the running test ad as a list of quads and turns presses into a close request. Drawing and
 * hit testing share CanvasSize and LayOut, so the control is pressed where it is drawn. The
 * overlay holds no ad state: it asks the network each time. Canvas coordinates have y going up
 * from the bottom, screen pixels have y going down from the top, and each conversion flips it.
 */
#include "platform/ads/network/AdCardOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/network/TestAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OverlayQuads.h"

namespace engine {

namespace {

constexpr Color kBackdrop{0.05f, 0.06f, 0.10f, 0.94f};
constexpr Color kCard{0.15f, 0.17f, 0.26f, 1.0f};
constexpr Color kAccent{1.0f, 0.78f, 0.18f, 1.0f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMuted{0.72f, 0.75f, 0.85f, 1.0f};
constexpr Color kCloseFill{1, 1, 1, 0.16f};

std::string FormatName(AdFormat format) {
  return format == AdFormat::RewardedVideo ? "Rewarded video" : "Interstitial";
}

// Only the caption: Build draws the number itself in the dial above it.
std::string CountdownLine(const TestAdNetwork::ShowingAdInfo& ad) {
  const bool rewarded = ad.format == AdFormat::RewardedVideo;
  if (ad.secondsLeft <= 0) return rewarded ? "Reward earned" : "Ad finished";
  return rewarded ? "seconds to the reward" : "seconds to the end";
}

UiRect Around(glm::vec2 centre, glm::vec2 half) { return {centre - half, centre + half}; }

}  // namespace

struct AdCardOverlay::Layout {
  UiRect card;
  glm::vec2 closeCentre;
  float closeRadius;
};

AdCardOverlay::Layout AdCardOverlay::LayOut(glm::vec2 canvas) {
  // The card is at most 1280 units high and otherwise leaves 80 units above and below. A 1080 x
  // 1920 canvas gives half sizes 450 and 640, so the card spans (90, 320) to (990, 1600); a canvas
  // 607.5 high gives a half height of 223.75.
  const glm::vec2 half{450.0f, std::min(640.0f, canvas.y * 0.5f - 80.0f)};
  Layout layout;
  layout.card = Around(canvas * 0.5f, half);
  layout.closeRadius = 56;
  // Measured from the top right corner, as y goes up: (906, 1516) for the card ending at (990,
  // 1600).
  layout.closeCentre = layout.card.max - glm::vec2(84.0f);
  return layout;
}

glm::vec2 AdCardOverlay::CanvasSize(glm::ivec2 screenSize) {
  const float width = Canvas::kReferenceWidth;
  // Avoids dividing by a zero width, as a minimised window may have.
  if (screenSize.x <= 0) return {width, Canvas::kReferenceHeight};
  // The width is fixed and the height follows the screen's shape: 720 x 1280 pixels become 1080 x
  // 1920 units.
  return {width, width * static_cast<float>(screenSize.y) / static_cast<float>(screenSize.x)};
}

bool AdCardOverlay::IsShowing() const { return network_ != nullptr && network_->IsShowing(); }

bool AdCardOverlay::HandlePress(glm::vec2 screenPixels, glm::ivec2 screenSize) {
  if (!IsShowing() || screenSize.x <= 0 || screenSize.y <= 0) return false;
  const glm::vec2 canvas = CanvasSize(screenSize);
  // One factor serves both axes because the canvas has the screen's proportions.
  const float toCanvas = canvas.x / static_cast<float>(screenSize.x);
  const glm::vec2 point{screenPixels.x * toCanvas, (static_cast<float>(screenSize.y) - screenPixels.y) * toCanvas};
  const Layout layout = LayOut(canvas);
  // A finger is coarse: the control answers a little beyond its drawn circle.
  const bool onClose = glm::length(point - layout.closeCentre) <= layout.closeRadius * 1.4f;
  // The reach is 56 * 1.4 = 78.4 units. After a first press CanClose is false until the ad goes
  // away, so further presses are swallowed without effect.
  if (onClose && network_->CanClose()) network_->CloseByViewer();
  return true;
}

std::optional<glm::vec2> AdCardOverlay::CloseControlAt(glm::ivec2 screenSize) const {
  if (!IsShowing() || !network_->CanClose() || screenSize.x <= 0) return std::nullopt;
  const glm::vec2 canvas = CanvasSize(screenSize);
  const glm::vec2 centre = LayOut(canvas).closeCentre;
  const float toScreen = static_cast<float>(screenSize.x) / canvas.x;
  // The inverse of the mapping in HandlePress: on 720 x 1280 pixels, (906, 1516) becomes about
  // (604, 269).
  return glm::vec2{centre.x * toScreen, static_cast<float>(screenSize.y) - centre.y * toScreen};
}

std::vector<UiQuad> AdCardOverlay::Build(const Font& font, glm::ivec2 screenSize) const {
  std::vector<UiQuad> quads;
  if (network_ == nullptr) return quads;
  const std::optional<TestAdNetwork::ShowingAdInfo> ad = network_->ShowingAd();
  if (!ad) return quads;
  const glm::vec2 canvas = CanvasSize(screenSize);
  const Layout layout = LayOut(canvas);
  const UiRect& card = layout.card;
  const float centreX = card.center().x;

  quads.push_back(ShapeQuad(UiQuadKind::Plain, {{0, 0}, canvas}, kBackdrop));
  quads.push_back(ShapeQuad(UiQuadKind::RoundedRect, card, kCard, 56));
  AppendCenteredText(quads, font, "TEST AD", 150, {centreX, card.max.y - 260}, kAccent, true);
  AppendCenteredText(quads, font, FormatName(ad->format), 60, {centreX, card.max.y - 400}, kWhite, true);

  // The countdown: a ring with the whole seconds left in it, until the ad has run its length.
  const glm::vec2 dial{centreX, card.center().y - 40};
  if (ad->secondsLeft > 0) {
    quads.push_back(ShapeQuad(UiQuadKind::Circle, Around(dial, glm::vec2(170)), kAccent));
    // This smaller disc in the card's colour covers the middle of the one before it and leaves a
    // ring 20 units wide, so it must come second.
    quads.push_back(ShapeQuad(UiQuadKind::Circle, Around(dial, glm::vec2(150)), kCard));
    // Rounded up, so 4.2 seconds show as 5 and the dial never reads 0 while time is left.
    const int seconds = static_cast<int>(std::ceil(ad->secondsLeft));
    AppendCenteredText(quads, font, std::to_string(seconds), 140, dial, kWhite, true);
  }
  AppendCenteredText(quads, font, CountdownLine(*ad), 48, {centreX, dial.y - 250}, kMuted, false);
  AppendCenteredText(quads, font, ad->adUnitId, 30, {centreX, card.min.y + 90}, kMuted, false);

  if (network_->CanClose()) {
    const glm::vec2 centre = layout.closeCentre;
    quads.push_back(ShapeQuad(UiQuadKind::Circle, Around(centre, glm::vec2(layout.closeRadius)), kCloseFill));
    AppendCenteredText(quads, font, "X", 64, centre, kWhite, false);
  }
  return quads;
}

}  // namespace engine
