#include "content/makers/EffectClips.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/makers/Crackle.h"
#include "content/makers/Echo.h"
#include "content/makers/Envelope.h"
#include "content/makers/Filter.h"
#include "content/makers/Instruments.h"
#include "content/makers/Noise.h"
#include "content/makers/Oscillator.h"
#include "content/makers/Reverb.h"

namespace brelloq::synth {

namespace {

// How loud each clip is heard (LoudnessDb), balanced against the others and the music: the
// interface is a quiet tick, a bounce is soft because it never stops, a smash is the game's
// main sound, and a death or a finish stands out above everything. No clip peaks above -1 dBFS,
// and the smashes of a fast chain, which overlap by three or four, still mostly stay under full
// scale before the mixer's limiter has to step in.
constexpr float kPeakCeilingDb = -1.0f;
constexpr float kButtonDb = -28.0f;
constexpr float kJumpDb = -24.0f;
constexpr float kNormalBreakDb = -18.0f;
constexpr float kImmortalBreakDb = -15.5f;
constexpr float kPassedLevelDb = -16.0f;
constexpr float kPlayerDiedDb = -16.0f;

Mono Finish(Mono sound, double fadeOutSeconds, float loudnessDb) {
  FadeIn(sound, 0.001);
  FadeOut(sound, fadeOutSeconds);
  NormaliseLoudness(sound, loudnessDb, kPeakCeilingDb);
  return sound;
}

// A sine ping: the glassy glints of shards.
Mono Glint(float hz, float tau, double seconds) {
  Oscillator sine(Wave::Sine);
  return Render(seconds, [&](float t) { return sine.Next(hz) * Decay(t, tau); });
}

// Breaking material: a sharp crack, a band of noise sweeping down under crackling grains, and a
// low body hit. `size` 1 is a normal ring; larger is bigger and longer.
Mono Shatter(std::uint32_t seed, float size, double seconds) {
  Noise noise(seed);
  Crackle grains(seed * 7u + 3u, 0.0016f);
  Filter crack(Filter::Mode::HighPass, 2200.0f);
  Filter band(Filter::Mode::BandPass, 2500.0f, 0.9f);
  Filter polish(Filter::Mode::LowPass, 12000.0f);
  Oscillator body(Wave::Sine);
  return Render(seconds, [&](float t) {
    const float n = noise.Next();
    band.SetCutoff(Glide(t, 2600.0f * size, 900.0f, 0.07f * size));
    const float snap = crack.Process(n) * Decay(t, 0.004f * size);
    const float crunch = band.Process(n + 2.5f * grains.Next(600.0f * Decay(t, 0.08f * size))) * Decay(t, 0.07f * size);
    const float thump = body.Next(Glide(t, 190.0f, 70.0f, 0.03f)) * Decay(t, 0.05f * size);
    return polish.Process(0.9f * snap + 1.3f * crunch) + 0.55f * thump;
  });
}

}  // namespace

Mono MakeButton() {
  Oscillator tone(Wave::Sine);
  Oscillator overtone(Wave::Sine, 0.25f);
  Noise noise(11);
  Filter click(Filter::Mode::BandPass, 3800.0f, 1.2f);
  Filter soften(Filter::Mode::LowPass, 7000.0f);
  Mono pop = Render(0.14, [&](float t) {
    const float hz = Glide(t, 1500.0f, 560.0f, 0.012f);
    const float body = tone.Next(hz) * Decay(t, 0.03f);
    const float upper = 0.25f * overtone.Next(2.4f * hz) * Decay(t, 0.012f);
    const float tick = 0.5f * click.Process(noise.Next()) * Decay(t, 0.003f);
    return soften.Process(body + upper + tick);
  });
  return Finish(std::move(pop), 0.04, kButtonDb);
}

Mono MakeJump() {
  Oscillator tone(Wave::Sine);
  Oscillator edge(Wave::Triangle, 0.1f);
  Oscillator spring(Wave::Sine);
  Oscillator sub(Wave::Sine);
  Filter soften(Filter::Mode::LowPass, 2600.0f);
  Mono jump = Render(0.3, [&](float t) {
    // A rising glide with a quick, fading wobble: the spring of the bounce.
    const float wobble = 1.0f + 0.025f * spring.Next(17.0f) * Decay(t, 0.07f);
    const float hz = Glide(t, 250.0f, 500.0f, 0.035f) * wobble;
    const float voice = (tone.Next(hz) + 0.25f * edge.Next(hz)) * Decay(t, 0.075f) * std::min(1.0f, t * 330.0f);
    const float contact = 0.5f * sub.Next(Glide(t, 150.0f, 90.0f, 0.03f)) * Decay(t, 0.035f);
    return soften.Process(voice + contact);
  });
  SoftClip(jump, 1.3f);
  return Finish(std::move(jump), 0.06, kJumpDb);
}

Mono MakeNormalBreakStack() {
  Mono sound = Shatter(101, 1.0f, 0.4);
  MixAt(sound, Glint(2900.0f, 0.05f, 0.3), 0.006, 0.10f);
  MixAt(sound, Glint(4300.0f, 0.04f, 0.3), 0.018, 0.08f);
  MixAt(sound, Glint(5800.0f, 0.035f, 0.3), 0.031, 0.06f);
  SoftClip(sound, 1.8f);
  return Finish(std::move(sound), 0.12, kNormalBreakDb);
}

Mono MakeImmortalBreakStack() {
  constexpr double kSeconds = 0.85;
  Mono sound = Shatter(202, 1.5f, kSeconds);

  // A deep, saturated hit under everything.
  Oscillator boom(Wave::Sine);
  Mono hit = Render(kSeconds, [&](float t) {
    return boom.Next(Glide(t, 130.0f, 42.0f, 0.05f)) * Decay(t, 0.15f) * std::min(1.0f, t * 1000.0f);
  });
  SoftClip(hit, 2.0f);
  MixAt(sound, hit, 0, 0.9f);

  // The whoosh of flame: noise through a band that rises then falls, with fire crackle.
  Noise air(303);
  Crackle fire(404, 0.002f);
  Filter whooshBand(Filter::Mode::BandPass, 500.0f, 1.4f);
  Filter fireBand(Filter::Mode::BandPass, 3500.0f, 0.6f);
  Mono whoosh = Render(kSeconds, [&](float t) {
    const float rise = 500.0f + 2800.0f * (1.0f - Decay(t, 0.05f));
    whooshBand.SetCutoff(rise * (0.3f + 0.7f * Decay(t, 0.35f)));
    const float swell = std::min(1.0f, t / 0.025f) * Decay(t, 0.22f);
    const float flame = whooshBand.Process(air.Next()) * swell;
    const float crackle = fireBand.Process(fire.Next(90.0f * Decay(t, 0.4f)));
    return 1.6f * flame + 0.6f * crackle;
  });
  MixAt(sound, whoosh, 0, 0.8f);

  // A bright power chord (A2, E3, A3) of detuned saws behind a closing filter.
  const float roots[] = {110.0f, 164.8f, 220.0f};
  std::vector<Oscillator> saws;
  for (int i = 0; i < 6; ++i) saws.emplace_back(Wave::Saw, 0.17f * static_cast<float>(i));
  Filter closing(Filter::Mode::LowPass, 5000.0f, 1.2f);
  Mono power = Render(kSeconds, [&](float t) {
    closing.SetCutoff(Glide(t, 5000.0f, 450.0f, 0.12f));
    float sum = 0;
    for (int i = 0; i < 6; ++i) sum += saws[i].Next(roots[i / 2] * (i % 2 ? 1.004f : 0.996f));
    return closing.Process(sum) * Decay(t, 0.18f) * std::min(1.0f, t * 400.0f);
  });
  MixAt(sound, power, 0, 0.18f);

  const float glints[] = {3100.0f, 4700.0f, 6200.0f, 7500.0f};
  for (int i = 0; i < 4; ++i) MixAt(sound, Glint(glints[i], 0.08f, 0.5), 0.01 + 0.017 * i, 0.07f);

  // A short room echo makes it feel big.
  Echo echo(0.085, 0.3f, 0.4f);
  for (float& s : sound) s += 0.18f * echo.Process(s);
  SoftClip(sound, 2.2f);
  return Finish(std::move(sound), 0.25, kImmortalBreakDb);
}

Mono MakePassedLevel() {
  constexpr double kSeconds = 1.5;
  constexpr double kChordAt = 0.36;
  Mono jingle(SampleCount(kSeconds), 0.0f);
  // C5 E5 G5 then a held C major chord crowned by C6.
  const float run[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) {
    MixAt(jingle, Bell(NoteToHz(run[i])), 0.12 * i, 0.5f);
    MixAt(jingle, Pluck(NoteToHz(run[i]), 0.1f), 0.12 * i, 0.35f);
  }
  const float chord[] = {72, 76, 79, 84};
  for (const float note : chord) {
    MixAt(jingle, Bell(NoteToHz(note)), kChordAt, 0.3f);
    MixAt(jingle, Pluck(NoteToHz(note), 0.5f), kChordAt, 0.25f);
  }
  const Stereo pad = Pad({60, 64, 67, 72}, 0.75f);
  MixAt(jingle, pad.left, kChordAt, 0.1f);
  MixAt(jingle, pad.right, kChordAt, 0.1f);
  MixAt(jingle, Bass(NoteToHz(48), 0.6f), kChordAt, 0.35f);
  MixAt(jingle, Kick(), kChordAt, 0.35f);
  // Sparkle: a quick rising C E G two octaves up.
  const float sparkle[] = {91, 96, 100, 103};
  for (int i = 0; i < 4; ++i) MixAt(jingle, Bell(NoteToHz(sparkle[i])), kChordAt + 0.05 + 0.045 * i, 0.08f);
  jingle.resize(SampleCount(kSeconds));

  Reverb room(0.8f, 0.35f);
  Filter soften(Filter::Mode::LowPass, 9000.0f);
  for (float& s : jingle) {
    float left = 0;
    float right = 0;
    room.Process(s, left, right);
    s = soften.Process(s + 0.5f * (left + right));
  }
  SoftClip(jingle, 1.2f);
  return Finish(std::move(jingle), 0.35, kPassedLevelDb);
}

Mono MakePlayerDied() {
  constexpr double kSeconds = 1.0;
  Noise noise(505);
  Filter dull(Filter::Mode::LowPass, 380.0f);
  Oscillator low(Wave::Sine);
  Mono thud = Render(kSeconds, [&](float t) {
    const float knock = dull.Process(noise.Next()) * Decay(t, 0.05f);
    const float body = low.Next(Glide(t, 95.0f, 38.0f, 0.06f)) * Decay(t, 0.17f);
    return (2.0f * knock + body) * std::min(1.0f, t * 1500.0f);
  });
  SoftClip(thud, 1.8f);

  // A sagging tone, two octaves down from G4 over the second, through a closing filter.
  Oscillator triangle(Wave::Triangle);
  Oscillator saw(Wave::Saw, 0.4f);
  Oscillator vibrato(Wave::Sine);
  Filter closing(Filter::Mode::LowPass, 1800.0f);
  Mono fall = Render(kSeconds - 0.06, [&](float t) {
    const float u = t / static_cast<float>(kSeconds - 0.06);
    const float hz = 392.0f * std::exp2(-2.0f * u) * (1.0f + 0.012f * vibrato.Next(5.5f));
    closing.SetCutoff(1800.0f - 1300.0f * u);
    const float tone = triangle.Next(hz) + 0.3f * saw.Next(hz * 1.005f);
    const float level = std::min(1.0f, t / 0.02f) * std::pow(1.0f - u, 1.5f);
    return closing.Process(tone) * level;
  });
  MixAt(thud, fall, 0.06, 0.6f);

  // The wet splat of the ball bursting: a quick band of noise sweeping down through the mids.
  Noise wet(606);
  Filter splatBand(Filter::Mode::BandPass, 1800.0f, 1.1f);
  Mono splat = Render(0.3, [&](float t) {
    splatBand.SetCutoff(Glide(t, 2400.0f, 600.0f, 0.05f));
    return splatBand.Process(wet.Next()) * Decay(t, 0.045f) * std::min(1.0f, t * 2000.0f);
  });
  MixAt(thud, splat, 0, 1.4f);
  thud.resize(SampleCount(kSeconds));
  // Rounds the thud's low peak, so the whole sound can be heard as loud as it should be.
  Normalise(thud, 0.0f);
  SoftClip(thud, 3.0f);
  return Finish(std::move(thud), 0.1, kPlayerDiedDb);
}

}  // namespace brelloq::synth
