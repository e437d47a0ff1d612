/*
 * Turns a mono sample into a stereo tail: each channel sums six comb loops fed with the same
 * input, then runs the sum through three allpasses in series. Delay lines and filter states carry
 * over between calls, so samples have to arrive in time order.
 */
#include "content/makers/Reverb.h"

namespace brelloq::synth {

namespace {

// Mutually prime delay lengths in samples at 44.1 kHz, tuned by ear in the classic designs.
constexpr std::array<std::size_t, 6> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1557};
constexpr std::array<std::size_t, 3> kAllpassLengths = {556, 441, 341};
constexpr std::size_t kStereoSpread = 23;

}  // namespace

Reverb::Reverb(float roomSize, float damping) : feedback_(roomSize), damping_(damping) {
  for (std::size_t i = 0; i < kCombLengths.size(); ++i) {
    // The first right comb is 1116 + 23 = 1139 samples long.
    const std::size_t wide = kCombLengths[i] + kStereoSpread;
    left_.combs[i] = {std::vector<float>(kCombLengths[i], 0.0f), kCombLengths[i]};
    right_.combs[i] = {std::vector<float>(wide, 0.0f), wide};
  }
  for (std::size_t i = 0; i < kAllpassLengths.size(); ++i) {
    const std::size_t wide = kAllpassLengths[i] + kStereoSpread;
    left_.allpasses[i] = {std::vector<float>(kAllpassLengths[i], 0.0f), kAllpassLengths[i]};
    right_.allpasses[i] = {std::vector<float>(wide, 0.0f), wide};
  }
}

float Reverb::RunChannel(Channel& channel, float input) {
  float sum = 0;
  for (Comb& comb : channel.combs) {
    float* line = comb.line.data();
    const float delayed = line[comb.at];
    // A one-pole low-pass inside the loop, so highs die faster on each pass; damping 0.25 keeps
    // 0.75 of the new sample and 0.25 of the old state.
    comb.filtered = delayed * (1.0f - damping_) + comb.filtered * damping_;
    line[comb.at] = input + comb.filtered * feedback_;
    if (++comb.at == comb.length) comb.at = 0;
    sum += delayed;
  }
  for (Allpass& allpass : channel.allpasses) {
    float* line = allpass.line.data();
    const float delayed = line[allpass.at];
    // This store needs the stage's input, so it comes before sum is overwritten with the output.
    line[allpass.at] = sum + delayed * 0.5f;
    if (++allpass.at == allpass.length) allpass.at = 0;
    sum = delayed - sum;
  }
  return sum;
}

void Reverb::Process(float input, float& left, float& right) {
  // The combs sum six paths; scaling the input keeps the wet level near the dry level.
  const float scaled = input * 0.05f;
  left = RunChannel(left_, scaled);
  right = RunChannel(right_, scaled);
}

}  // namespace brelloq::synth
