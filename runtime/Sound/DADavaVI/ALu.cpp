// The software mixer: renders the playing sources of the current context
// into one block of device samples, then advances them. Positions are a
// frame index plus a 14-bit fraction; resampling is linear interpolation
// between two frames; gains are evaluated once per block and ramped
// linearly across it.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/Sound/AudioClock.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/DADavaVI/ALInternal.h"
#include "runtime/Support/Console.h"

namespace {

constexpr uint32_t kFractionBits = 14;
constexpr uint32_t kFractionOne = 1u << kFractionBits;
constexpr uint32_t kFractionMask = kFractionOne - 1;

// Scratch of the mixing thread; grown, never shrunk, so a block allocates
// nothing once the sizes are reached. Thread-local, so a device thread still
// mixing while the process exits never touches scratch that static
// destruction has already freed.
struct MixScratch {
  std::vector<ALsource*> sources;
  std::vector<float> accumulation;
  std::vector<float> sourceSamples;
};
MixScratch& Scratch() {
  thread_local MixScratch scratch;
  return scratch;
}

// End of the last mixed block, on the audio clock.
std::atomic<int64_t> lastMixTime{0};

// --- Sample fetch ------------------------------------------------------------

inline float SampleValue(uint8_t v) { return (float(v) - 128.0f) * 0.0078125f; }
inline float SampleValue(int16_t v) { return float(v) * 0.000030517578f; }
inline float SampleValue(float v) { return v; }

using FetchRoutine = int32_t (*)(float* out, int32_t frames, const ALbuffer* buffer, const ALsource* source,
                                 const ALCdevice_struct* device);

// Renders `frames` frames of `C` channels from the source's position without
// moving the source. A looping source wraps inside its buffer; otherwise
// play goes on into the next queued buffer and stops after the last.
template <typename T, int C>
int32_t Fetch(float* out, int32_t frames, const ALbuffer* buffer, const ALsource* source,
              const ALCdevice_struct* device) {
  const uint32_t step = ResampleStep(source->blockDoppler, source->pitch, buffer->frequency, device->frequency);
  uint32_t position = source->samplePosition;
  uint32_t fraction = source->positionFraction;
  const bool looping = source->looping;
  for (int32_t i = 0; i < frames;) {
    // Frames whose next frame lies inside the buffer need no end checks:
    // the common case runs in this tight loop.
    if (step > 0 && position + 1 < uint32_t(buffer->frameCount)) {
      const uint64_t room = (uint64_t(buffer->frameCount - 1 - position) << kFractionBits) - fraction;
      const int32_t run = int32_t(std::min<uint64_t>(uint64_t(frames - i), (room + step - 1) / step));
      const T* samples = reinterpret_cast<const T*>(buffer->data);
      // Each frame's position is computed from the start, so that the
      // frames do not wait on one another.
      const uint64_t start = (uint64_t(position) << kFractionBits) | fraction;
      for (int32_t k = 0; k < run; ++k) {
        const uint64_t at = start + uint64_t(k) * step;
        const T* s0 = samples + size_t(at >> kFractionBits) * C;
        const float f = float(uint32_t(at) & kFractionMask) * (1.0f / kFractionOne);
        for (int c = 0; c < C; ++c) out[c] = SampleValue(s0[c]) * (1.0f - f) + SampleValue(s0[c + C]) * f;
        out += C;
      }
      const uint64_t end = start + uint64_t(run) * step;
      position = uint32_t(end >> kFractionBits);
      fraction = uint32_t(end) & kFractionMask;
      i += run;
      if (i >= frames) break;
    }
    while (position >= uint32_t(buffer->frameCount)) {
      if (buffer->frameCount <= 0) return i;
      position -= uint32_t(buffer->frameCount);
      if (!looping) {
        buffer = buffer->queueNext;
        if (buffer == nullptr) return i;
      }
    }
    const T* samples = reinterpret_cast<const T*>(buffer->data);
    const T* s0 = samples + size_t(position) * C;
    const T* s1 = s0;
    if (position + 1 < uint32_t(buffer->frameCount)) s1 = s0 + C;
    else if (looping) s1 = samples;
    const float f = float(fraction) * (1.0f / kFractionOne);
    for (int c = 0; c < C; ++c) out[c] = SampleValue(s0[c]) * (1.0f - f) + SampleValue(s1[c]) * f;
    out += C;
    fraction += step;
    position += fraction >> kFractionBits;
    fraction &= kFractionMask;
    ++i;
  }
  return frames;
}

// [channels][bytes per sample]; empty cells have no routine.
FetchRoutine RoutineFor(int32_t channels, int32_t bytes) {
  static const FetchRoutine table[3][5] = {
      {nullptr, nullptr, nullptr, nullptr, nullptr},
      {nullptr, Fetch<uint8_t, 1>, Fetch<int16_t, 1>, nullptr, Fetch<float, 1>},
      {nullptr, Fetch<uint8_t, 2>, Fetch<int16_t, 2>, nullptr, Fetch<float, 2>},
  };
  if (channels < 0 || channels > 2 || bytes < 0 || bytes > 4) return nullptr;
  return table[channels][bytes];
}

// --- Gains --------------------------------------------------------------------

// Sizes known when compiled: the loops of the usual stereo device unroll.
template <int SC, int DC>
void MixConstant(const float* samples, float* accumulation, const float (&gains)[2][kMaxOutputSlots], int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    float* acc = accumulation + size_t(k) * DC;
    const float* in = samples + size_t(k) * SC;
    for (int i = 0; i < SC; ++i) {
      for (int j = 0; j < DC; ++j) acc[j] += in[i] * gains[i][j];
    }
  }
}

void MixConstantAny(int32_t sourceChannels, int32_t deviceChannels, const float* samples, float* accumulation,
                    const float (&gains)[2][kMaxOutputSlots], int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    float* acc = accumulation + size_t(k) * deviceChannels;
    const float* in = samples + size_t(k) * sourceChannels;
    for (int32_t i = 0; i < sourceChannels; ++i) {
      for (int32_t j = 0; j < deviceChannels; ++j) acc[j] += in[i] * gains[i][j];
    }
  }
}

// Gains that do not change across the block: one pass over the frames
// with every slot's gain at hand. A gain of 0.001 or less adds nothing.
bool ApplyConstantGains(int32_t sourceChannels, const float* samples, int32_t deviceChannels, float* accumulation,
                        const float* current, const float* target, int32_t ramp, int32_t count) {
  if (deviceChannels > kMaxOutputSlots) return false;
  const float scale = ramp >= 1 ? 1.0f / float(ramp) : 0.0f;
  float gains[2][kMaxOutputSlots];
  for (int32_t i = 0; i < sourceChannels; ++i) {
    for (int32_t j = 0; j < deviceChannels; ++j) {
      const float w = sourceChannels == 1 ? 1.0f : StereoWeight(deviceChannels, i, j);
      const float g = current[j] * w;
      if (std::fabs((target[j] * w - g) * scale) > 1.1920929e-7f) return false;
      gains[i][j] = std::fabs(g) > 0.001f ? g : 0.0f;
    }
  }
  if (deviceChannels == 2 && sourceChannels == 1) MixConstant<1, 2>(samples, accumulation, gains, count);
  else if (deviceChannels == 2 && sourceChannels == 2) MixConstant<2, 2>(samples, accumulation, gains, count);
  else MixConstantAny(sourceChannels, deviceChannels, samples, accumulation, gains, count);
  return true;
}

void ApplyGains(int32_t sourceChannels, const float* samples, int32_t deviceChannels, float* accumulation,
                float* current, const float* target, int32_t ramp, int32_t count) {
  if (ApplyConstantGains(sourceChannels, samples, deviceChannels, accumulation, current, target, ramp, count)) return;
  const float scale = ramp >= 1 ? 1.0f / float(ramp) : 0.0f;
  for (int32_t i = 0; i < sourceChannels; ++i) {
    for (int32_t j = 0; j < deviceChannels; ++j) {
      const float w = sourceChannels == 1 ? 1.0f : StereoWeight(deviceChannels, i, j);
      float g = current[j] * w;
      const float d = (target[j] * w - g) * scale;
      int32_t done = 0;
      if (std::fabs(d) > 1.1920929e-7f) {
        const int32_t rampFrames = std::min(ramp, count);
        for (int32_t k = 0; k < rampFrames; ++k) {
          accumulation[size_t(k) * deviceChannels + j] += g * samples[size_t(k) * sourceChannels + i];
          g += d;
        }
        done = rampFrames;
        if (done == ramp) g = target[j];
        current[j] = g;
      }
      if (std::fabs(g) > 0.001f && done < count) {
        float* acc = accumulation + j;
        const float* in = samples + i;
        for (int32_t k = done; k < count; ++k) acc[size_t(k) * deviceChannels] += in[size_t(k) * sourceChannels] * g;
      }
    }
  }
}

void WriteOutput(const ALCdevice_struct* device, const float* accumulation, size_t samples, void* output) {
  const int32_t bytes = FormatBytesPerSample(device->format);
  if (bytes == 2) {
    auto* out = static_cast<int16_t*>(output);
    for (size_t i = 0; i < samples; ++i) {
      const float v = std::clamp(accumulation[i] * 32768.0f, -32768.0f, 32767.0f);
      out[i] = int16_t(v);
    }
  } else if (bytes == 4) {
    std::memcpy(output, accumulation, samples * sizeof(float));
  }
}

// --- Parameters ---------------------------------------------------------------

inline float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Normalise(float v[3]) {
  const float length = std::sqrt(Dot(v, v));
  if (length > 0.0f) {
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
  }
}

void ToListenerSpace(const float right[3], const float up[3], const float at[3], const float in[3], float out[3]) {
  const float x = Dot(right, in), y = Dot(up, in), z = -Dot(at, in);
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

float Attenuation(int32_t model, float distance, float reference, float maximum, float rolloff) {
  switch (model) {
    case AL_INVERSE_DISTANCE_CLAMPED:
    case AL_LINEAR_DISTANCE_CLAMPED:
    case AL_EXPONENT_DISTANCE_CLAMPED:
      if (maximum < reference) return 1.0f;
      distance = std::min(std::max(distance, reference), maximum);
      return Attenuation(model - 1, distance, reference, maximum, rolloff);
    case AL_INVERSE_DISTANCE: {
      const float denominator = reference + rolloff * (distance - reference);
      return reference > 0.0f && denominator > 0.0f ? reference / denominator : 1.0f;
    }
    case AL_LINEAR_DISTANCE:
      if (maximum == reference) return 1.0f;
      return 1.0f - rolloff * (std::min(distance, maximum) - reference) / (maximum - reference);
    case AL_EXPONENT_DISTANCE:
      return distance > 0.0f && reference > 0.0f ? std::pow(distance / reference, -rolloff) : 1.0f;
    default:
      return 1.0f;
  }
}

float ConeGain(const ALsource* source, const float toListener[3], const float direction[3]) {
  const float angle = std::acos(std::clamp(Dot(toListener, direction), -1.0f, 1.0f)) * 180.0f / 3.1415927f;
  const float inner = source->coneInnerAngle, outer = source->coneOuterAngle;
  if (angle >= inner && angle <= outer) {
    // Equal angles would divide zero by zero: the full gain stands there.
    if (outer == inner) return 1.0f;
    return 1.0f + (source->coneOuterGain - 1.0f) * (angle - inner) / (outer - inner);
  }
  return angle > outer ? source->coneOuterGain : 1.0f;
}

int32_t PanningPosition(float x, float z) {
  const float s = std::fabs(x) + std::fabs(z);
  int32_t p = s > 0.0f ? int32_t(std::fabs(x) * 128.0f / s + 0.5f) : 0;
  if (-z < 0.0f) p = 256 - p;
  if (x < 0.0f) p = 512 - p;
  return ((p % kPanPositions) + kPanPositions) % kPanPositions;
}

}  // namespace

// ---------------------------------------------------------------------------

uint32_t ResampleStep(float doppler, float pitch, int32_t bufferFrequency, int32_t deviceFrequency) {
  if (deviceFrequency <= 0) return kFractionOne;
  return uint32_t(double(doppler) * double(pitch) * double(bufferFrequency) / double(deviceFrequency) *
                  double(kFractionOne));
}

float StereoWeight(int32_t deviceChannels, int32_t sourceChannel, int32_t slot) {
  const bool left = sourceChannel == 0;
  switch (deviceChannels) {
    case 1:
      return 0.5f;
    case 2:
      return slot == (left ? 0 : 1) ? 1.0f : 0.0f;
    case 4:
      return slot == (left ? 0 : 1) || slot == (left ? 2 : 3) ? 1.0f : 0.0f;
    case 6:
      if (slot == 2 || slot == 3) return 0.5f;
      return slot == (left ? 0 : 1) || slot == (left ? 4 : 5) ? 1.0f : 0.0f;
    case 8:
      if (slot == 2 || slot == 3) return 0.5f;
      return slot == (left ? 0 : 1) || slot == (left ? 4 : 5) || slot == (left ? 6 : 7) ? 1.0f : 0.0f;
    default:
      return 0.0f;
  }
}

void CalcSourceParams(const ALsource* source, const ALCcontext* context, const ALCdevice_struct* device,
                      float gain, float out[10]) {
  const ALlistener& listener = context->listener;
  float position[3], direction[3], velocity[3], listenerVelocity[3];
  if (!source->relative) {
    float at[3] = {listener.at[0], listener.at[1], listener.at[2]};
    float up[3] = {listener.up[0], listener.up[1], listener.up[2]};
    Normalise(at);
    Normalise(up);
    float right[3] = {at[1] * up[2] - at[2] * up[1], at[2] * up[0] - at[0] * up[2], at[0] * up[1] - at[1] * up[0]};
    Normalise(right);
    const float relative[3] = {source->position[0] - listener.position[0],
                               source->position[1] - listener.position[1],
                               source->position[2] - listener.position[2]};
    ToListenerSpace(right, up, at, relative, position);
    ToListenerSpace(right, up, at, source->direction, direction);
    ToListenerSpace(right, up, at, source->velocity, velocity);
    ToListenerSpace(right, up, at, listener.velocity, listenerVelocity);
  } else {
    std::memcpy(position, source->position, sizeof position);
    std::memcpy(direction, source->direction, sizeof direction);
    std::memcpy(velocity, source->velocity, sizeof velocity);
    std::fill(listenerVelocity, listenerVelocity + 3, 0.0f);
  }
  float toListener[3] = {-position[0], -position[1], -position[2]};
  Normalise(toListener);
  Normalise(direction);
  const float distance = std::sqrt(Dot(position, position));
  const float reference = source->referenceDistance;

  const float a = Attenuation(source->distanceModel, distance, reference, source->maxDistance,
                              source->rolloffFactor);
  float g = a * gain * ConeGain(source, toListener, direction);
  if (g >= source->maxGain) g = source->maxGain;
  if (g <= source->minGain) g = source->minGain;
  g *= listener.gain;

  std::fill(out, out + 10, 0.0f);
  if (source->noPanning) {
    out[9] = 1.0f;
    for (int32_t i = 0; i < device->speakerCount && i < kMaxOutputSlots; ++i) out[i] = g;
    return;
  }

  const float dopplerFactor = source->dopplerFactor * context->dopplerFactor;
  if (dopplerFactor == 0.0f) {
    out[9] = 1.0f;
  } else {
    const float speed = context->speedOfSound * context->dopplerVelocity;
    const float limit = speed / dopplerFactor;
    auto clampSpeed = [limit](float v) { return v >= limit ? limit - 1.0f : v <= -limit ? 1.0f - limit : v; };
    const float vs = clampSpeed(Dot(toListener, velocity));
    const float vl = clampSpeed(Dot(toListener, listenerVelocity));
    out[9] = (speed - dopplerFactor * vl) / (speed - dopplerFactor * vs);
  }

  const float length = std::max(distance, reference);
  float x = position[0], z = position[2];
  if (length > 0.0f) {
    x /= length;
    z /= length;
  }
  const int32_t p = PanningPosition(x, z);
  const float directional = std::sqrt(x * x + z * z);
  const float ambient = 1.0f / std::sqrt(float(std::max(device->speakerCount, 1)));
  for (int32_t i = 0; i < device->speakerCount && i < kMaxOutputSlots; ++i) {
    const int32_t channel = device->slotChannels[i];
    out[i] = channel == LFE ? g : (device->panningTable[p][channel] * directional + ambient * (1.0f - directional)) * g;
  }
}

void MixBlock(ALCdevice_struct* device, void* output, int32_t n) {
  ALCcontext* context = CurrentALContext();
  if (context == nullptr || n <= 0) return;
  MutexLock lock(context->lock);
  MixScratch& scratch = Scratch();
  scratch.sources.clear();
  int32_t widest = 1;
  for (ALsource* source : context->sources) {
    if (source->state != AL_PLAYING || source->currentBuffer == nullptr || (source->mixMask & device->mixMask) == 0) {
      continue;
    }
    scratch.sources.push_back(source);
    widest = std::max(widest, FormatChannelCount(source->currentBuffer->format));
  }
  const int32_t deviceChannels = FormatChannelCount(device->format);
  const size_t outputSamples = size_t(n) * size_t(deviceChannels);
  if (scratch.accumulation.size() < outputSamples) scratch.accumulation.resize(outputSamples);
  if (scratch.sourceSamples.size() < size_t(n) * size_t(widest)) scratch.sourceSamples.resize(size_t(n) * widest);
  std::fill(scratch.accumulation.begin(), scratch.accumulation.begin() + outputSamples, 0.0f);

  const int64_t lastMix = lastMixTime.load(std::memory_order_relaxed);
  for (ALsource* source : scratch.sources) {
    const ALbuffer* buffer = source->currentBuffer;
    int32_t start = 0;
    int32_t m = n;
    source->delayedStartFrames = 0;
    if (source->samplePosition == 0 && lastMix > 0) {
      const int64_t delay = (source->playTimestamp - lastMix) * buffer->frequency / 1000000;
      if (delay > 0 && delay < n) {
        start = int32_t(delay);
        m = n - start;
        source->delayedStartFrames = m;
      }
    }
    const bool firstMix = source->firstMix;
    float target[10];
    if (firstMix) {
      source->appliedGain = source->gain;
      CalcSourceParams(source, context, device, source->gain, target);
      std::copy(target, target + kMaxOutputSlots, source->currentGains);
      source->currentDoppler = target[9];
      source->firstMix = false;
    }
    CalcSourceParams(source, context, device, source->gain, target);
    const int32_t channels = FormatChannelCount(buffer->format);
    const int32_t bytes = FormatBytesPerSample(buffer->format);
    const FetchRoutine routine = RoutineFor(channels, bytes);
    if (routine == nullptr) {
      DebugConsole->Output("no mixing function for %d source channels %d source bytes\n", channels, bytes);
      continue;
    }
    source->blockDoppler = target[9];
    const int32_t produced = routine(scratch.sourceSamples.data(), m, buffer, source, device);
    ApplyGains(channels, scratch.sourceSamples.data(), deviceChannels,
               scratch.accumulation.data() + size_t(start) * deviceChannels, source->currentGains, target,
               firstMix ? 0 : m, std::min(produced, m));
    std::copy(target, target + kMaxOutputSlots, source->currentGains);
    source->currentDoppler = target[9];
    source->appliedGain = source->gain;
  }
  WriteOutput(device, scratch.accumulation.data(), outputSamples, output);
  lastMixTime.store(AudioClock_Now(), std::memory_order_relaxed);
}

void UpdateSourcePositions(ALCdevice_struct* device, int32_t n) {
  ALCcontext* context = CurrentALContext();
  if (context == nullptr) return;
  MutexLock lock(context->lock);
  for (ALsource* source : context->sources) {
    if (source->state != AL_PLAYING || source->currentBuffer == nullptr) continue;
    const int32_t frames = source->delayedStartFrames > 0 ? source->delayedStartFrames : n;
    // Used once: a source left out of the next block must not keep it.
    source->delayedStartFrames = 0;
    const uint64_t step = ResampleStep(source->blockDoppler, source->pitch, source->currentBuffer->frequency,
                                       device->frequency);
    const uint64_t advanced = uint64_t(source->positionFraction) + uint64_t(frames) * step;
    uint64_t position = uint64_t(source->samplePosition) + (advanced >> kFractionBits);
    source->positionFraction = uint32_t(advanced & kFractionMask);
    while (source->currentBuffer != nullptr && position >= uint64_t(source->currentBuffer->frameCount)) {
      const int32_t count = source->currentBuffer->frameCount;
      if (count <= 0 && source->looping) {
        position = 0;
        break;
      }
      if (source->looping) {
        position %= uint64_t(count);
        break;
      }
      if (source->queueFirst == nullptr) {
        // A buffer set with AL_BUFFER stays current for the next play.
        position = 0;
        source->state = AL_STOPPED;
        break;
      }
      position -= uint64_t(count);
      ++source->buffersProcessed;
      source->currentBuffer = source->currentBuffer->queueNext;
      if (source->currentBuffer == nullptr) {
        position = 0;
        source->state = AL_STOPPED;
      }
    }
    source->samplePosition = uint32_t(position);
  }
}

int64_t alGetLastMixTime() { return lastMixTime.load(std::memory_order_relaxed); }

void alResetMixClock() { lastMixTime.store(0, std::memory_order_relaxed); }

void alInitLastMixTime(int64_t microseconds) {
  int64_t expected = 0;
  lastMixTime.compare_exchange_strong(expected, microseconds, std::memory_order_relaxed);
}
