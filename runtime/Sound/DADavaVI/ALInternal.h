// The records behind the AL interface: sources, buffers, the listener, the
// one context and the device base class. Shared by the AL calls, the device
// classes and the mixer; nothing outside the mixer's folder includes it
// except tests and the audio debug view.
#pragma once

#include <cfloat>
#include <cstdint>
#include <vector>

#include "runtime/Platform/Mutex.h"
#include "runtime/Platform/Thread.h"

constexpr int kMaxOutputSlots = 9;
constexpr int kPanPositions = 512;

// Channel numbers of the output slots.
enum SpeakerChannel : int32_t {
  FRONT_LEFT = 0,
  FRONT_RIGHT = 1,
  FRONT_CENTER = 2,
  LFE = 3,
  BACK_LEFT = 4,
  BACK_RIGHT = 5,
  BACK_CENTER = 6,
  SIDE_LEFT = 7,
  SIDE_RIGHT = 8,
};

struct ALbuffer {
  const uint8_t* data = nullptr;
  int32_t size = 0;
  int32_t format = 0;
  int32_t frequency = 0;
  int32_t frameCount = 0;
  uint32_t flags = 0;  // bit 0: owns its data
  uint32_t id = 0;
  char* name = nullptr;
  // A buffer sits in at most one source queue at a time.
  ALbuffer* queueNext = nullptr;
  ALbuffer* queuePrevious = nullptr;
};
constexpr uint32_t BUFFER_OWNS_DATA = 1;

struct ALsource {
  ALbuffer* queueFirst = nullptr;
  ALbuffer* queueLast = nullptr;
  int32_t buffersQueued = 0;
  int32_t buffersProcessed = 0;
  uint32_t mixMask = 1;
  uint32_t id = 0;
  int32_t state = 0x1011;  // AL_INITIAL
  bool firstMix = false;
  bool noPanning = false;
  float currentGains[kMaxOutputSlots] = {};
  float currentDoppler = 1.0f;
  int64_t playTimestamp = 0;
  int32_t delayedStartFrames = 0;
  float pitch = 1.0f;
  float appliedGain = 1.0f;
  float gain = 1.0f;
  float coneOuterGain = 0.0f, minGain = 0.0f, maxGain = 1.0f;
  float coneInnerAngle = 360.0f, coneOuterAngle = 360.0f;
  float referenceDistance = 1.0f, maxDistance = FLT_MAX, rolloffFactor = 1.0f;
  float position[3] = {}, velocity[3] = {}, direction[3] = {};
  bool relative = false, looping = false;
  int32_t distanceModel = 0xD002;  // AL_INVERSE_DISTANCE_CLAMPED
  uint32_t samplePosition = 0;     // frames into the current buffer
  uint32_t positionFraction = 0;   // 14-bit fixed point
  float dopplerFactor = 1.0f;
  ALbuffer* currentBuffer = nullptr;
  float blockDoppler = 1.0f;  // Doppler ratio of the block being mixed
};

struct ALlistener {
  float position[3] = {};
  float velocity[3] = {};
  float up[3] = {0.0f, 1.0f, 0.0f};
  float at[3] = {0.0f, 0.0f, -1.0f};
  float gain = 1.0f;
};

class ALCdevice_struct;

struct ALCcontext {
  int32_t distanceModel = 0xD001;
  ALlistener listener;
  float dopplerFactor = 1.0f, dopplerVelocity = 1.0f, speedOfSound = 343.3f;
  uint32_t playMask = 1;
  Mutex lock{"ALC"};
  std::vector<ALsource*> sources;      // active list, in creation order
  std::vector<ALsource*> freeSources;  // deleted records, reused last-in first-out
  uint32_t nextSourceId = 1;
  std::vector<ALbuffer*> buffers;
  uint32_t nextBufferId = 1;
  ALCdevice_struct* device = nullptr;

  ~ALCcontext();
};

// The output and capture devices all derive from this; the base does
// nothing (AvailableSamples 0).
class ALCdevice_struct {
 public:
  ALCdevice_struct();
  virtual ~ALCdevice_struct();
  ALCdevice_struct(const ALCdevice_struct&) = delete;
  ALCdevice_struct& operator=(const ALCdevice_struct&) = delete;

  virtual void OpenPlayback(const char*) {}
  virtual void ClosePlayback() {}
  virtual void ResetPlayback() {}
  virtual void StartPlayback() {}
  virtual void StopPlayback() {}
  virtual void OpenCapture(int32_t, int32_t) {}
  virtual void CloseCapture() {}
  virtual void StartCapture() {}
  virtual void StopCapture() {}
  virtual void CaptureSamples(void*, int32_t) {}
  virtual int32_t AvailableSamples() { return 0; }

  int32_t format = 0x1103;  // AL_FORMAT_STEREO16
  int32_t frequency = 48000;
  int32_t updateSize = 1600;
  uint32_t mixMask = 1;
  int32_t speakerCount = 2;
  int32_t slotChannels[kMaxOutputSlots] = {};
  float panningTable[kPanPositions][kMaxOutputSlots] = {};
  Thread* thread = nullptr;
  uint8_t* mixBuffer = nullptr;
};

// The current context (null outside alInit .. alShutdown) and the layer's
// last error.
ALCcontext* CurrentALContext();
void SetALError(int32_t error);

// Speaker order, angles and panning table for the device's format.
void SetSpeakerArrangement(ALCdevice_struct* device);
// Panning position (0..511) as an angle in radians: 0 ahead, 128 right,
// 256 behind, 384 left.
float PanPositionToAngle(int32_t position);

// The mixer (ALu.cpp). MixBlock renders `frames` frames of the playing
// sources into `output` in the device's format without moving a source;
// UpdateSourcePositions then advances every playing source by the same
// frames. Each takes the context lock.
void MixBlock(ALCdevice_struct* device, void* output, int32_t frames);
void UpdateSourcePositions(ALCdevice_struct* device, int32_t frames);
// Gains of the output slots in out[0..8] and the Doppler ratio in out[9].
void CalcSourceParams(const ALsource* source, const ALCcontext* context, const ALCdevice_struct* device,
                      float gain, float out[10]);
// Forgets the time of the last mixed block (a new device starts afresh).
void alResetMixClock();
float StereoWeight(int32_t deviceChannels, int32_t sourceChannel, int32_t slot);
// The fixed-point step per output frame (16384 = one source frame).
uint32_t ResampleStep(float doppler, float pitch, int32_t bufferFrequency, int32_t deviceFrequency);
