#include "gamedata/tool/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "gamedata/tool/SoundSynth.h"

namespace datawriter {

namespace {

constexpr double kTwoPi = 6.283185307179586;

size_t SamplesOf(double seconds) { return size_t(std::max(0.0, seconds) * kSoundRate + 0.5); }

Waveform WaveformNamed(const std::string& name) {
  if (name == "square") return Waveform::Square;
  if (name == "saw") return Waveform::Saw;
  if (name == "noise") return Waveform::Noise;
  return Waveform::Sine;
}

double NoteFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// A signal being built. Writes past the end either grow it or, for a
// circular signal (a loop of fixed length), wrap to its start, so a note
// that rings over the loop point sounds at the loop's start instead.
class Signal {
 public:
  explicit Signal(size_t length, bool circular = false) : samples_(length), circular_(circular) {}

  void Add(size_t at, double value) {
    if (circular_) {
      if (!samples_.empty()) samples_[at % samples_.size()] += float(value);
      return;
    }
    if (at >= samples_.size()) samples_.resize(at + 1);
    samples_[at] += float(value);
  }

  // A tone whose pitch glides exponentially from f0 to f1 over its length:
  // a linear attack, an exponential decay (time constant `decay`, 0 for
  // none) and a 4 ms fade at its end so that it never stops on a click.
  struct Tone {
    double start = 0, seconds = 0.1, f0 = 440, f1 = 440, amplitude = 0.5, attack = 0.002, decay = 0;
    Waveform waveform = Waveform::Sine;
    double vibrato = 0;  // depth in semitones at 5.5 Hz
  };
  void AddTone(const Tone& tone) {
    const size_t first = SamplesOf(tone.start), count = SamplesOf(tone.seconds);
    const double fade = 0.004;
    double phase = 0;
    uint32_t noise = 1;
    const bool glides = tone.f1 != tone.f0;
    for (size_t i = 0; i < count; ++i) {
      const double t = double(i) / kSoundRate;
      double frequency = tone.f0;
      if (glides) frequency *= std::pow(tone.f1 / tone.f0, tone.seconds > 0 ? t / tone.seconds : 0);
      if (tone.vibrato != 0) frequency *= std::pow(2.0, tone.vibrato * std::sin(kTwoPi * 5.5 * t) / 12.0);
      phase += frequency / kSoundRate;
      Add(first + i, OscillatorSample(tone.waveform, phase, noise) * tone.amplitude *
                         Envelope(t, tone.seconds, tone.attack, tone.decay, fade));
    }
  }

  // Noise through a one-pole low-pass at `cutoff` Hz (`highPass` keeps what
  // the low-pass takes away instead).
  struct Noise {
    double start = 0, seconds = 0.1, amplitude = 0.5, attack = 0.002, decay = 0, cutoff = 4000;
    bool highPass = false;
    uint32_t seed = 1;
  };
  void AddNoise(const Noise& noise) {
    const size_t first = SamplesOf(noise.start), count = SamplesOf(noise.seconds);
    const double k = 1.0 - std::exp(-kTwoPi * noise.cutoff / kSoundRate);
    double low = 0;
    uint32_t state = noise.seed;
    for (size_t i = 0; i < count; ++i) {
      const double t = double(i) / kSoundRate;
      const double white = OscillatorSample(Waveform::Noise, 0, state);
      low += k * (white - low);
      const double value = noise.highPass ? white - low : low * std::min(3.0, 1.0 / std::sqrt(k));
      Add(first + i, value * noise.amplitude * Envelope(t, noise.seconds, noise.attack, noise.decay, 0.004));
    }
  }

  // Makes a loop of `length` samples from a longer signal: the part past
  // the end is faded into the start, so noise loops without a seam.
  void FoldToLoop(size_t length) {
    if (samples_.size() <= length) {
      samples_.resize(length);
      return;
    }
    const size_t tail = std::min(samples_.size() - length, length);
    for (size_t i = 0; i < tail; ++i) {
      const double w = double(i) / double(tail);
      samples_[i] = float(samples_[i] * w + samples_[length + i] * (1.0 - w));
    }
    samples_.resize(length);
  }

  void Normalise(double peak) {
    float most = 0;
    for (float s : samples_) most = std::max(most, std::fabs(s));
    if (most <= 0) return;
    for (float& s : samples_) s = float(s * peak / most);
  }

  size_t Length() const { return samples_.size(); }
  std::vector<float> Take() { return std::move(samples_); }

 private:
  static double Envelope(double t, double seconds, double attack, double decay, double fade) {
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0) e *= std::exp(-std::max(0.0, t - attack) / decay);
    const double left = seconds - t;
    if (left < fade) e *= std::max(0.0, left / fade);
    return e;
  }

  std::vector<float> samples_;
  bool circular_;
};

using Recipe = std::function<bool(const Parameters&, const MusicTracks&, Signal&, std::string*)>;

// ---------------------------------------------------------------------------
// Effects

bool Shot(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const double seconds = p.Number("len", 0.12), f = p.Number("f", 700);
  s.AddTone(
      {0, seconds, f, f * p.Number("to", 0.35), 0.6, 0.001, seconds / 4, WaveformNamed(p.Text("wave", "square"))});
  s.AddNoise({0, seconds * 0.6, p.Number("noise", 0.35), 0.001, seconds / 6, p.Number("cutoff", 6000), false,
              uint32_t(p.Number("seed", 1))});
  return true;
}

bool Laser(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const double seconds = p.Number("len", 0.3), f = p.Number("f", 1600), to = p.Number("to", 0.3);
  const Waveform wave = WaveformNamed(p.Text("wave", "saw"));
  s.AddTone({0, seconds, f, f * to, 0.4, 0.002, seconds / 2, wave});
  s.AddTone({0, seconds, f * 1.007, f * to * 1.007, 0.3, 0.002, seconds / 2, Waveform::Sine});
  return true;
}

// A low thump under a noise burst whose colour darkens with size; the echo
// form is only the far rumble: slow rise, low cut-off, long tail.
bool Explosion(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const std::string size = p.Text("size", "medium");
  const double scale = size == "small" ? 0.6 : size == "large" ? 1.6 : 1.0;
  const uint32_t seed = uint32_t(p.Number("seed", 7));
  const double seconds = 0.9 * scale + 0.3;
  if (p.Number("echo", 0) != 0) {
    s.AddNoise({0, seconds * 1.6, 0.6, 0.08 * scale, 0.45 * scale, 300 / scale, false, seed});
    s.AddTone({0.02, seconds, 55 / scale, 30, 0.3, 0.05, 0.4 * scale, Waveform::Sine});
    return true;
  }
  s.AddTone({0, seconds * 0.6, 95 / std::sqrt(scale), 32, 0.9, 0.002, 0.16 * scale, Waveform::Sine});
  s.AddNoise({0, seconds, 0.8, 0.002, 0.22 * scale, 2400 / scale, false, seed});
  s.AddNoise({0.05, seconds, 0.35, 0.04, 0.35 * scale, 600 / scale, false, seed + 1});
  return true;
}

bool Hit(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const double seconds = p.Number("len", 0.15), f = p.Number("f", 180);
  s.AddTone({0, seconds, f, f * 0.5, 0.8, 0.001, seconds / 3, WaveformNamed(p.Text("wave", "sine"))});
  s.AddNoise({0, seconds, p.Number("noise", 0.5), 0.001, seconds / 5, p.Number("cutoff", 3000), false,
              uint32_t(p.Number("seed", 3))});
  return true;
}

// A seamless loop: every periodic part runs a whole number of cycles over
// the loop, and the noise is folded over its start.
bool Engine(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const double seconds = p.Number("len", 2.0);
  const size_t length = SamplesOf(seconds);
  const double f = std::max(1.0, std::round(p.Number("f", 60) * seconds)) / seconds;
  const double wobble = std::round(p.Number("wobble", 3) * seconds) / seconds;
  const int harmonics = int(p.Number("harmonics", 6));
  uint32_t unused = 1;
  for (size_t i = 0; i < length; ++i) {
    const double t = double(i) / kSoundRate;
    double value = 0;
    for (int k = 1; k <= harmonics; ++k) value += OscillatorSample(Waveform::Sine, f * k * t, unused) / k;
    value *= 0.35 * (1.0 + 0.15 * std::sin(kTwoPi * wobble * t));
    s.Add(i, value);
  }
  s.AddNoise(
      {0, seconds * 1.25, p.Number("noise", 0.3), 0, 0, p.Number("cutoff", 900), false, uint32_t(p.Number("seed", 5))});
  s.FoldToLoop(length);
  return true;
}

bool NoiseLoop(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const double seconds = p.Number("len", 3.0);
  const double wobble = std::round(p.Number("wobble", 0.5) * seconds) / seconds;
  Signal noise(0);
  noise.AddNoise(
      {0, seconds * 1.3, 0.7, 0, 0, p.Number("cutoff", 800), p.Number("high", 0) != 0, uint32_t(p.Number("seed", 11))});
  noise.FoldToLoop(SamplesOf(seconds));
  std::vector<float> samples = noise.Take();
  for (size_t i = 0; i < samples.size(); ++i) {
    s.Add(i, samples[i] * (0.75 + 0.25 * std::sin(kTwoPi * wobble * double(i) / kSoundRate)));
  }
  return true;
}

// Two tones in turn, a whole number of alternations per loop.
bool Alarm(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const double rate = p.Number("rate", 4), seconds = std::max(1.0, std::round(p.Number("len", 1) * rate)) / rate;
  const double f0 = p.Number("f0", 880), f1 = p.Number("f1", 660);
  const Waveform wave = WaveformNamed(p.Text("wave", "square"));
  const int steps = int(std::lround(seconds * rate));
  for (int i = 0; i < steps; ++i) {
    const double f = i % 2 == 0 ? f0 : f1;
    s.AddTone({i / rate, 1.0 / rate, f, f, 0.4, 0.004, 0, wave});
  }
  s.FoldToLoop(SamplesOf(seconds));
  return true;
}

bool Blip(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const double seconds = p.Number("len", 0.06), f = p.Number("f", 880);
  s.AddTone({0, seconds, f, f * p.Number("to", 1.0), 0.5, 0.002, p.Number("decay", seconds / 3),
             WaveformNamed(p.Text("wave", "sine"))});
  return true;
}

// Notes a step apart, each ringing on; `notes` are semitones above `f`.
bool Chime(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const double f = p.Number("f", 660), step = p.Number("step", 0.08), ring = p.Number("ring", 0.5);
  const Waveform wave = WaveformNamed(p.Text("wave", "sine"));
  const std::vector<double> notes = p.Numbers("notes", {0, 4, 7});
  for (size_t i = 0; i < notes.size(); ++i) {
    const double nf = f * std::pow(2.0, notes[i] / 12.0);
    s.AddTone({double(i) * step, ring * 2.5, nf, nf, 0.35, 0.003, ring, wave});
    s.AddTone({double(i) * step, ring * 1.5, nf * 2, nf * 2, 0.08, 0.003, ring / 2, Waveform::Sine});
  }
  return true;
}

bool Sweep(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const double seconds = p.Number("len", 0.4);
  s.AddTone({0, seconds, p.Number("f0", 200), p.Number("f1", 1200), 0.45, p.Number("attack", 0.01),
             p.Number("decay", 0), WaveformNamed(p.Text("wave", "saw")), p.Number("vibrato", 0)});
  if (p.Number("noise", 0) > 0) {
    s.AddNoise({0, seconds, p.Number("noise", 0), p.Number("attack", 0.01), p.Number("decay", 0),
                p.Number("cutoff", 3000), p.Number("high", 0) != 0, uint32_t(p.Number("seed", 9))});
  }
  if (p.Number("loop", 0) != 0) s.FoldToLoop(SamplesOf(seconds * 0.8));
  return true;
}

bool Silence(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  s.Add(SamplesOf(p.Number("len", 0.05)), 0.0);
  return true;
}

// ---------------------------------------------------------------------------
// Music

constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

int ScaleNote(const MusicTrack& track, int degree) {
  const int* scale = track.minor ? kMinor : kMajor;
  const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  return track.root + 12 * octave + scale[degree - 7 * octave];
}

int ChordOfBar(const MusicTrack& track, int bar) {
  return track.chords.empty() ? 0 : track.chords[size_t(bar) % track.chords.size()];
}

void Drums(const MusicTrack& track, Signal& s) {
  const double beat = 60.0 / track.tempo;
  for (int b = 0; b < track.bars * 4; ++b) {
    const double at = b * beat;
    if (b % 2 == 0) {
      s.AddTone({at, 0.35, 120, 42, 0.9, 0.001, 0.12, Waveform::Sine});  // kick
    } else {
      s.AddNoise({at, 0.25, 0.5, 0.001, 0.07, 5000, false, uint32_t(b + 1)});  // snare
      s.AddTone({at, 0.12, 200, 160, 0.3, 0.001, 0.04, Waveform::Sine});
    }
    if (b % 8 == 7) s.AddTone({at + beat / 2, 0.3, 120, 42, 0.7, 0.001, 0.1, Waveform::Sine});
    for (int h = 0; h < 2; ++h)
      s.AddNoise({at + h * beat / 2, 0.06, 0.22, 0.001, 0.015, 7000, true, uint32_t(100 + b)});
  }
}

void Bass(const MusicTrack& track, Signal& s) {
  const double eighth = 30.0 / track.tempo;
  static constexpr int kPattern[8] = {0, 0, 4, 0, 0, 0, 4, 7};
  for (int bar = 0; bar < track.bars; ++bar) {
    const int chord = ChordOfBar(track, bar);
    for (int e = 0; e < 8; ++e) {
      const double f = NoteFrequency(ScaleNote(track, chord + kPattern[e]) - 12);
      const double at = (bar * 8 + e) * eighth;
      s.AddTone({at, eighth * 0.95, f, f, 0.45, 0.004, eighth * 0.8, Waveform::Saw});
      s.AddTone({at, eighth * 0.95, f / 2, f / 2, 0.35, 0.004, eighth, Waveform::Sine});
    }
  }
}

void Pad(const MusicTrack& track, Signal& s) {
  const double bar = 240.0 / track.tempo;
  for (int b = 0; b < track.bars; ++b) {
    const int chord = ChordOfBar(track, b);
    for (int voice = 0; voice < 3; ++voice) {
      const double f = NoteFrequency(ScaleNote(track, chord + 2 * voice));
      s.AddTone({b * bar, bar * 1.15, f, f, 0.18, bar * 0.3, bar * 1.5, Waveform::Sine});
      s.AddTone({b * bar, bar * 1.15, f * 1.003, f * 1.003, 0.07, bar * 0.3, bar, Waveform::Saw});
    }
  }
}

// A melody over the chord tones, its choices drawn from the track's seed.
void Lead(const MusicTrack& track, Signal& s, bool arpeggio) {
  const double step = (arpeggio ? 15.0 : 30.0) / track.tempo;
  const int perBar = arpeggio ? 16 : 8;
  uint32_t state = track.seed * 2654435761u + (arpeggio ? 17 : 3);
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return state >> 16;
  };
  for (int bar = 0; bar < track.bars; ++bar) {
    const int chord = ChordOfBar(track, bar);
    for (int n = 0; n < perBar; ++n) {
      const uint32_t choice = next();
      if (!arpeggio && choice % 4 == 0) continue;  // a rest
      const int tone = arpeggio ? (n % 4 == 3 ? 2 : n % 4) * 2 : int(choice % 5);
      const double f = NoteFrequency(ScaleNote(track, chord + tone) + 12);
      const double at = (bar * perBar + n) * step;
      const double length = arpeggio ? step * 0.9 : step * (1 + choice % 2);
      s.AddTone({at, length, f, f, arpeggio ? 0.22 : 0.3, 0.005, length * 0.7, Waveform::Square, arpeggio ? 0 : 0.12});
    }
  }
}

bool Music(const Parameters& p, const MusicTracks& tracks, Signal& s, std::string* error) {
  const std::string name = p.Text("track", "");
  const auto found = tracks.find(name);
  if (found == tracks.end()) {
    *error = "no music track \"" + name + "\"";
    return false;
  }
  const MusicTrack& track = found->second;
  Signal loop(SamplesOf(track.Seconds()), true);
  std::string parts = p.Text("parts", "drums") + "+";
  for (size_t at = 0, plus; (plus = parts.find('+', at)) != std::string::npos; at = plus + 1) {
    const std::string part = parts.substr(at, plus - at);
    if (part == "drums")
      Drums(track, loop);
    else if (part == "bass")
      Bass(track, loop);
    else if (part == "pad")
      Pad(track, loop);
    else if (part == "lead")
      Lead(track, loop, false);
    else if (part == "arp")
      Lead(track, loop, true);
    else {
      *error = "no music part \"" + part + "\"";
      return false;
    }
  }
  s = std::move(loop);
  return true;
}

// A short phrase that ends on a held chord.
bool Jingle(const Parameters& p, const MusicTracks&, Signal& s, std::string*) {
  const double f = p.Number("f", 523.25), step = p.Number("step", 0.12);
  const std::vector<double> notes = p.Numbers("notes", {0, 4, 7, 12});
  for (size_t i = 0; i < notes.size(); ++i) {
    const double nf = f * std::pow(2.0, notes[i] / 12.0);
    const bool last = i + 1 == notes.size();
    s.AddTone({double(i) * step, last ? 1.2 : step * 1.1, nf, nf, 0.35, 0.004, last ? 0.5 : step, Waveform::Square});
    s.AddTone(
        {double(i) * step, last ? 1.2 : step * 1.1, nf / 2, nf / 2, 0.25, 0.004, last ? 0.6 : step, Waveform::Sine});
  }
  return true;
}

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {
      {"shot", Shot},       {"laser", Laser}, {"explosion", Explosion}, {"hit", Hit},     {"engine", Engine},
      {"noise", NoiseLoop}, {"alarm", Alarm}, {"blip", Blip},           {"chime", Chime}, {"sweep", Sweep},
      {"silence", Silence}, {"music", Music}, {"jingle", Jingle},
  };
  return recipes;
}

}  // namespace

bool ReadMusicTracks(const Catalogue& catalogue, MusicTracks* tracks, std::string* error) {
  for (const CatalogueRow& row : catalogue.rows) {
    MusicTrack track;
    track.name = row.Cell("track");
    const Parameters p(row.Cell("parameters"));
    track.tempo = p.Number("tempo", 120);
    track.root = int(p.Number("root", 45));
    track.minor = p.Text("mode", "minor") == "minor";
    track.bars = int(p.Number("bars", 4));
    for (double degree : p.Numbers("chords", {0})) track.chords.push_back(int(degree));
    track.seed = uint32_t(p.Number("seed", 1));
    if (track.name.empty() || track.tempo < 30 || track.tempo > 300 || track.bars < 1 || track.bars > 64) {
      *error = RowError(catalogue, row, "a track needs a name, a tempo of 30-300 and 1-64 bars");
      return false;
    }
    (*tracks)[track.name] = track;
  }
  return true;
}

const std::vector<std::string>& SoundRecipeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& [name, recipe] : Recipes()) list.push_back(name);
    return list;
  }();
  return names;
}

bool RenderRecipe(const std::string& recipe, const Parameters& parameters, const MusicTracks& tracks,
                  std::vector<float>* signal, std::string* error) {
  const auto found = Recipes().find(recipe);
  if (found == Recipes().end()) {
    *error = "no sound recipe \"" + recipe + "\"";
    return false;
  }
  Signal s(0);
  if (!found->second(parameters, tracks, s, error)) return false;
  // Music stems play four at a time in a sync group, so each is quieter
  // than an effect, and the sum stays clear of clipping.
  s.Normalise(parameters.Number("peak", recipe == "music" ? 0.35 : 0.7));
  *signal = s.Take();
  return true;
}

}  // namespace datawriter
