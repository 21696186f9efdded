/*
 * Builds each sound by adding notes and noise into a Buffer of doubles, which Finish then scales
 * to a chosen peak and turns into 16-bit samples. Because of that scaling, the gains in a recipe
 * only set the balance between its parts; the loudness comes from the peak given to Make. In
 * LengthsOnly mode the same recipes run, but the Buffer holds no samples and Make returns a silent
 * clip of equal length. The noise has fixed seeds, so nothing varies between runs.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2.0 * std::numbers::pi;

// One sine of a note: its frequency as a multiple of the note's, and its strength beside the other
// partials.
struct Partial {
  double ratio;
  double amplitude;
};

// One note: a pitch (gliding to `glideTo` when set), a few partials and an envelope of a linear
// attack, an exponential decay (none when decay is 0) and a linear release after `length`.
struct Note {
  // Times are in seconds and frequencies in Hz; start counts from the beginning of the buffer.
  double start = 0;
  double frequency = 440;
  double glideTo = 0;
  double length = 0.2;
  double attack = 0.005;
  // The time in which the level falls to 1/e, about 0.37. It is counted from the end of the
  // attack.
  double decay = 0;
  double release = 0.05;
  double gain = 1;
  std::vector<Partial> partials = {{1, 1}};
};

class Buffer {
 public:
  // frames_ must stay declared before samples_, whose size is computed from it. The length is kept
  // in silent mode too, since Make needs it.
  Buffer(Synthesis mode, double seconds, bool wraps)
      : frames_(static_cast<std::size_t>(seconds * kRate)),
        samples_(mode == Synthesis::Samples ? frames_ : 0, 0.0),
        wraps_(wraps),
        silent_(mode == Synthesis::LengthsOnly) {}

  bool Silent() const { return silent_; }
  std::size_t Frames() const { return frames_; }

  // A loop's tails wrap round to its start, so the loop joins without a click.
  void Add(std::size_t index, double value) {
    // Past the end, a one-shot drops the value and a loop folds it back: in a loop of 441000
    // samples, index 441100 lands on 100.
    if (index < samples_.size()) {
      samples_[index] += value;
    } else if (wraps_ && !samples_.empty()) {
      samples_[index % samples_.size()] += value;
    }
  }

  // Adds length plus release seconds of sound on top of what is already there, so notes may
  // overlap and their order does not matter to the ear.
  void AddNote(const Note& note) {
    if (silent_) return;
    const double total = note.length + note.release;
    const auto first = static_cast<std::size_t>(note.start * kRate);
    const auto count = static_cast<std::size_t>(total * kRate);
    // The factor for one sample. Multiplied in decay * kRate times it gives exp(-1), which saves
    // an exp call per sample.
    const double decayStep = note.decay > 0 ? std::exp(-1.0 / (note.decay * kRate)) : 1.0;
    double decay = 1;
    // Steady notes turn each partial's phasor by a fixed step (no sine per sample); gliding
    // ones integrate their changing pitch.
    std::vector<std::array<double, 4>> phasors;  // cos, sin, step cos, step sin
    for (const Partial& p : note.partials) {
      // The angle a partial turns per sample: 440 Hz at ratio 1 gives about 0.063 radians.
      const double w = kTau * note.frequency * p.ratio / kRate;
      phasors.push_back({1.0, 0.0, std::cos(w), std::sin(w)});
    }
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kRate;
      double envelope = note.attack > 0 ? std::min(1.0, t / note.attack) : 1.0;
      if (t > note.attack) decay *= decayStep;
      envelope *= decay;
      // Falls from 1 at length to 0 at length + release, where the loop ends, so the note does not
      // stop with a click.
      if (t > note.length) envelope *= std::max(0.0, 1.0 - (t - note.length) / note.release);
      double value = 0;
      if (note.glideTo > 0) {
        // Glides by equal ratios, as pitch is heard, over the whole note with its release: from
        // 110 to 190 Hz the halfway point is about 145 Hz, not 150.
        const double frequency =
            note.frequency * std::pow(note.glideTo / note.frequency, std::min(1.0, t / total));
        // Summed step by step because sin(frequency * t) would jump in phase as the frequency
        // moves. It is not wrapped at a full turn: a partial whose ratio is not whole would jump
        // there.
        phase += kTau * frequency / kRate;
        for (const Partial& p : note.partials)
          value += p.amplitude * std::sin(phase * p.ratio);
      } else {
        for (std::size_t k = 0; k < phasors.size(); ++k) {
          auto& [c, sn, dc, ds] = phasors[k];
          // Read before the turn, so a partial starts from sin 0 and the note from silence.
          value += note.partials[k].amplitude * sn;
          // The angle-sum formulas. The new cosine waits in nc because the sine on the next line
          // still needs the old one.
          const double nc = c * dc - sn * ds;
          sn = c * ds + sn * dc;
          c = nc;
        }
      }
      Add(first + i, value * envelope * note.gain);
    }
  }

  // Noise through a low-pass whose cutoff rises and falls: a soft rush of air.
  void AddWhoosh(double start, double length, double gain, std::uint32_t seed) {
    if (silent_) return;
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double low = 0;
    double band = 0;
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < count; ++i) {
      // A linear congruential generator that relies on unsigned wrap-around; the same seed gives
      // the same noise.
      state = state * 1664525u + 1013904223u;
      // Drops the low 8 bits, the least random ones in such a generator, and maps the other 24 to
      // the range from -1 up to just under 1.
      const double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
      const double u = static_cast<double>(i) / static_cast<double>(count);
      const double shape = std::sin(std::numbers::pi * u);
      // Opens from 300 Hz to 2500 Hz at the middle and closes again.
      const double cutoff = 300.0 + 2200.0 * shape;
      // The one-pole filter's coefficient for that cutoff: about 0.04 at 300 Hz and 0.30 at 2500
      // Hz.
      const double k = 1.0 - std::exp(-kTau * cutoff / kRate);
      low += k * (noise - low);
      band += k * (low - band);
      // Subtracting the twice-filtered signal takes out the rumble and leaves a band around the
      // cutoff. The squared shape starts and ends the rush in silence.
      Add(first + i, (low - band) * shape * shape * gain);
    }
  }

  // Scaled to the peak, with short fades at the ends of a one-shot against clicks.
  std::vector<std::int16_t> Finish(double peak) const {
    double loudest = 0;
    for (const double s : samples_)
      loudest = std::max(loudest, std::abs(s));
    // A buffer with nothing in it stays at zero instead of dividing by it.
    const double scale = loudest > 0 ? peak / loudest : 0;
    // 88 samples, about 2 ms, or half of a shorter sound so that the two fades do not overlap. A
    // loop gets none, as fading would leave a dip at the join.
    const std::size_t fade = wraps_ ? 0 : std::min<std::size_t>(samples_.size() / 2, kRate / 500);
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      double s = samples_[i] * scale;
      if (i < fade) s *= static_cast<double>(i) / static_cast<double>(fade);
      // The last sample gets factor 0. With a fade of 0 neither condition can hold, so there is no
      // division by zero.
      if (samples_.size() - i <= fade)
        s *= static_cast<double>(samples_.size() - i - 1) / static_cast<double>(fade);
      // A peak of 0.35 comes out as 11468. The clamp keeps a peak above 1 from overflowing 16
      // bits.
      out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
    }
    return out;
  }

 private:
  std::size_t frames_;
  std::vector<double> samples_;
  bool wraps_;
  bool silent_;
};

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 is 880 Hz and 60 about 262 Hz.
double Midi(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::shared_ptr<const AudioClip> Make(const std::string& name, const Buffer& buffer, double peak) {
  if (buffer.Silent()) return AudioClip::Silent(name, kRate, buffer.Frames());
  return std::make_shared<const AudioClip>(name, kRate, 1, buffer.Finish(peak));
}

// Whole ratios blend into one pitch; those of kBell are not whole, which gives the ring of metal.
// These vectors are built during static initialisation, so sounds must not be synthesised from
// another file's static initialiser.
const std::vector<Partial> kPluck = {{1, 1}, {2, 0.3}, {3, 0.08}};
const std::vector<Partial> kBell = {{1, 1}, {2.76, 0.25}, {5.4, 0.06}};
const std::vector<Partial> kSoft = {{1, 1}, {3, 0.1}};

std::shared_ptr<const AudioClip> Throw(Synthesis mode) {
  Buffer b(mode, 0.22, false);
  b.AddWhoosh(0.0, 0.22, 1.0, 7u);
  b.AddNote({.frequency = 420,
             .glideTo = 720,
             .length = 0.12,
             .attack = 0.02,
             .release = 0.06,
             .gain = 0.15,
             .partials = kSoft});
  return Make("Throw", b, 0.35);
}

std::shared_ptr<const AudioClip> Bounce(Synthesis mode) {
  Buffer b(mode, 0.32, false);
  // A soft, springy thump: a low tone that bends up a little, as a trampoline does.
  b.AddNote({.frequency = 110,
             .glideTo = 190,
             .length = 0.2,
             .attack = 0.004,
             .decay = 0.09,
             .release = 0.1,
             .gain = 1.0,
             .partials = kSoft});
  // A burst of 0.03 s that gives the thump its edge.
  b.AddWhoosh(0.0, 0.03, 0.3, 11u);
  return Make("Bounce", b, 0.5);
}

std::shared_ptr<const AudioClip> Jump(Synthesis mode) {
  Buffer b(mode, 0.32, false);
  b.AddNote({.frequency = 330,
             .glideTo = 700,
             .length = 0.22,
             .attack = 0.01,
             .decay = 0.15,
             .release = 0.08,
             .gain = 1.0,
             .partials = kPluck});
  return Make("Jump", b, 0.35);
}

// Two bell notes a fifth apart, 880 Hz and then about 1319 Hz. The second ends at 0.09 + 0.55 +
// 0.15 = 0.79 s, just inside the buffer; longer notes need a longer buffer.
std::shared_ptr<const AudioClip> Goal(Synthesis mode) {
  Buffer b(mode, 0.8, false);
  b.AddNote({.start = 0.0,
             .frequency = Midi(81),
             .length = 0.6,
             .attack = 0.003,
             .decay = 0.22,
             .release = 0.15,
             .gain = 0.8,
             .partials = kBell});
  b.AddNote({.start = 0.09,
             .frequency = Midi(88),
             .length = 0.55,
             .attack = 0.003,
             .decay = 0.25,
             .release = 0.15,
             .gain = 1.0,
             .partials = kBell});
  return Make("Goal", b, 0.45);
}

std::shared_ptr<const AudioClip> Win(Synthesis mode) {
  Buffer b(mode, 1.5, false);
  const int notes[] = {72, 76, 79, 84};  // C major, rising
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    // The last note starts at 0.39 s and, with its release, ends at 1.49 s of the 1.5.
    b.AddNote({.start = 0.13 * i,
               .frequency = Midi(notes[i]),
               .length = last ? 0.9 : 0.3,
               .attack = 0.005,
               .decay = last ? 0.45 : 0.2,
               .release = 0.2,
               .gain = last ? 1.0 : 0.8,
               .partials = kPluck});
  }
  // A soft C two octaves below the last note, starting with it at 0.39 s; it has to move if the
  // spacing of 0.13 s changes.
  b.AddNote({.start = 0.39,
             .frequency = Midi(60),
             .length = 0.9,
             .attack = 0.05,
             .decay = 0.5,
             .release = 0.2,
             .gain = 0.4,
             .partials = kSoft});
  return Make("Win", b, 0.45);
}

std::shared_ptr<const AudioClip> Lose(Synthesis mode) {
  Buffer b(mode, 1.5, false);
  const int notes[] = {67, 63, 60};  // down through C minor, slowly
  for (int i = 0; i < 3; ++i) {
    const bool last = i == 2;
    // A note sounds for 0.52 s but the next starts after 0.26 s, so they run into one another.
    b.AddNote({.start = 0.26 * i,
               .frequency = Midi(notes[i]),
               .length = last ? 0.8 : 0.32,
               .attack = 0.02,
               .decay = last ? 0.45 : 0.3,
               .release = 0.2,
               .gain = 0.9,
               .partials = kSoft});
  }
  return Make("Lose", b, 0.4);
}

std::shared_ptr<const AudioClip> Music(Synthesis mode) {
  // Four bars at 96 beats a minute, C - Am - F - G: a soft pad, a bass on beats one and three
  // and a quiet plucked arpeggio on the eighths.
  constexpr double kBeat = 60.0 / 96.0;
  constexpr double kBar = 4 * kBeat;
  // Four bars of 2.5 s make 10 s, 441000 samples exactly, so the beat carries on evenly over the
  // join.
  Buffer b(mode, 4 * kBar, true);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int roots[4] = {36, 33, 29, 31};
  for (int bar = 0; bar < 4; ++bar) {
    const double at = bar * kBar;
    for (const int note : chords[bar]) {
      // The release runs 0.5 s into the next bar while its chord swells in, a crossfade. The last
      // bar's release wraps round under the first chord.
      b.AddNote({.start = at,
                 .frequency = Midi(note),
                 .length = kBar,
                 .attack = 0.4,
                 .release = 0.5,
                 .gain = 0.22,
                 .partials = kSoft});
    }
    for (int beat = 0; beat < 4; beat += 2) {
      b.AddNote({.start = at + beat * kBeat,
                 .frequency = Midi(roots[bar]),
                 .length = kBeat * 1.5,
                 .attack = 0.01,
                 .decay = 0.5,
                 .release = 0.2,
                 .gain = 0.5,
                 .partials = kPluck});
    }
    const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int eighth = 0; eighth < 8; ++eighth) {
      // The pattern picks the low, middle and high notes of the chord, an octave above the pad:
      // over C it plays 72, 76, 79, 76 twice.
      const int note = chords[bar][pattern[eighth]] + 12;
      b.AddNote({.start = at + eighth * kBeat / 2,
                 .frequency = Midi(note),
                 .length = kBeat / 2,
                 .attack = 0.005,
                 .decay = 0.18,
                 .release = 0.1,
                 .gain = 0.18,
                 .partials = kPluck});
    }
  }
  return Make("Music", b, 0.25);
}

}  // namespace

std::vector<std::shared_ptr<const AudioClip>> SynthesiseGameSounds(Synthesis mode) {
  return {Throw(mode), Bounce(mode), Jump(mode), Goal(mode), Win(mode), Lose(mode), Music(mode)};
}

}  // namespace engine
