// The software mixer: CPU time per second of 48 kHz stereo output with 64
// and 256 playing voices, every voice resampled (44.1 kHz sounds, pitches
// off 1) and placed in 3D, as the game's sounds play. The time of one
// iteration is the CPU cost of one second of audio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/DADavaVI/ALC.h"

namespace {

constexpr int32_t kRate = 48000;
constexpr int32_t kBlock = 1024;

void MixOneSecond(benchmark::State& state) {
  const int voices = int(state.range(0));
  alcUseOfflineDevice(true, AL_FORMAT_STEREO_FLOAT32, kRate);
  alInit(nullptr, nullptr);
  std::vector<int16_t> mono(44100), stereo(2 * 44100);
  for (size_t i = 0; i < mono.size(); ++i) {
    mono[i] = int16_t(12000 * std::sin(double(i) * 0.05));
    stereo[2 * i] = stereo[2 * i + 1] = mono[i];
  }
  uint32_t buffers[2];
  alGenBuffers(2, buffers);
  alBufferData(buffers[0], AL_FORMAT_MONO16, mono.data(), int32_t(mono.size() * 2), 44100);
  alBufferData(buffers[1], AL_FORMAT_STEREO16, stereo.data(), int32_t(stereo.size() * 2), 44100);
  std::vector<uint32_t> sources(static_cast<size_t>(voices));
  alGenSources(voices, sources.data());
  for (int i = 0; i < voices; ++i) {
    const uint32_t source = sources[size_t(i)];
    alSourcei(source, AL_BUFFER, int32_t(buffers[i % 4 == 3 ? 1 : 0]));
    alSourcei(source, AL_LOOPING, 1);
    alSourcef(source, AL_PITCH, 0.9f + 0.2f * float(i) / float(voices));
    alSource3f(source, AL_POSITION, float(i % 7) - 3.0f, 0.0f, float(i % 5) - 2.0f);
    alSourcePlay(source);
  }
  std::vector<float> out(size_t(kBlock) * 2);
  for (auto _ : state) {
    for (int32_t done = 0; done < kRate; done += kBlock) alcOfflineRender(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["core_percent"] =
      benchmark::Counter(0.01, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  alShutdown();
  alcUseOfflineDevice(false);
}

}  // namespace

BENCHMARK(MixOneSecond)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();
