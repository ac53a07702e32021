#include "gamedata/tool/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace datawriter {

namespace {

constexpr double kTwoPi = 6.283185307179586;

void Append(std::vector<uint8_t>& out, const void* bytes, size_t count) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  out.insert(out.end(), p, p + count);
}
void Append32(std::vector<uint8_t>& out, uint32_t value) { Append(out, &value, 4); }
void Append16(std::vector<uint8_t>& out, uint16_t value) { Append(out, &value, 2); }

std::vector<uint8_t> WaveOf(const void* data, size_t bytes, int32_t channels, int32_t rate, int32_t bits) {
  std::vector<uint8_t> out;
  Append(out, "RIFF", 4);
  Append32(out, uint32_t(36 + bytes));
  Append(out, "WAVE", 4);
  Append(out, "fmt ", 4);
  Append32(out, 16);
  Append16(out, 1);
  Append16(out, uint16_t(channels));
  Append32(out, uint32_t(rate));
  Append32(out, uint32_t(rate * channels * bits / 8));
  Append16(out, uint16_t(channels * bits / 8));
  Append16(out, uint16_t(bits));
  Append(out, "data", 4);
  Append32(out, uint32_t(bytes));
  Append(out, data, bytes);
  if (bytes % 2 != 0) out.push_back(0);
  return out;
}

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  Append(out, page.header, size_t(page.header_len));
  Append(out, page.body, size_t(page.body_len));
}

}  // namespace

double OscillatorSample(Waveform waveform, double phase, uint32_t& noise) {
  switch (waveform) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0;
    case Waveform::Saw: return 2.0 * (phase - std::floor(phase)) - 1.0;
    case Waveform::Noise:
      noise = noise * 1664525u + 1013904223u;
      return double(noise >> 8) / double(1u << 23) - 1.0;
  }
  return 0.0;
}

int16_t QuantiseSample(double value) { return int16_t(std::clamp(std::lround(value * 32767.0), -32767l, 32767l)); }

std::vector<int16_t> QuantiseSamples(const std::vector<float>& signal) {
  std::vector<int16_t> samples(signal.size());
  for (size_t i = 0; i < signal.size(); ++i) samples[i] = QuantiseSample(signal[i]);
  return samples;
}

std::vector<int16_t> SynthesiseTone(const ToneDescription& tone) {
  const auto frames = size_t(std::max(0.0, tone.seconds) * tone.rate);
  std::vector<int16_t> samples(frames * size_t(tone.channels));
  uint32_t noise = tone.seed;
  for (size_t i = 0; i < frames; ++i) {
    const double t = double(i) / tone.rate;
    double envelope = 1.0;
    if (tone.attack > 0 && t < tone.attack) envelope = t / tone.attack;
    const double left = tone.seconds - t;
    if (tone.release > 0 && left < tone.release) envelope = std::min(envelope, left / tone.release);
    const double value = OscillatorSample(tone.waveform, tone.frequency * t, noise) * tone.amplitude * envelope;
    const int16_t sample = QuantiseSample(value);
    for (int32_t c = 0; c < tone.channels; ++c) samples[i * size_t(tone.channels) + size_t(c)] = sample;
  }
  return samples;
}

std::vector<uint8_t> WaveImage(const std::vector<int16_t>& samples, int32_t channels, int32_t rate) {
  return WaveOf(samples.data(), samples.size() * 2, channels, rate, 16);
}

std::vector<uint8_t> WaveImage8(const std::vector<uint8_t>& samples, int32_t channels, int32_t rate) {
  return WaveOf(samples.data(), samples.size(), channels, rate, 8);
}

std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int32_t channels, int32_t rate,
                                     float quality) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);  // a fixed serial keeps the output the same
  ogg_packet header, commentPacket, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  const size_t frames = samples.size() / size_t(channels);
  constexpr size_t kChunk = 1024;
  size_t done = 0;
  bool ended = false;
  while (!ended) {
    const size_t count = std::min(kChunk, frames - done);
    if (count == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, int(count));
      for (size_t i = 0; i < count; ++i) {
        for (int32_t c = 0; c < channels; ++c) {
          buffer[c][i] = float(samples[(done + i) * size_t(channels) + size_t(c)]) / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&dsp, int(count));
      done += count;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page) != 0) ended = true;
        }
      }
    }
    if (count == 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
      ended = true;
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace datawriter
