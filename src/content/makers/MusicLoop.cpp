#include "content/makers/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "content/makers/Echo.h"
#include "content/makers/Instruments.h"
#include "content/makers/Noise.h"
#include "content/makers/Reverb.h"

namespace brelloq::synth {

namespace {

constexpr double kBeatSeconds = 0.5;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
constexpr int kSectionBars = 4;
static_assert(kBars * kBeatsPerBar * kBeatSeconds == kMusicLoopSeconds);

// Seconds of the loop's end played through an effect before the loop itself, so the effect's
// tail from the end is already ringing when the start comes round again.
constexpr double kWarmUpSeconds = 2.5;

// How loud the loop is made (LoudnessDb of its loudest moment).
constexpr float kMusicLoudnessDb = -17.0f;

struct Chord {
  std::vector<float> pad;  // notes (MIDI numbers), also the stabs
  float bass;              // root note
};

// Four sections of four bars: the verse (I V vi IV), its answer (vi IV I V), the bridge
// (ii iii IV V7) and the lift (IV V vi V7) that leads back to the verse's I.
const std::vector<Chord>& Progression() {
  static const std::vector<Chord> chords = {
      {{60, 64, 67}, 36}, {{59, 62, 67}, 43}, {{57, 60, 64}, 45}, {{57, 60, 65}, 41},
      {{57, 60, 64}, 45}, {{57, 60, 65}, 41}, {{60, 64, 67}, 36}, {{59, 62, 67}, 43},
      {{57, 62, 65}, 38}, {{59, 64, 67}, 40}, {{57, 60, 65}, 41}, {{59, 62, 65, 67}, 43},
      {{57, 60, 65}, 41}, {{59, 62, 67}, 43}, {{57, 60, 64}, 45}, {{59, 62, 65, 67}, 43},
  };
  return chords;
}

enum class Section { Verse, Answer, Bridge, Lift };

Section SectionOf(int bar) { return static_cast<Section>(bar / kSectionBars); }

struct Note {
  float beat;   // from the start of the loop
  float beats;  // held
  float note;   // MIDI number
};

// The melody, bar by bar (beat offsets within the bar).
std::vector<Note> Melody() {
  const std::vector<std::vector<Note>> verse = {
      {{0, 0.5f, 67},
       {0.5f, 0.5f, 72},
       {1, 0.5f, 76},
       {1.5f, 1, 79},
       {2.5f, 0.5f, 76},
       {3, 0.5f, 74},
       {3.5f, 0.5f, 72}},
      {{0, 1, 74}, {1, 0.5f, 71}, {1.5f, 0.5f, 74}, {2, 1.5f, 79}},
      {{0, 0.5f, 76}, {0.5f, 0.5f, 72}, {1, 0.5f, 76}, {1.5f, 1, 81}, {2.5f, 0.5f, 79}, {3, 1, 76}},
      {{0, 0.5f, 77}, {0.5f, 0.5f, 76}, {1, 1, 72}, {2, 0.5f, 69}, {2.5f, 0.5f, 72}, {3, 1, 74}},
  };
  // Lower and calmer, answering the verse.
  const std::vector<std::vector<Note>> answer = {
      {{0, 1, 76}, {1, 0.5f, 72}, {1.5f, 0.5f, 69}, {2, 1, 72}, {3, 1, 76}},
      {{0, 1.5f, 77}, {1.5f, 0.5f, 76}, {2, 0.5f, 74}, {2.5f, 0.5f, 72}, {3, 1, 69}},
      {{0, 0.5f, 67}, {0.5f, 0.5f, 72}, {1, 1, 76}, {2, 0.5f, 79}, {2.5f, 0.5f, 76}, {3, 1, 72}},
      {{0, 1, 74}, {1, 1, 71}, {2, 2, 67}},
  };
  // Higher, in long notes.
  const std::vector<std::vector<Note>> bridge = {
      {{0, 1, 81}, {1, 0.5f, 77}, {1.5f, 0.5f, 74}, {2, 1, 77}, {3, 1, 81}},
      {{0, 1, 79}, {1, 0.5f, 76}, {1.5f, 0.5f, 71}, {2, 1, 76}, {3, 1, 79}},
      {{0, 0.5f, 81}, {0.5f, 0.5f, 79}, {1, 0.5f, 77}, {1.5f, 0.5f, 76}, {2, 1, 77}, {3, 1, 81}},
      {{0, 1, 83}, {1, 0.5f, 81}, {1.5f, 0.5f, 79}, {2, 0.5f, 74}, {2.5f, 0.5f, 77}, {3, 0.5f, 74}, {3.5f, 0.5f, 71}},
  };
  // The verse's shapes climbing, then a run down onto the verse's first note.
  const std::vector<std::vector<Note>> lift = {
      {{0, 0.5f, 77}, {0.5f, 0.5f, 79}, {1, 1, 81}, {2, 1.5f, 84}},
      {{0, 1, 83}, {1, 0.5f, 79}, {1.5f, 0.5f, 83}, {2, 1.5f, 86}},
      {{0, 0.5f, 84}, {0.5f, 0.5f, 81}, {1, 0.5f, 84}, {1.5f, 1, 88}, {2.5f, 0.5f, 86}, {3, 1, 84}},
      {{0, 0.5f, 79}, {0.5f, 0.5f, 77}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 71}, {3, 0.5f, 74}, {3.5f, 0.5f, 71}},
  };
  const std::vector<const std::vector<std::vector<Note>>*> sections = {&verse, &answer, &bridge, &lift};
  std::vector<Note> melody;
  for (int bar = 0; bar < kBars; ++bar) {
    const auto& bars = *sections[static_cast<std::size_t>(SectionOf(bar))];
    for (Note note : bars[static_cast<std::size_t>(bar % kSectionBars)]) {
      note.beat += static_cast<float>(bar * kBeatsPerBar);
      melody.push_back(note);
    }
  }
  return melody;
}

// A stereo signal on a circle: whatever is added past the end wraps to the start.
class LoopBus {
 public:
  explicit LoopBus(std::size_t length) : left_(length, 0.0f), right_(length, 0.0f) {}

  std::size_t Length() const { return left_.size(); }
  Mono& Left() { return left_; }
  Mono& Right() { return right_; }

  // `pan` -1 (left) .. 1 (right); the centre keeps unit gain in both channels.
  void Add(const Mono& sound, double atBeat, float gain, float pan = 0) {
    const float angle = (pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    const float gl = gain * std::numbers::sqrt2_v<float> * std::cos(angle);
    const float gr = gain * std::numbers::sqrt2_v<float> * std::sin(angle);
    AddChannels(sound, sound, atBeat, gl, gr);
  }
  void Add(const Stereo& sound, double atBeat, float gain) { AddChannels(sound.left, sound.right, atBeat, gain, gain); }

  void Multiply(const Mono& gains) {
    float* left = left_.data();
    float* right = right_.data();
    const float* g = gains.data();
    for (std::size_t i = 0; i < Length(); ++i) {
      left[i] *= g[i];
      right[i] *= g[i];
    }
  }
  void MixInto(LoopBus& target) const {
    float* left = target.left_.data();
    float* right = target.right_.data();
    for (std::size_t i = 0; i < Length(); ++i) {
      left[i] += left_.data()[i];
      right[i] += right_.data()[i];
    }
  }

 private:
  void AddChannels(const Mono& left, const Mono& right, double atBeat, float gl, float gr) {
    std::size_t at = SampleCount(atBeat * kBeatSeconds) % Length();
    float* outLeft = left_.data();
    float* outRight = right_.data();
    for (std::size_t i = 0; i < left.size(); ++i) {
      outLeft[at] += gl * left.data()[i];
      outRight[at] += gr * right.data()[i];
      if (++at == Length()) at = 0;
    }
  }

  Mono left_;
  Mono right_;
};

// Runs `step(index, keep)` over the loop's last kWarmUpSeconds with keep false, to fill the effects'
// memories, then over the whole loop with keep true.
template <class Step>
void AroundTheLoop(std::size_t length, Step&& step) {
  const std::size_t warmUp = std::min(length, SampleCount(kWarmUpSeconds));
  for (std::size_t i = length - warmUp; i < length; ++i) step(i, false);
  for (std::size_t i = 0; i < length; ++i) step(i, true);
}

// Notes repeat from bar to bar; each distinct one is rendered once.
template <class Key, class Sound, class Make>
const Sound& Once(std::map<Key, Sound>& cache, const Key& key, Make&& make) {
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, make()).first;
  return it->second;
}

// Where the kicks fall in a bar: the verse's syncopation, four on the floor in the answer and
// the lift, and a half-time feel in the bridge.
std::vector<double> KickBeats(Section section) {
  switch (section) {
    case Section::Verse: return {0.0, 1.5, 2.0};
    case Section::Bridge: return {0.0, 2.5};
    default: return {0.0, 1.0, 2.0, 3.0};
  }
}

void AddDrums(LoopBus& drums, LoopBus& reverbSend, Mono& duck) {
  const Mono kick = Kick();
  const Mono snare = Snare(7);
  // A few noise draws in turn, so repeated hits are not identical.
  const std::vector<Mono> hats = {Hat(1001, 0.02f), Hat(1002, 0.02f), Hat(1003, 0.02f)};
  const std::vector<Mono> openHat = {Hat(3001, 0.12f)};
  const std::vector<Mono> shakers = {Hat(2001, 0.008f), Hat(2002, 0.008f), Hat(2003, 0.008f)};
  Noise velocity(99);
  for (int bar = 0; bar < kBars; ++bar) {
    const Section section = SectionOf(bar);
    const double at = bar * kBeatsPerBar;
    const bool lastBar = bar == kBars - 1;
    for (const double beat : KickBeats(section)) {
      drums.Add(kick, at + beat, 0.6f);
      // The chords dip under each kick and swell back: the casual-pop pump.
      const std::size_t start = SampleCount((at + beat) * kBeatSeconds);
      const std::size_t length = SampleCount(0.22);
      for (std::size_t i = 0; i < length; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(length);
        float& gain = duck[(start + i) % duck.size()];
        gain = std::min(gain, 1.0f - 0.4f * (1.0f - u) * (1.0f - u));
      }
    }
    const std::vector<double> snareBeats =
        section == Section::Bridge ? std::vector<double>{2.0} : std::vector<double>{1.0, 3.0};
    for (const double beat : snareBeats) {
      drums.Add(snare, at + beat, 0.26f);
      reverbSend.Add(snare, at + beat, section == Section::Bridge ? 0.2f : 0.08f);
    }
    // Snare rolls into the next section, the loudest into the loop's start.
    if (bar % kSectionBars == kSectionBars - 1) {
      const float top = lastBar ? 0.04f : 0.025f;
      for (int i = 0; i < 4; ++i) drums.Add(snare, at + 3.0 + 0.25 * i, 0.07f + top * static_cast<float>(i), 0.2f);
    }
    if (section == Section::Bridge) {
      // Only the shaker under the bridge's long notes.
      for (int eighth = 0; eighth < 8; ++eighth) {
        drums.Add(shakers[static_cast<std::size_t>(eighth % 3)], at + 0.5 * eighth, 0.035f, -0.35f);
      }
      continue;
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      // The answer and the lift open the hat on every offbeat.
      const bool open = section != Section::Verse && eighth % 2;
      const float accent = eighth % 2 ? 0.09f : 0.05f;
      drums.Add(open ? openHat[0] : hats[static_cast<std::size_t>(eighth % 3)], at + 0.5 * eighth,
                open ? 0.06f : accent, 0.25f);
    }
    for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
      const float level = 0.02f + 0.02f * velocity.Unit();
      drums.Add(shakers[static_cast<std::size_t>(sixteenth % 3)], at + 0.25 * sixteenth, level, -0.35f);
    }
  }
}

void AddHarmony(LoopBus& bass, LoopBus& chords, LoopBus& reverbSend) {
  const auto& progression = Progression();
  const float bassBeats[] = {0, 1, 1.5f, 2, 3, 3.5f};
  const float bridgeBassBeats[] = {0, 2.5f};
  std::map<std::vector<float>, Stereo> pads;
  std::map<float, Mono> bassNotes;
  std::map<float, Mono> stabs;
  for (int bar = 0; bar < kBars; ++bar) {
    const Section section = SectionOf(bar);
    const bool bridge = section == Section::Bridge;
    const Chord& chord = progression[static_cast<std::size_t>(bar)];
    const double at = bar * kBeatsPerBar;
    const Stereo& pad =
        Once(pads, chord.pad, [&] { return Pad(chord.pad, static_cast<float>(kBeatsPerBar * kBeatSeconds) - 0.1f); });
    // The bridge rests on its pads; elsewhere the offbeat stabs drive.
    chords.Add(pad, at, bridge ? 0.26f : 0.16f);
    reverbSend.Add(pad.left, at, bridge ? 0.2f : 0.12f);
    for (const float beat : bridge ? std::span<const float>(bridgeBassBeats) : std::span<const float>(bassBeats)) {
      // The "and" of three climbs an octave: a little lift in each bar.
      const float note = chord.bass + (beat == 3.5f ? 12.0f : 0.0f);
      bass.Add(Once(bassNotes, note, [&] { return Bass(NoteToHz(note), 0.18f); }), at + beat, 0.5f);
    }
    if (bridge) continue;
    // The answer and the lift climb an octave higher in their stabs.
    const float octave = section == Section::Verse ? 12.0f : 24.0f;
    for (int offbeat = 0; offbeat < 4; ++offbeat) {
      for (std::size_t i = 0; i < chord.pad.size(); ++i) {
        const float note = chord.pad[i] + octave;
        const Mono& stab = Once(stabs, note, [&] { return Pluck(NoteToHz(note), 0.09f); });
        const float pan = -0.4f + 0.8f * static_cast<float>(i) / static_cast<float>(chord.pad.size() - 1);
        chords.Add(stab, at + offbeat + 0.5, octave > 12 ? 0.06f : 0.09f, pan);
        reverbSend.Add(stab, at + offbeat + 0.5, 0.04f);
      }
    }
  }
}

void AddMelody(LoopBus& lead, Mono& echoSend, LoopBus& reverbSend) {
  std::map<std::pair<float, float>, Mono> voices;
  for (const Note& note : Melody()) {
    const Mono& voice = Once(voices, std::pair(note.note, note.beats), [&] {
      return Lead(NoteToHz(note.note), note.beats * static_cast<float>(kBeatSeconds) * 0.9f);
    });
    lead.Add(voice, note.beat, 0.36f, 0.05f);
    reverbSend.Add(voice, note.beat, 0.2f);
    const std::size_t start = SampleCount(note.beat * kBeatSeconds);
    for (std::size_t i = 0; i < voice.size(); ++i) echoSend[(start + i) % echoSend.size()] += voice[i];
  }
}

}  // namespace

Stereo MakeBackgroundMusic() {
  const std::size_t length = SampleCount(kMusicLoopSeconds);
  LoopBus mix(length);
  LoopBus chords(length);  // kept apart until the kicks have ducked it
  LoopBus reverbSend(length);
  Mono echoSend(length, 0.0f);
  Mono duck(length, 1.0f);

  AddDrums(mix, reverbSend, duck);
  AddHarmony(mix, chords, reverbSend);
  AddMelody(mix, echoSend, reverbSend);
  chords.Multiply(duck);
  chords.MixInto(mix);

  // Dotted-eighth echoes, the second side twice as late, so repeats bounce across the image.
  Echo echoLeft(0.75 * kBeatSeconds, 0.3f, 0.35f);
  Echo echoRight(1.5 * kBeatSeconds, 0.25f, 0.35f);
  Reverb room(0.84f, 0.3f);
  const float* echoIn = echoSend.data();
  const float* sendLeft = reverbSend.Left().data();
  const float* sendRight = reverbSend.Right().data();
  float* outLeft = mix.Left().data();
  float* outRight = mix.Right().data();
  AroundTheLoop(length, [&](std::size_t i, bool keep) {
    const float el = echoLeft.Process(echoIn[i]);
    const float er = echoRight.Process(echoIn[i]);
    float wl = 0;
    float wr = 0;
    room.Process(0.5f * (sendLeft[i] + sendRight[i]), wl, wr);
    if (!keep) return;
    outLeft[i] += 0.09f * el + 0.9f * wl;
    outRight[i] += 0.09f * er + 0.9f * wr;
  });

  Stereo music{std::move(mix.Left()), std::move(mix.Right())};
  SoftClip(music.left, 1.1f);
  SoftClip(music.right, 1.1f);
  // Under the effects: the music source plays it at half volume, a further 6 dB down.
  NormaliseLoudness(music, kMusicLoudnessDb, -1.0f);
  return music;
}

}  // namespace brelloq::synth
