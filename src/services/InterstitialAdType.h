#pragma once

namespace brelloq {

// The ad networks an interstitial rule may name; only the first entry of a rule is used.
enum class InterstitialAdType : int {
  ALTERNATE = 0,  // a second network that nothing serves: never requests or shows anything
  ADMOB = 1,      // AdMob, through AdmobController
};

}  // namespace brelloq
