#pragma once

#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Task.h"
#include "platform/render/ScreenCapture.h"

namespace brelloq {

// Telling others about the game: the phone's share sheet with the last screenshot, Twitter's
// tweet page and Facebook's feed dialog. Also takes that screenshot when the ball dies. The texts
// are sent as authored: no score or level is added.
class ShareManager : public engine::Component {
 public:
  static constexpr const char* kScreenshotFileName = "screenshot.png";
  static constexpr const char* kFacebookFeedAddress = "https://www.facebook.com/dialog/feed";

  // --- authored ---
  std::string shareText = "Can you beat my score!!!";  // share sheet: start of the text
  std::string shareSubject = "Share With";
  std::string appUrl;                                        // Facebook: the link
  std::string titterAddress = "https://twitter.com/intent/tweet";  // Twitter: before the query
  std::string textToDisplay = "Hey Guys! Check out my score: ";
  std::string tweetLanguage = "en";
  std::string fbAppID;
  std::string caption = "Check out My New Score: ";
  std::string pictureUrl;  // may be empty: the feed then has no picture
  std::string description =
      "Enjoy Fun, free games! Challenge yourself or share with friends. Fun and easy to use games.";

  // Empty until the first capture of this run, then the same file for the rest of it.
  const std::string& ScreenshotPath() const { return screenshotPath; }
  // The end of the share sheet's text; empty unless a caller sets it.
  const std::string& AppUrl() const { return shareAppUrl; }
  void SetAppUrl(std::string url) { shareAppUrl = std::move(url); }

  // Captures the finished frame at the end of this frame into the data folder; the file is
  // written over the next frames.
  void CreateScreenshot();
  // Whether a screenshot's file is still on its way.
  bool IsTakingScreenshot() const { return screenshots.Busy(); }
  void NativeShare();
  void TwitterShare();
  void FacebookShare();

 private:
  engine::Task CRTakeScreenshot();

  std::string screenshotPath;
  std::string shareAppUrl;
  engine::ScreenshotWriter screenshots;
};

}  // namespace brelloq
