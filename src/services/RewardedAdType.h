#pragma once

namespace brelloq {

// The ad networks that may serve the rewarded video; each ADMOB entry loads one at start-up.
enum class RewardedAdType : int {
  ALTERNATE = 0,  // a second network that nothing serves
  ADMOB = 1,      // AdMob, through AdmobController
};

}  // namespace brelloq
