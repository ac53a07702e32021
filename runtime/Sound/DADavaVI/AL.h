// The AL interface of the runtime's own software mixer: one context with a
// listener, sources and buffers, reduced to the calls the audio engine, the
// older sound layer and the Ogg players make, plus a few parameters of its
// own (per-source distance model and Doppler factor, no-panning, play and
// mix masks). Every call serialises on the context's "ALC" lock; failures
// are reported only through alGetError.
#pragma once

#include <cstdint>

// Errors.
constexpr int32_t AL_NO_ERROR = 0;
constexpr int32_t AL_INVALID_NAME = 0xA001;
constexpr int32_t AL_INVALID_ENUM = 0xA002;
constexpr int32_t AL_INVALID_VALUE = 0xA003;

// Source states.
constexpr int32_t AL_INITIAL = 0x1011;
constexpr int32_t AL_PLAYING = 0x1012;
constexpr int32_t AL_PAUSED = 0x1013;
constexpr int32_t AL_STOPPED = 0x1014;

// Source and listener parameters.
constexpr int32_t AL_CONE_INNER_ANGLE = 0x1001;
constexpr int32_t AL_CONE_OUTER_ANGLE = 0x1002;
constexpr int32_t AL_PITCH = 0x1003;
constexpr int32_t AL_POSITION = 0x1004;
constexpr int32_t AL_DIRECTION = 0x1005;
constexpr int32_t AL_VELOCITY = 0x1006;
constexpr int32_t AL_LOOPING = 0x1007;
constexpr int32_t AL_BUFFER = 0x1009;
constexpr int32_t AL_GAIN = 0x100A;
constexpr int32_t AL_MIN_GAIN = 0x100D;
constexpr int32_t AL_MAX_GAIN = 0x100E;
constexpr int32_t AL_ORIENTATION = 0x100F;
constexpr int32_t AL_SOURCE_STATE = 0x1010;
constexpr int32_t AL_BUFFERS_QUEUED = 0x1015;
constexpr int32_t AL_BUFFERS_PROCESSED = 0x1016;
constexpr int32_t AL_REFERENCE_DISTANCE = 0x1020;
constexpr int32_t AL_ROLLOFF_FACTOR = 0x1021;
constexpr int32_t AL_CONE_OUTER_GAIN = 0x1022;
constexpr int32_t AL_MAX_DISTANCE = 0x1023;
constexpr int32_t AL_SEC_OFFSET = 0x1024;
constexpr int32_t AL_SAMPLE_OFFSET = 0x1025;
constexpr int32_t AL_BYTE_OFFSET = 0x1026;
constexpr int32_t AL_SOURCE_TYPE = 0x1027;
constexpr int32_t AL_SOURCE_RELATIVE = 0x202;
constexpr int32_t AL_UNDETERMINED = 0x1030;
constexpr int32_t AL_DOPPLER_FACTOR = 0xC000;  // per source here
constexpr int32_t AL_DISTANCE_MODEL = 0xD000;  // per source here
constexpr int32_t AL_NO_PANNING = 0xE000;      // the layer's own

// Distance models.
constexpr int32_t AL_NONE = 0;
constexpr int32_t AL_INVERSE_DISTANCE = 0xD001;
constexpr int32_t AL_INVERSE_DISTANCE_CLAMPED = 0xD002;
constexpr int32_t AL_LINEAR_DISTANCE = 0xD003;
constexpr int32_t AL_LINEAR_DISTANCE_CLAMPED = 0xD004;
constexpr int32_t AL_EXPONENT_DISTANCE = 0xD005;
constexpr int32_t AL_EXPONENT_DISTANCE_CLAMPED = 0xD006;

// Buffer queries.
constexpr int32_t AL_FREQUENCY = 0x2001;
constexpr int32_t AL_BITS = 0x2002;
constexpr int32_t AL_CHANNELS = 0x2003;
constexpr int32_t AL_SIZE = 0x2004;

// Sample formats. 8-bit samples are unsigned, 16-bit signed little-endian,
// 32-bit IEEE floats in -1..1.
constexpr int32_t AL_FORMAT_MONO8 = 0x1100;
constexpr int32_t AL_FORMAT_MONO16 = 0x1101;
constexpr int32_t AL_FORMAT_STEREO8 = 0x1102;
constexpr int32_t AL_FORMAT_STEREO16 = 0x1103;
constexpr int32_t AL_FORMAT_QUAD8 = 0x1204;
constexpr int32_t AL_FORMAT_QUAD16 = 0x1205;
constexpr int32_t AL_FORMAT_QUAD32 = 0x1206;
constexpr int32_t AL_FORMAT_51CHN8 = 0x120A;
constexpr int32_t AL_FORMAT_51CHN16 = 0x120B;
constexpr int32_t AL_FORMAT_51CHN32 = 0x120C;
constexpr int32_t AL_FORMAT_61CHN8 = 0x120D;
constexpr int32_t AL_FORMAT_61CHN16 = 0x120E;
constexpr int32_t AL_FORMAT_61CHN32 = 0x120F;
constexpr int32_t AL_FORMAT_71CHN8 = 0x1210;
constexpr int32_t AL_FORMAT_71CHN16 = 0x1211;
constexpr int32_t AL_FORMAT_71CHN32 = 0x1212;
constexpr int32_t AL_FORMAT_QUAD8_LOKI = 0x10004;
constexpr int32_t AL_FORMAT_QUAD16_LOKI = 0x10005;
constexpr int32_t AL_FORMAT_MONO_FLOAT32 = 0x10010;
constexpr int32_t AL_FORMAT_STEREO_FLOAT32 = 0x10011;
constexpr int32_t AL_FORMAT_MONO_DOUBLE_EXT = 0x10012;
constexpr int32_t AL_FORMAT_STEREO_DOUBLE_EXT = 0x10013;

// Bytes per sample and channels of a format; 0 for any other value.
int32_t FormatBytesPerSample(int32_t format);
int32_t FormatChannelCount(int32_t format);

// Errors: the last failing call's code, reset by reading it.
int32_t alGetError();

// Sources.
void alGenSources(int32_t n, uint32_t* ids);
void alDeleteSources(int32_t n, const uint32_t* ids);
void alSourcePlay(uint32_t id);
void alSourcePause(uint32_t id);
void alSourceStop(uint32_t id);
void alSourceQueueBuffers(uint32_t id, int32_t n, const uint32_t* buffers);
void alSourceUnqueueBuffers(uint32_t id, int32_t n, uint32_t* buffers);
void alSourcef(uint32_t id, int32_t param, float value);
void alSource3f(uint32_t id, int32_t param, float x, float y, float z);
void alSourcei(uint32_t id, int32_t param, int32_t value);
void alGetSourcef(uint32_t id, int32_t param, float* value);
void alGetSourcei(uint32_t id, int32_t param, int32_t* value);
void alSourceSetMixMask(uint32_t id, uint32_t mask);

// Buffers. Sample data are not copied: the caller keeps them alive or hands
// them over with alBufferOwnData (freed with the memory manager).
void alGenBuffers(int32_t n, uint32_t* ids);
void alDeleteBuffers(int32_t n, const uint32_t* ids);
void alBufferData(uint32_t id, int32_t format, const void* data, int32_t size, int32_t frequency);
void alBufferOwnData(uint32_t id);
void alBufferSetName(uint32_t id, const char* name);
void alGetBufferi(uint32_t id, int32_t param, int32_t* value);
bool alIsBuffer(uint32_t id);

// Listener and context.
void alListener3f(int32_t param, float x, float y, float z);
void alListenerf(int32_t param, float value);
void alListenerfv(int32_t param, const float* values);
void alDistanceModel(int32_t model);
void alSetPlayMask(uint32_t mask);
void alUpdate();

// The play timestamp (microseconds) that alSourcePlay copies into a source:
// the audio step sets it once per step so that sources started within one
// step begin at the same sample. The last mix time is the end of the last
// mixed block; the step sets it to now while it is still 0.
void alSetPlayTimestamp(int64_t microseconds);
int64_t alGetLastMixTime();
void alInitLastMixTime(int64_t microseconds);

// A buffer over the PCM samples of a RIFF WAVE image in memory (not
// copied), or 0 when the image is not 8- or 16-bit PCM in one or two
// channels or does not hold together.
uint32_t alCreateBufferFromWavImage(const uint8_t* data, int64_t size);
// A buffer over plain PCM; 0 for any other layout.
uint32_t alCreateBufferFromPcm(const uint8_t* data, int32_t size, int32_t channels, int32_t bits,
                               double frequency);
