#include "services/ShareManager.h"

#include "platform/core/PlatformServices.h"
#include "platform/core/World.h"
#include "platform/render/ScreenCapture.h"
#include "platform/system/ShareSheet.h"
#include "platform/system/Url.h"
#include "platform/system/UrlOpener.h"

namespace brelloq {

void ShareManager::CreateScreenshot() { StartTask(CRTakeScreenshot()); }

// Runs on this component, which survives scene changes, so a scene change right after the death
// does not lose the capture. The frame is taken at the end of this frame; the device's copy, the
// encoding and the write go on over the next frames, off the main thread.
engine::Task ShareManager::CRTakeScreenshot() {
  co_await engine::EndOfFrame{};
  screenshotPath = engine::Files::Combine(world().files().PersistentDataPath(), kScreenshotFileName);
  screenshots.Capture(*world().platform().frameSource, screenshotPath, world().files(), world().log(),
                      &world().trace());
  // Collected from the next frame on, even where the device has finished the copy at once: the
  // frame of the death carries none of the read.
  do {
    co_await engine::NextFrame{};
  } while (screenshots.Advance());
}

// Without a screenshot the bridge leaves the file out (and logs it); the sheet still opens. A
// screenshot still on its way is finished first: the sheet never gets an older picture.
void ShareManager::NativeShare() {
  screenshots.Finish();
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
