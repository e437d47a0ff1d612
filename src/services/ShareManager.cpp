#include "services/ShareManager.h"

#include "platform/core/PlatformServices.h"
#include "platform/core/World.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture2D.h"
#include "platform/system/ShareSheet.h"
#include "platform/system/Url.h"
#include "platform/system/UrlOpener.h"

namespace brelloq {

void ShareManager::CreateScreenshot() { StartTask(CRTakeScreenshot()); }

// Runs on this component, which survives scene changes, so a scene change right after the death
// does not lose the capture.
engine::Task ShareManager::CRTakeScreenshot() {
  co_await engine::EndOfFrame{};
  const int width = world().screen().width;
  const int height = world().screen().height;
  engine::Texture2D texture(width, height);
  texture.ReadPixels(*world().platform().frameSource, 0, 0, width, height, 0, 0);
  texture.Apply();
  screenshotPath = engine::Files::Combine(world().files().PersistentDataPath(), kScreenshotFileName);
  engine::WriteScreenshotPng(world().files(), world().log(), &world().trace(), screenshotPath, texture);
}

// Without a screenshot the bridge leaves the file out (and logs it); the sheet still opens.
void ShareManager::NativeShare() {
  engine::ShareRequest request;
  request.files.push_back({screenshotPath, ""});
  request.subject = shareSubject;
  request.text = shareText + " " + shareAppUrl;
  world().platform().shareSheet->Share(request);
}

// "&amp;" before "lang=" is the HTML entity, written as the tweet page has always been given it.
void ShareManager::TwitterShare() {
  world().platform().urls->OpenURL(titterAddress + "?text=" + engine::EscapeURL(textToDisplay) + "&amp;lang=" +
                                   engine::EscapeURL(tweetLanguage));
}

// No value is escaped here.
void ShareManager::FacebookShare() {
  std::string url = std::string(kFacebookFeedAddress) + "?app_id=" + fbAppID + "&link=" + appUrl;
  if (!pictureUrl.empty()) url += "&picture=" + pictureUrl;
  url += "&caption=" + caption + "&description=" + description;
  world().platform().urls->OpenURL(url);
}

}  // namespace brelloq
