#pragma once

// The mobile advertising SDK, everything game code may use of it: MobileAds (initialise, make
// interstitials, the shared rewarded video), InterstitialAd, RewardBasedVideoAd and AdRequest.
// Their events arrive on the SDK's own thread.
#include "platform/ads/AdRequest.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/RewardBasedVideoAd.h"
