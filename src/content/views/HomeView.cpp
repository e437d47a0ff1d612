/*
 * Builds the start screen as a tree of UI objects and wires it to its controller. BuildHomeView
 * makes the root, the controller and a full-screen play button, then passes the safe area and the
 * controller to one builder each for the title, the prompt, the settings column and the share row.
 * The builders connect buttons to the controller's handlers and, except for the share row, store
 * pointers to their parts in it. Sliding items start at their hidden x and the prompt at scale 0,
 * so they have to be moved or scaled to be seen.
 */
#include "content/views/HomeView.h"

#include <string>

#include "content/views/ViewKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/HomeViewController.h"
#include "screens/ViewSlides.h"

namespace brelloq::views {
namespace {

// The left column (settings button, toggles, rate) peeks out of the left edge: each item is as
// wide as its hidden place is far (150), so there it lies wholly off-screen, and at 0 its button
// sits 17 in from the edge.
constexpr float kColumnWidth = -ViewSlides::kColumnHiddenX;
// Centred in its 150-unit item: 17 + 116 + 17 = 150.
constexpr float kColumnButton = 116;
constexpr float kColumnBottom = 150;  // canvas units above the bottom edge
// Equal to the height of an item, so neighbouring rows touch without overlapping.
constexpr float kColumnStep = 150;

// The title and the level line are as wide as their hidden places are far (700 and 600), so
// that there they are off-screen.
constexpr float kTitleY = -330;  // below the top edge
constexpr float kLevelLineY = -500;

// Row 0 is the lowest, and the pivot is halfway up the left side, so row 3 is centred at 150 + 3 *
// 150 = 600. At the hidden x of -150 the item's right side just meets the screen edge.
engine::RectTransform& ColumnItem(engine::GameObject& view, const std::string& name, int row) {
  return AddRect(view, name,
                 {.anchor = {0, 0},
                  .pivot = {0, 0.5f},
                  .position = {ViewSlides::kColumnHiddenX, kColumnBottom + kColumnStep * static_cast<float>(row)},
                  .size = {kColumnWidth, kColumnWidth}});
}

// A round button of the column, inside its 150-unit item.
engine::GameObject& ColumnButton(engine::GameObject& item, const std::string& name, engine::Color color) {
  engine::RectTransform& rect =
      AddRect(item, name,
              {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {17, 0}, .size = {kColumnButton, kColumnButton}});
  AddImage(rect.gameObject(), engine::ImageSprite::Circle, color);
  return rect.gameObject();
}

// Picks the name suffix, the colour and the state caption of a toggle's button.
enum class Look { On, Off };

// One look of a toggle: its name over its state, in its colour while on, grey while off.
engine::GameObject& ToggleLook(engine::GameObject& item, const std::string& what, Look look, engine::Color onColor) {
  // Both looks of a toggle are built at the same spot in the same item, so just one of them should
  // be active at a time.
  const bool on = look == Look::On;
  engine::GameObject& object = ColumnButton(item, what + (on ? " On" : " Off"), on ? onColor : Palette::kOff);
  AddCaption(object, what, 24, 14);
  AddCaption(object, on ? "ON" : "OFF", 26, -20);
  return object;
}

// Three short white bars: the menu sign.
void MenuSign(engine::GameObject& button) {
  // Bars 10 high at a spacing of 17 leave gaps of 7, and the whole sign is 44 high.
  for (const float y : {17.0f, 0.0f, -17.0f}) {
    engine::RectTransform& bar = AddRect(button, "Bar", {.position = {0, y}, .size = {52, 10}});
    AddPill(bar.gameObject(), Palette::kText, 10);
  }
}

// The `right` argument is the distance from the parent's right edge to the pill's right side,
// passed as a positive number and negated here. The pill is centred on the same height as row 0 of
// the column.
engine::GameObject& SharePill(engine::GameObject& view, const std::string& name, float right, float width,
                              engine::Color color, const std::string& label) {
  constexpr float kHeight = 96;
  engine::RectTransform& rect =
      AddRect(view, name,
              {.anchor = {1, 0}, .pivot = {1, 0.5f}, .position = {-right, kColumnBottom}, .size = {width, kHeight}});
  AddPill(rect.gameObject(), color, kHeight);
  AddCaption(rect.gameObject(), label, 30);
  return rect.gameObject();
}

// Builds two strips pinned to the top left. The controller gets the strips themselves, so moving
// one carries its text and decoration along.
void BuildTitle(engine::GameObject& view, HomeViewController& home) {
  engine::RectTransform& title = AddRect(view, "Game Name",
                                         {.anchor = {0, 1},
                                          .pivot = {0, 0.5f},
                                          .position = {ViewSlides::kTitleHiddenX, kTitleY},
                                          .size = {-ViewSlides::kTitleHiddenX, 170}});
  // Starting 70 in, the 630-wide name ends exactly at the strip's right side, 70 + 630 = 700; a
  // wider box would still show while the strip is hidden.
  engine::RectTransform& name = AddRect(
      title.gameObject(), "Title", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {70, 10}, .size = {630, 150}});
  AddText(name.gameObject(), "BRELLOQ", 116, engine::HorizontalAlign::Left);
  engine::RectTransform& underline =
      AddRect(title.gameObject(), "Underline",
              {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {76, -78}, .size = {220, 14}});
  AddPill(underline.gameObject(), Palette::kPink, 14);
  home.gameNameTrans = &title;

  engine::RectTransform& line = AddRect(view, "Current Level",
                                        {.anchor = {0, 1},
                                         .pivot = {0, 0.5f},
                                         .position = {ViewSlides::kLevelLineHiddenX, kLevelLineY},
                                         .size = {-ViewSlides::kLevelLineHiddenX, 100}});
  engine::RectTransform& pill =
      AddRect(line.gameObject(), "Level Pill",
              {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {60, 0}, .size = {400, 96}});
  AddPill(pill.gameObject(), Palette::kTrack, 96);
  engine::RectTransform& text = AddFullRect(pill.gameObject(), "Level Text");
  // The strip is stored for its position and the text for its content, which is empty until it is
  // set.
  home.currentLevelTxtTrans = &line;
  home.currentLevelTxt =
      &AddText(text.gameObject(), "", 54, engine::HorizontalAlign::Center, "HomeViewController.currentLevelTxt");
}

void BuildTapToPlay(engine::GameObject& view, HomeViewController& home) {
  // The prompt pulses over the tower on a solid pill, the one thing asking to be touched.
  constexpr glm::vec2 kSize{640, 128};
  engine::RectTransform& prompt =
      AddRect(view, "Tap To Play", {.anchor = {0.5f, 0}, .position = {0, 380}, .size = kSize});
  // At zero scale the prompt and its text are invisible, though the object itself stays active.
  prompt.SetLocalScale({0, 0, 0});
  AddPill(prompt.gameObject(), Palette::kPrompt, kSize.y);
  home.tapToPlayTextTrans = &prompt;
  home.tapToPlayText = &AddText(prompt.gameObject(), "TAP TO PLAY", 72, engine::HorizontalAlign::Center,
                                "HomeViewController.tapToPlayText");
}

// Fills the column from the bottom: settings, sound, music, rate. Each item is stored separately
// in the controller, so each can slide on its own.
void BuildSettingsColumn(engine::GameObject& view, HomeViewController& home) {
  engine::RectTransform& setting = ColumnItem(view, "Setting Button", 0);
  engine::GameObject& settingButton = ColumnButton(setting.gameObject(), "Setting", Palette::kPurple);
  MenuSign(settingButton);
  // The capture refers to the controller component and not to a local, so the callback works after
  // this function returns, but the component must outlive the button.
  AddButton(settingButton, "HomeViewController.SettingBtn", [&home] { home.SettingBtn(); });
  home.settingButtonViewTrans = &setting;

  engine::RectTransform& sound = ColumnItem(view, "Sound Buttons", 1);
  home.soundOnButtonView = &ToggleLook(sound.gameObject(), "SOUND", Look::On, Palette::kTeal);
  home.soundOffButtonView = &ToggleLook(sound.gameObject(), "SOUND", Look::Off, Palette::kTeal);
  home.soundButtonsTrans = &sound;

  engine::RectTransform& music = ColumnItem(view, "Music Buttons", 2);
  home.musicOnButtonView = &ToggleLook(music.gameObject(), "MUSIC", Look::On, Palette::kOrange);
  home.musicOffButtonView = &ToggleLook(music.gameObject(), "MUSIC", Look::Off, Palette::kOrange);
  home.musicButtonsTrans = &music;
  // Both looks get the same handler, so a tap toggles whichever one is showing. The loops read the
  // pointers stored above, so they have to come after those assignments.
  for (engine::GameObject* look : {home.soundOnButtonView, home.soundOffButtonView}) {
    AddButton(*look, "HomeViewController.ToggleSound", [&home] { home.ToggleSound(); });
  }
  for (engine::GameObject* look : {home.musicOnButtonView, home.musicOffButtonView}) {
    AddButton(*look, "HomeViewController.ToggleMusic", [&home] { home.ToggleMusic(); });
  }
  // The toggles start out showing their On looks; without this, both looks would lie on top of
  // each other.
  home.soundOffButtonView->SetActive(false);
  home.musicOffButtonView->SetActive(false);

  engine::RectTransform& rate = ColumnItem(view, "Rate App Button", 3);
  engine::GameObject& rateButton = ColumnButton(rate.gameObject(), "Rate", Palette::kGold);
  AddCaption(rateButton, "RATE", 28, 12);
  AddCaption(rateButton, "*****", 22, -22);
  AddButton(rateButton, "HomeViewController.RateAppBtn", [&home] { home.RateAppBtn(); });
  home.rateAppButtonViewTrans = &rate;

  // The close button rides on top of the column, with the rate button.
  engine::RectTransform& close =
      AddRect(rate.gameObject(), "Close Setting",
              {.anchor = {0, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {75, kColumnStep}, .size = {84, 84}});
  // Centred at 75 of the item's 150 width and one step above the rate item's middle, the close
  // button takes the place of a fifth row, at height 750. As a child of the rate item it needs no
  // pointer of its own to slide.
  AddImage(close.gameObject(), engine::ImageSprite::Circle, Palette::kTrack);
  AddCaption(close.gameObject(), "X", 40);
  AddButton(close.gameObject(), "HomeViewController.CloseSettingViewBtn", [&home] { home.CloseSettingViewBtn(); });
}

// Measured from the right edge, the pills cover 40 to 270, 290 to 500 and 520 to 700, with gaps of
// 20. The offsets are written out by hand, so a change to one width means shifting the pills to
// its left.
void BuildShareRow(engine::GameObject& view, HomeViewController& home) {
  AddButton(SharePill(view, "Facebook Share", 40, 230, Palette::kFacebook, "FACEBOOK"),
            "HomeViewController.FacebookShareBtn", [&home] { home.FacebookShareBtn(); });
  AddButton(SharePill(view, "Twitter Share", 290, 210, Palette::kSky, "TWITTER"), "HomeViewController.TwitterShareBtn",
            [&home] { home.TwitterShareBtn(); });
  AddButton(SharePill(view, "Native Share", 520, 180, Palette::kGreen, "SHARE"), "HomeViewController.NativeShareBtn",
            [&home] { home.NativeShareBtn(); });
}

}  // namespace

// The root is returned inactive, so nothing shows until it is switched on.
HomeViewController& BuildHomeView(engine::GameObject& parent) {
  engine::GameObject& view = AddFullRect(parent, "Home View").gameObject();
  view.SetActive(false);
  auto& home = view.AddComponent<HomeViewController>();
  // The whole screen is the play button; every other button lies on top of it.
  engine::GameObject& play = AddFullRect(view, "Play Button").gameObject();
  // The play button hangs on the view and not on the safe area, so taps in the outer margins count
  // as well.
  AddButton(play, "HomeViewController.PlayBtn", [&home] { home.PlayBtn(); });
  // Added after the play button so that its contents lie above it; in the other order the play
  // button would cover them and take their taps.
  engine::GameObject& safe = AddSafeArea(view).gameObject();
  BuildTitle(safe, home);
  BuildTapToPlay(safe, home);
  BuildSettingsColumn(safe, home);
  BuildShareRow(safe, home);
  return home;
}

}  // namespace brelloq::views
