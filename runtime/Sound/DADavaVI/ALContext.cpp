// The AL calls: sources, buffers, listener and errors of the one context.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/DADavaVI/ALInternal.h"

namespace {

// Written under the context lock; read and cleared by alGetError from any
// thread, so it is atomic.
std::atomic<int32_t> lastError{AL_NO_ERROR};
std::atomic<int64_t> playTimestamp{0};

// Holds the current context's lock for the call's body; `context` is null
// (and nothing is locked) when no context is current.
class ContextLock {
 public:
  ContextLock() : context(CurrentALContext()) {
    if (context != nullptr) context->lock.Lock();
  }
  ~ContextLock() {
    if (context != nullptr) context->lock.Unlock();
  }
  ContextLock(const ContextLock&) = delete;
  ContextLock& operator=(const ContextLock&) = delete;
  ALCcontext* const context;
};

ALsource* FindSource(ALCcontext* context, uint32_t id) {
  if (context == nullptr) return nullptr;
  for (ALsource* source : context->sources) {
    if (source->id == id) return source;
  }
  return nullptr;
}

ALbuffer* FindBuffer(ALCcontext* context, uint32_t id) {
  if (context == nullptr || id == 0) return nullptr;
  for (ALbuffer* buffer : context->buffers) {
    if (buffer->id == id) return buffer;
  }
  return nullptr;
}

// NaN fails every range check.
bool InRange(float value, float low, float high) { return value >= low && value <= high; }
bool NotNegative(float value) { return value >= 0.0f; }

void FreeBuffer(ALbuffer* buffer) {
  if ((buffer->flags & BUFFER_OWNS_DATA) != 0) MEM_FREE(const_cast<uint8_t*>(buffer->data));
  MEM_FREE(buffer->name);
  delete buffer;
}

bool SetCheckedFloat(float& field, float value, bool valid) {
  if (!valid) {
    SetALError(AL_INVALID_VALUE);
    return false;
  }
  field = value;
  return true;
}

// The sample position while playing or paused, else 0.
uint32_t PlayingPosition(const ALsource* source) {
  return source->state == AL_PLAYING || source->state == AL_PAUSED ? source->samplePosition : 0;
}

float SecondsOffset(const ALsource* source) {
  if (source->currentBuffer == nullptr || source->currentBuffer->frequency <= 0) return 0.0f;
  return float(PlayingPosition(source)) / float(source->currentBuffer->frequency);
}

// Float parameters that alGetSourcef and alGetSourcei share; false for a
// parameter that is not one of them.
bool ReadFloatParam(const ALsource* source, int32_t param, float& out) {
  switch (param) {
    case AL_CONE_INNER_ANGLE: out = source->coneInnerAngle; return true;
    case AL_CONE_OUTER_ANGLE: out = source->coneOuterAngle; return true;
    case AL_REFERENCE_DISTANCE: out = source->referenceDistance; return true;
    case AL_ROLLOFF_FACTOR: out = source->rolloffFactor; return true;
    case AL_MAX_DISTANCE: out = source->maxDistance; return true;
    case AL_SEC_OFFSET: out = SecondsOffset(source); return true;
    case AL_SAMPLE_OFFSET: out = float(PlayingPosition(source)); return true;
    case AL_BYTE_OFFSET: out = 0.0f; return true;
    case AL_DOPPLER_FACTOR: out = source->dopplerFactor; return true;
    default: return false;
  }
}

}  // namespace

void SetALError(int32_t error) { lastError.store(error, std::memory_order_relaxed); }

int32_t alGetError() { return lastError.exchange(AL_NO_ERROR, std::memory_order_relaxed); }

int32_t FormatBytesPerSample(int32_t format) {
  switch (format) {
    case AL_FORMAT_MONO8: case AL_FORMAT_STEREO8: case AL_FORMAT_QUAD8: case AL_FORMAT_51CHN8:
    case AL_FORMAT_61CHN8: case AL_FORMAT_71CHN8: case AL_FORMAT_QUAD8_LOKI:
      return 1;
    case AL_FORMAT_MONO16: case AL_FORMAT_STEREO16: case AL_FORMAT_QUAD16: case AL_FORMAT_51CHN16:
    case AL_FORMAT_61CHN16: case AL_FORMAT_71CHN16: case AL_FORMAT_QUAD16_LOKI:
      return 2;
    case AL_FORMAT_QUAD32: case AL_FORMAT_51CHN32: case AL_FORMAT_61CHN32: case AL_FORMAT_71CHN32:
    case AL_FORMAT_MONO_FLOAT32: case AL_FORMAT_STEREO_FLOAT32:
      return 4;
    case AL_FORMAT_MONO_DOUBLE_EXT: case AL_FORMAT_STEREO_DOUBLE_EXT:
      return 8;
    default:
      return 0;
  }
}

int32_t FormatChannelCount(int32_t format) {
  switch (format) {
    case AL_FORMAT_MONO8: case AL_FORMAT_MONO16: case AL_FORMAT_MONO_FLOAT32: case AL_FORMAT_MONO_DOUBLE_EXT:
      return 1;
    case AL_FORMAT_STEREO8: case AL_FORMAT_STEREO16: case AL_FORMAT_STEREO_FLOAT32:
    case AL_FORMAT_STEREO_DOUBLE_EXT:
      return 2;
    case AL_FORMAT_QUAD8: case AL_FORMAT_QUAD16: case AL_FORMAT_QUAD32: case AL_FORMAT_QUAD8_LOKI:
    case AL_FORMAT_QUAD16_LOKI:
      return 4;
    case AL_FORMAT_51CHN8: case AL_FORMAT_51CHN16: case AL_FORMAT_51CHN32:
      return 6;
    case AL_FORMAT_61CHN8: case AL_FORMAT_61CHN16: case AL_FORMAT_61CHN32:
      return 7;
    case AL_FORMAT_71CHN8: case AL_FORMAT_71CHN16: case AL_FORMAT_71CHN32:
      return 8;
    default:
      return 0;
  }
}

ALCcontext::~ALCcontext() {
  // Sources and buffers end with the context (the layer keeps them until
  // then; freeing them here keeps a shut-down from leaking).
  for (ALsource* source : sources) delete source;
  for (ALsource* source : freeSources) delete source;
  for (ALbuffer* buffer : buffers) FreeBuffer(buffer);
}

// ---------------------------------------------------------------------------
// Sources

void alGenSources(int32_t n, uint32_t* ids) {
  ContextLock lock;
  ALCcontext* context = lock.context;
  if (context == nullptr || ids == nullptr) return;
  for (int32_t i = 0; i < n; ++i) {
    ALsource* source;
    if (!context->freeSources.empty()) {
      // A reused record keeps its id and everything it had.
      source = context->freeSources.back();
      context->freeSources.pop_back();
    } else {
      source = new ALsource;
      source->id = context->nextSourceId++;
    }
    context->sources.push_back(source);
    ids[i] = source->id;
  }
}

void alDeleteSources(int32_t n, const uint32_t* ids) {
  ContextLock lock;
  ALCcontext* context = lock.context;
  if (context == nullptr || ids == nullptr) return;
  auto& active = context->sources;
  for (auto it = active.begin(); it != active.end();) {
    if (std::find(ids, ids + std::max(n, 0), (*it)->id) != ids + std::max(n, 0)) {
      context->freeSources.push_back(*it);
      it = active.erase(it);
    } else {
      ++it;
    }
  }
}

void alSourcePlay(uint32_t id) {
  ContextLock lock;
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return SetALError(AL_INVALID_NAME);
  if (source->state != AL_PAUSED) {
    source->samplePosition = 0;
    source->positionFraction = 0;
  }
  source->state = AL_PLAYING;
  source->mixMask = lock.context->playMask;
  source->playTimestamp = playTimestamp.load(std::memory_order_relaxed);
  source->firstMix = true;
  source->delayedStartFrames = 0;
}

void alSourcePause(uint32_t id) {
  ContextLock lock;
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return SetALError(AL_INVALID_NAME);
  source->state = AL_PAUSED;
}

void alSourceStop(uint32_t id) {
  ContextLock lock;
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return SetALError(AL_INVALID_NAME);
  source->state = AL_STOPPED;
  source->buffersProcessed = source->buffersQueued;
}

void alSourceQueueBuffers(uint32_t id, int32_t n, const uint32_t* buffers) {
  ContextLock lock;
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return SetALError(AL_INVALID_NAME);
  for (int32_t i = 0; i < n && buffers != nullptr; ++i) {
    ALbuffer* buffer = FindBuffer(lock.context, buffers[i]);
    if (buffer == nullptr) continue;
    buffer->queuePrevious = source->queueLast;
    buffer->queueNext = nullptr;
    if (source->queueLast != nullptr) source->queueLast->queueNext = buffer;
    else source->queueFirst = buffer;
    source->queueLast = buffer;
    ++source->buffersQueued;
  }
  if (source->currentBuffer == nullptr) source->currentBuffer = source->queueFirst;
}

void alSourceUnqueueBuffers(uint32_t id, int32_t n, uint32_t* buffers) {
  ContextLock lock;
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return SetALError(AL_INVALID_NAME);
  if (source->buffersProcessed < n || n < 0) return SetALError(AL_INVALID_VALUE);
  for (int32_t i = 0; i < n; ++i) {
    ALbuffer* buffer = source->queueFirst;
    if (buffer == nullptr) break;
    if (buffers != nullptr) buffers[i] = buffer->id;
    source->queueFirst = buffer->queueNext;
    if (source->queueFirst != nullptr) source->queueFirst->queuePrevious = nullptr;
    else source->queueLast = nullptr;
    buffer->queueNext = buffer->queuePrevious = nullptr;
    if (source->currentBuffer == buffer) source->currentBuffer = nullptr;
    --source->buffersQueued;
    --source->buffersProcessed;
  }
}

void alSourcef(uint32_t id, int32_t param, float value) {
  ContextLock lock;
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return;
  switch (param) {
    case AL_CONE_INNER_ANGLE: SetCheckedFloat(source->coneInnerAngle, value, InRange(value, 0, 360)); break;
    case AL_CONE_OUTER_ANGLE: SetCheckedFloat(source->coneOuterAngle, value, InRange(value, 0, 360)); break;
    case AL_PITCH:
      SetCheckedFloat(source->pitch, std::max(value, 0.001f), NotNegative(value));
      break;
    case AL_GAIN: SetCheckedFloat(source->gain, value, NotNegative(value)); break;
    case AL_MIN_GAIN: SetCheckedFloat(source->minGain, value, InRange(value, 0, 1)); break;
    case AL_MAX_GAIN: SetCheckedFloat(source->maxGain, value, InRange(value, 0, 1)); break;
    case AL_CONE_OUTER_GAIN: SetCheckedFloat(source->coneOuterGain, value, InRange(value, 0, 1)); break;
    case AL_REFERENCE_DISTANCE: SetCheckedFloat(source->referenceDistance, value, NotNegative(value)); break;
    case AL_ROLLOFF_FACTOR: SetCheckedFloat(source->rolloffFactor, value, NotNegative(value)); break;
    case AL_MAX_DISTANCE: SetCheckedFloat(source->maxDistance, value, NotNegative(value)); break;
    case AL_DOPPLER_FACTOR: SetCheckedFloat(source->dopplerFactor, value, InRange(value, 0, 1)); break;
    case AL_SEC_OFFSET:
      if (!NotNegative(value)) return SetALError(AL_INVALID_VALUE);
      // Without a buffer there is no rate to convert by: nothing moves.
      if (source->currentBuffer != nullptr) {
        source->samplePosition = uint32_t(double(source->currentBuffer->frequency) * value);
      }
      break;
    case AL_SAMPLE_OFFSET:
      if (!NotNegative(value)) return SetALError(AL_INVALID_VALUE);
      source->samplePosition = uint32_t(value);
      break;
    case AL_BYTE_OFFSET:
      if (!NotNegative(value)) SetALError(AL_INVALID_VALUE);
      break;
    default:
      SetALError(AL_INVALID_ENUM);
  }
}

void alSource3f(uint32_t id, int32_t param, float x, float y, float z) {
  ContextLock lock;
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return;
  float* vector = param == AL_POSITION    ? source->position
                  : param == AL_VELOCITY  ? source->velocity
                  : param == AL_DIRECTION ? source->direction
                                          : nullptr;
  if (vector == nullptr) return SetALError(AL_INVALID_ENUM);
  vector[0] = x;
  vector[1] = y;
  vector[2] = z;
}

void alSourcei(uint32_t id, int32_t param, int32_t value) {
  ContextLock lock;
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return;
  switch (param) {
    case AL_SOURCE_RELATIVE:
    case AL_LOOPING:
      if (value != 0 && value != 1) return SetALError(AL_INVALID_VALUE);
      (param == AL_LOOPING ? source->looping : source->relative) = value == 1;
      break;
    case AL_BUFFER:
      if (source->state != AL_INITIAL && source->state != AL_STOPPED) return SetALError(AL_INVALID_VALUE);
      source->currentBuffer = FindBuffer(lock.context, uint32_t(value));
      source->samplePosition = 0;
      if (source->currentBuffer == nullptr) source->buffersProcessed = 0;
      break;
    case AL_DISTANCE_MODEL:
      source->distanceModel = value;
      break;
    case AL_NO_PANNING:
      source->noPanning = value != 0;
      break;
    case AL_CONE_INNER_ANGLE: case AL_CONE_OUTER_ANGLE: case AL_REFERENCE_DISTANCE: case AL_ROLLOFF_FACTOR:
    case AL_MAX_DISTANCE: case AL_SEC_OFFSET: case AL_SAMPLE_OFFSET: case AL_BYTE_OFFSET: case AL_DOPPLER_FACTOR:
      alSourcef(id, param, float(value));
      break;
    default:
      SetALError(AL_INVALID_ENUM);
  }
}

void alGetSourcef(uint32_t id, int32_t param, float* value) {
  ContextLock lock;
  if (value == nullptr) return SetALError(AL_INVALID_VALUE);
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return SetALError(AL_INVALID_NAME);
  float result = 0.0f;
  switch (param) {
    case AL_PITCH: result = source->pitch; break;
    case AL_GAIN: result = source->appliedGain; break;
    case AL_MIN_GAIN: result = source->minGain; break;
    case AL_MAX_GAIN: result = source->maxGain; break;
    case AL_CONE_OUTER_GAIN: result = source->coneOuterGain; break;
    default:
      if (!ReadFloatParam(source, param, result)) return SetALError(AL_INVALID_ENUM);
  }
  *value = result;
}

void alGetSourcei(uint32_t id, int32_t param, int32_t* value) {
  ContextLock lock;
  if (value == nullptr) return SetALError(AL_INVALID_VALUE);
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return SetALError(AL_INVALID_NAME);
  switch (param) {
    case AL_SOURCE_RELATIVE: *value = source->relative ? 1 : 0; return;
    case AL_LOOPING: *value = source->looping ? 1 : 0; return;
    case AL_BUFFER: *value = source->currentBuffer != nullptr ? 1 : 0; return;
    case AL_SOURCE_STATE: *value = source->state; return;
    case AL_BUFFERS_QUEUED: *value = source->buffersQueued; return;
    case AL_BUFFERS_PROCESSED: *value = source->buffersProcessed; return;
    case AL_SOURCE_TYPE: *value = AL_UNDETERMINED; return;
    case AL_DISTANCE_MODEL: *value = source->distanceModel; return;
    case AL_SAMPLE_OFFSET: *value = int32_t(PlayingPosition(source)); return;
    default: break;
  }
  float result = 0.0f;
  if (!ReadFloatParam(source, param, result)) return SetALError(AL_INVALID_ENUM);
  *value = int32_t(result);
}

void alSourceSetMixMask(uint32_t id, uint32_t mask) {
  ContextLock lock;
  ALsource* source = FindSource(lock.context, id);
  if (source == nullptr) return SetALError(AL_INVALID_NAME);
  source->mixMask = mask;
}

// ---------------------------------------------------------------------------
// Buffers

void alGenBuffers(int32_t n, uint32_t* ids) {
  ContextLock lock;
  ALCcontext* context = lock.context;
  if (context == nullptr || ids == nullptr) return;
  for (int32_t i = 0; i < n; ++i) {
    auto* buffer = new ALbuffer;
    buffer->id = context->nextBufferId++;
    buffer->name = DuplicateString("test");
    context->buffers.push_back(buffer);
    ids[i] = buffer->id;
  }
}

void alDeleteBuffers(int32_t n, const uint32_t* ids) {
  ContextLock lock;
  ALCcontext* context = lock.context;
  if (context == nullptr || ids == nullptr) return;
  auto& list = context->buffers;
  for (auto it = list.begin(); it != list.end();) {
    if (std::find(ids, ids + std::max(n, 0), (*it)->id) != ids + std::max(n, 0)) {
      FreeBuffer(*it);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

void alBufferData(uint32_t id, int32_t format, const void* data, int32_t size, int32_t frequency) {
  ContextLock lock;
  ALbuffer* buffer = FindBuffer(lock.context, id);
  if (buffer == nullptr) return SetALError(AL_INVALID_NAME);
  if (size <= 0) return SetALError(AL_INVALID_VALUE);
  const bool known = (format >= AL_FORMAT_MONO8 && format <= AL_FORMAT_STEREO16) ||
                     (format >= AL_FORMAT_MONO_FLOAT32 && format <= AL_FORMAT_STEREO_DOUBLE_EXT);
  if (!known) return SetALError(AL_INVALID_ENUM);
  const int32_t frameSize = FormatBytesPerSample(format) * FormatChannelCount(format);
  if (size % frameSize != 0) return SetALError(AL_INVALID_VALUE);
  if ((buffer->flags & BUFFER_OWNS_DATA) != 0 && buffer->data != data) {
    // Data handed over earlier are replaced: they would otherwise leak.
    MEM_FREE(const_cast<uint8_t*>(buffer->data));
    buffer->flags &= ~BUFFER_OWNS_DATA;
  }
  buffer->data = static_cast<const uint8_t*>(data);
  buffer->size = size;
  buffer->format = format;
  buffer->frequency = frequency;
  buffer->frameCount = size / frameSize;
}

void alBufferOwnData(uint32_t id) {
  ContextLock lock;
  ALbuffer* buffer = FindBuffer(lock.context, id);
  if (buffer != nullptr) buffer->flags |= BUFFER_OWNS_DATA;
}

void alBufferSetName(uint32_t id, const char* name) {
  ContextLock lock;
  ALbuffer* buffer = FindBuffer(lock.context, id);
  if (buffer == nullptr) return;
  MEM_FREE(buffer->name);
  buffer->name = DuplicateString(name);
}

void alGetBufferi(uint32_t id, int32_t param, int32_t* value) {
  ContextLock lock;
  if (value == nullptr) return SetALError(AL_INVALID_VALUE);
  ALbuffer* buffer = FindBuffer(lock.context, id);
  if (buffer == nullptr) return SetALError(AL_INVALID_NAME);
  switch (param) {
    case AL_FREQUENCY: *value = buffer->frequency; break;
    case AL_BITS: *value = FormatBytesPerSample(buffer->format) * 8; break;
    case AL_CHANNELS: *value = FormatChannelCount(buffer->format); break;
    case AL_SIZE: *value = buffer->size; break;
    default: SetALError(AL_INVALID_ENUM);
  }
}

bool alIsBuffer(uint32_t id) {
  ContextLock lock;
  return FindBuffer(lock.context, id) != nullptr;
}

// ---------------------------------------------------------------------------
// Listener and context

void alListener3f(int32_t param, float x, float y, float z) {
  ContextLock lock;
  if (lock.context == nullptr) return;
  ALlistener& listener = lock.context->listener;
  float* vector = param == AL_POSITION ? listener.position : param == AL_VELOCITY ? listener.velocity : nullptr;
  if (vector == nullptr) return SetALError(AL_INVALID_ENUM);
  vector[0] = x;
  vector[1] = y;
  vector[2] = z;
}

void alListenerf(int32_t param, float value) {
  ContextLock lock;
  if (lock.context == nullptr) return;
  if (param != AL_GAIN) return SetALError(AL_INVALID_ENUM);
  if (!NotNegative(value)) return SetALError(AL_INVALID_VALUE);
  lock.context->listener.gain = value;
}

void alListenerfv(int32_t param, const float* values) {
  ContextLock lock;
  if (lock.context == nullptr || values == nullptr) return;
  switch (param) {
    case AL_POSITION:
    case AL_VELOCITY:
      return alListener3f(param, values[0], values[1], values[2]);
    case AL_GAIN:
      return alListenerf(param, values[0]);
    case AL_ORIENTATION:
      std::memcpy(lock.context->listener.at, values, 3 * sizeof(float));
      std::memcpy(lock.context->listener.up, values + 3, 3 * sizeof(float));
      return;
    default:
      SetALError(AL_INVALID_ENUM);
  }
}

void alDistanceModel(int32_t model) {
  ContextLock lock;
  if (lock.context == nullptr) return;
  if (model != AL_NONE && (model < AL_INVERSE_DISTANCE || model > AL_EXPONENT_DISTANCE_CLAMPED)) {
    return SetALError(AL_INVALID_VALUE);
  }
  lock.context->distanceModel = model;
}

void alSetPlayMask(uint32_t mask) {
  ContextLock lock;
  if (lock.context != nullptr) lock.context->playMask = mask;
}

void alUpdate() {}

void alSetPlayTimestamp(int64_t microseconds) { playTimestamp.store(microseconds, std::memory_order_relaxed); }

// ---------------------------------------------------------------------------
// WAVE images

namespace {

// A cursor that refuses every read past the end of the image.
class ByteCursor {
 public:
  ByteCursor(const uint8_t* data, int64_t size) : data_(data), left_(size > 0 ? size : 0) {}
  int64_t Left() const { return left_; }
  const uint8_t* Here() const { return data_; }
  bool Word32(uint32_t& value) { return Read(&value, 4); }
  bool Word16(uint16_t& value) { return Read(&value, 2); }
  bool Skip(int64_t count) {
    if (count < 0 || count > left_) return false;
    data_ += count;
    left_ -= count;
    return true;
  }

 private:
  bool Read(void* out, int64_t count) {
    if (count > left_) return false;
    std::memcpy(out, data_, size_t(count));
    return Skip(count);
  }
  const uint8_t* data_;
  int64_t left_;
};

constexpr uint32_t FourCC(const char (&text)[5]) {
  return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
         uint32_t(uint8_t(text[3])) << 24;
}

}  // namespace

uint32_t alCreateBufferFromWavImage(const uint8_t* data, int64_t size) {
  if (data == nullptr) return 0;
  ByteCursor cursor(data, size);
  uint32_t word = 0, length = 0;
  if (!cursor.Word32(word) || word != FourCC("RIFF") || !cursor.Word32(length)) return 0;
  if (!cursor.Word32(word) || word != FourCC("WAVE")) return 0;
  bool formatSeen = false;
  uint16_t tag = 0, channels = 0, bits = 0, alignment = 0;
  uint32_t rate = 0, byteRate = 0;
  while (cursor.Left() >= 4) {
    uint32_t id = 0;
    if (!cursor.Word32(id) || !cursor.Word32(length)) return 0;
    if (id == FourCC("fmt ")) {
      if (length < 16 || !cursor.Word16(tag) || tag != 1 || !cursor.Word16(channels) || !cursor.Word32(rate) ||
          !cursor.Word32(byteRate) || !cursor.Word16(alignment) || !cursor.Word16(bits) ||
          !cursor.Skip(int64_t(length) - 16)) {
        return 0;
      }
      formatSeen = true;
    } else if (id == FourCC("data")) {
      // The data length is bounded by the image: a length that claims more
      // bytes than the image holds is refused rather than read past.
      if (!formatSeen || int64_t(length) > cursor.Left() || length > uint32_t(INT32_MAX)) return 0;
      return alCreateBufferFromPcm(cursor.Here(), int32_t(length), channels, bits, rate);
    } else if (!cursor.Skip(length)) {
      return 0;
    }
    if ((length & 1) != 0 && !cursor.Skip(1)) return 0;
  }
  return 0;
}

uint32_t alCreateBufferFromPcm(const uint8_t* data, int32_t size, int32_t channels, int32_t bits,
                               double frequency) {
  int32_t format = 0;
  if (channels == 1 && bits == 8) format = AL_FORMAT_MONO8;
  else if (channels == 1 && bits == 16) format = AL_FORMAT_MONO16;
  else if (channels == 2 && bits == 8) format = AL_FORMAT_STEREO8;
  else if (channels == 2 && bits == 16) format = AL_FORMAT_STEREO16;
  else return 0;
  uint32_t buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR || buffer == 0) return 0;
  alBufferData(buffer, format, data, size, int32_t(frequency));
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}
