#pragma once

// The mobile advertising SDK, everything game code may use of it: MobileAds (initialise, make
// interstitials, the shared rewarded video), InterstitialAd, RewardBasedVideoAd and AdRequest.
// Their events arrive on the SDK's own thread.
#include "platform/AdRequest.h"
#include "platform/InterstitialAd.h"
#include "platform/MobileAds.h"
#include "platform/RewardBasedVideoAd.h"
