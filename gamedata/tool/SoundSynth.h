// A small sound synthesiser (oscillators, noise, envelopes) and the two
// containers the runtime reads: RIFF WAVE images of PCM samples and Ogg
// Vorbis data encoded with libvorbis. Deterministic: the same call always
// gives the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace datawriter {

enum class Waveform { Sine, Square, Saw, Noise };

struct ToneDescription {
  Waveform waveform = Waveform::Sine;
  double frequency = 440.0;  // Hz; ignored by noise
  double seconds = 0.5;
  int32_t rate = 48000;
  int32_t channels = 1;       // interleaved copies of the one signal
  double amplitude = 0.5;     // 0..1 of full scale
  double attack = 0.0;        // seconds of linear rise
  double release = 0.0;       // seconds of linear fall at the end
  uint32_t seed = 1;          // noise
};

// Interleaved signed 16-bit samples.
std::vector<int16_t> SynthesiseTone(const ToneDescription& tone);

// One sample (-1..1) of a waveform at `phase` in cycles; noise advances
// `noiseState` (a linear congruential generator, so equal seeds give equal
// noise).
double OscillatorSample(Waveform waveform, double phase, uint32_t& noiseState);

// Signed 16-bit samples of a signal in -1..1, clipped.
int16_t QuantiseSample(double value);
std::vector<int16_t> QuantiseSamples(const std::vector<float>& signal);

// A RIFF WAVE image: "fmt " (PCM) then "data".
std::vector<uint8_t> WaveImage(const std::vector<int16_t>& samples, int32_t channels, int32_t rate);
std::vector<uint8_t> WaveImage8(const std::vector<uint8_t>& samples, int32_t channels, int32_t rate);

// Ogg Vorbis at the given quality (-0.1 .. 1.0); empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int32_t channels, int32_t rate,
                                     float quality = 0.4f);

}  // namespace datawriter
