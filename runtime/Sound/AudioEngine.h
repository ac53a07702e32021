// The audio engine behind the audio_* built-ins: the records of every sound
// (assets, buffer sounds, play queues, streams), the voices that play them
// on the mixer's sources, emitters and the listener, levels and fades, the
// per-step update, and loading from the game data file. It reaches the
// mixer only through AL calls. Main thread only, except where a function
// says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// --- Ids --------------------------------------------------------------------
constexpr int32_t kBufferSoundBase = 100000;
constexpr int32_t kPlayQueueBase = 200000;
constexpr int32_t kStreamBase = 300000;
constexpr int32_t kVoiceBase = 400000;

inline bool IsVoiceId(int32_t id) { return id >= kVoiceBase; }
inline bool IsPlayQueueId(int32_t id) { return id >= kPlayQueueBase && id < kStreamBase; }
inline bool IsStreamId(int32_t id) { return id >= kStreamBase && id < kVoiceBase; }

// --- Records ------------------------------------------------------------------

struct CAudioVoice;
class IBuffer;

struct CAudioSound {
  std::string fileName;
  float gain = 1.0f;
  float pitch = 1.0f;
  const uint8_t* audioData = nullptr;  // an audio entry: u32 byte count, then the bytes
  int32_t dataBuffer = -1;             // buffer sounds: the data buffer they read
  IBuffer* heldBuffer = nullptr;       // that buffer, held (its use count raised)
  int32_t audioEntry = 0;
  int32_t deviceBuffer = 0;  // AL buffer name; 0 or -1 none
  float fadeStartGain = 0.0f, fadeTargetGain = 0.0f;
  int64_t fadeStartTime = 0, fadeEndTime = 0;  // end 0: no fade
  bool streamed = false, compressed = false, decodedOnLoad = false, destroyed = false;
  const uint8_t* compressedData = nullptr;
  int32_t compressedSize = 0;
  std::string resolvedPath;  // streamed sounds, once found
  float length = 0.0f;       // -1: computed on first request
  int32_t sampleRate = 0;
  int32_t channels = 1;
  int64_t sampleCount = 0;
  float startOffset = 0.0f;
  int32_t group = 0;
  // Play queues.
  int32_t dataType = 0;
  int32_t channelLayout = 0;
  int32_t queueRate = 0;
  CAudioVoice* queueVoice = nullptr;
  bool isQueue = false;

  // Plays through the Ogg player (decoded while playing).
  bool PlaysThroughOgg() const { return streamed || compressed; }
};

class CAudioEmitter;

struct CAudioVoice {
  bool loop = false;
  bool active = false;
  int32_t stopCountdown = 0;
  bool streamed = false;
  bool stopRequested = false;
  int32_t sourceIndex = -1;
  int32_t voiceId = 0;
  int32_t soundId = -1;
  float priority = 1.0f;
  float pitch = 1.0f;
  float gain = 1.0f;
  uint32_t listenerMask = 1;
  float fadeStartGain = 0.0f, fadeTargetGain = 0.0f;
  int64_t fadeStartTime = 0, fadeEndTime = 0;
  CAudioEmitter* emitter = nullptr;
};

class CAudioEmitter {
 public:
  void Reset();
  void AddVoice(CAudioVoice* voice);
  void RemoveVoice(CAudioVoice* voice);

  float x = 0, y = 0, z = 0;
  float vx = 0, vy = 0, vz = 0;
  bool active = false;
  float falloffReference = 100.0f, falloffMaximum = 100000.0f, falloffFactor = 1.0f;
  float gain = 1.0f, pitch = 1.0f;
  uint32_t listenerMask = 1;
  std::vector<CAudioVoice*> voices;  // empty slots (null) are reused
};

class CAudioListener {
 public:
  void Apply();
  void SetGain(float gain);

  float position[3] = {};
  float velocity[3] = {};
  float lookAt[3] = {0.0f, 0.0f, 1.0f};
  float up[3] = {0.0f, 1.0f, 0.0f};
  float gain = 1.0f;
};

struct CAudioRecorder;
class DataView;

// Engine-wide state.
struct AudioEngineState {
  bool noAudio = false;   // "-noaudio"
  bool engineOn = false;  // the options select the audio engine
  std::vector<uint32_t> sources;
  int32_t channelCount = 0;
  int32_t voiceLimit = 128;
  uint32_t defaultListenerMask = 1;
  float defaultMaxDistance = 100000.0f;
  int32_t falloffModel = 0;
  int32_t nextVoiceId = kVoiceBase + 1;
  std::vector<CAudioSound*> assets;
  std::vector<std::string> assetNames;
  std::vector<CAudioSound*> bufferSounds, playQueues, streams;
  std::vector<CAudioVoice*> voices;
  std::vector<CAudioEmitter*> emitters;
  CAudioListener* listener = nullptr;
  std::vector<CAudioRecorder*> recorders;
  std::vector<std::string> captureDevices;
  int64_t stepClock = 0;       // audio clock of the current step
  int64_t firstStepTime = 0;
  bool hadGroups = false;      // the AGRP chunk named groups
};
extern AudioEngineState Audio;

// True when the engine plays (engine on and not "-noaudio").
inline bool AudioActive() { return !Audio.noAudio && Audio.engineOn; }

// --- Sounds, voices and playback -------------------------------------------------
CAudioSound* Audio_GetSound(int32_t id);
CAudioVoice* Audio_FindVoice(int32_t voiceId);
CAudioVoice* Audio_FindVoiceBySound(int32_t soundId);
CAudioVoice* Audio_AllocVoice(int32_t soundId, float priority);
bool Audio_StartVoice(CAudioSound* sound, CAudioVoice* voice);
int32_t Audio_PlaySound(int32_t soundId, float priority, int32_t loop);
void Audio_StopVoice(CAudioVoice* voice, bool immediate);
void Audio_ResetVoice(CAudioVoice* voice);
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool immediate);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();
void Audio_PauseVoice(CAudioVoice* voice);
void Audio_ResumeVoice(CAudioVoice* voice);
bool Audio_IsVoicePlaying(const CAudioVoice* voice);
bool Audio_IsVoicePaused(const CAudioVoice* voice);
bool Audio_IsPlaying(int32_t id);
bool Audio_IsPaused(int32_t id);
bool Audio_Exists(int32_t id);
int32_t Audio_GetType(int32_t id);
const char* Audio_GetName(int32_t id);
int Audio_FindByName(const char* name);
void Audio_StopGroup(int32_t group);
bool Audio_GroupIdle(int32_t group);
int32_t Audio_CheckALError(const char* label);
// The source name of a voice (0 when it has none).
uint32_t VoiceSource(const CAudioVoice* voice);
// Sets the voice up for a new play: the next voice id and the fields every
// play resets.
void Audio_BeginVoice(CAudioVoice* voice, int32_t soundId, float priority, bool loop);

// --- Emitters, listener, falloff ----------------------------------------------------
int32_t Audio_CreateEmitter();
void Audio_FreeEmitter(int32_t index);
CAudioEmitter* Audio_GetEmitter(int32_t index);  // active or not; null when none
bool Audio_EmitterExists(int32_t index);
void Audio_EmitterFalloff(int32_t index, float reference, float maximum, float factor);
void Audio_EmitterGain(int32_t index, float gain);
void Audio_EmitterPitch(int32_t index, float pitch);
void Audio_EmitterPosition(int32_t index, float x, float y, float z);
void Audio_EmitterVelocity(int32_t index, float x, float y, float z);
void Audio_EmitterListenerMask(int32_t index, uint32_t mask);
int32_t Audio_EmitterCount();
// The emitter records, active or not ("Audio Emitters: %d").
int32_t CountAudioEmitters();
void Audio_EmitterPass();
void Audio_SetFalloffModel(int32_t model);
int32_t Audio_GetFalloffModel();
int32_t Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float reference, float maximum,
                          float factor, int32_t loop, float priority);
int32_t Audio_PlaySoundOn(int32_t emitter, int32_t soundId, int32_t loop, float priority);
int32_t Audio_ListenerData(int32_t index);
int32_t Audio_ListenerInfo(int32_t index);
void Audio_SetVoiceListenerMask(int32_t voiceId, uint32_t mask);
uint32_t Audio_GetVoiceListenerMask(int32_t id);

// --- Levels ---------------------------------------------------------------------------
void Audio_SoundGain(int32_t id, float gain, int32_t milliseconds);
void Audio_VoiceGain(CAudioVoice* voice, float gain, int32_t milliseconds);
void Audio_GroupGain(int32_t group, float gain, int32_t milliseconds);
void Audio_ApplyVoiceGain(CAudioVoice* voice);
void Audio_ApplySoundGain(int32_t soundId);
float Audio_EffectiveGain(const CAudioVoice* voice);
float Audio_GetSoundGain(int32_t id);
float Audio_GetSoundPitch(int32_t id);
void Audio_SoundPitch(int32_t id, float pitch);
float Audio_GetTrackPos(int32_t id);
void Audio_SetTrackPos(int32_t id, float seconds);
float Audio_SoundLength(int32_t id);
// One fade step at `now` on a gain and its fade fields.
void Audio_FadeStep(float& gain, float startGain, float targetGain, int64_t startTime, int64_t& endTime,
                    int64_t now);

// --- Step, start-up, loading -------------------------------------------------------------
void Audio_Init();
void Audio_CreateSources(int32_t count);
void Audio_SetChannelCount(int32_t count);
// Chunk readers over the loaded image (payload: the chunk's body from its
// count word). False only for a chunk that does not hold together: a count,
// offset or entry length that leaves the image.
bool Audio_Load(const DataView& payload, const DataView& image);
bool Audio_WAVs(const DataView& payload, const DataView& image, int32_t group);
bool AudioGroup_Load(const DataView& payload, const DataView& image);
void Audio_PrepareSounds();
void Audio_PrepareGroup(int32_t group);
void AudioSound_Prepare(CAudioSound* sound, int32_t group);
void AudioSound_ReleaseBuffer(CAudioSound* sound);
void AudioSound_Free(CAudioSound* sound);
void Audio_Tick();
void Audio_Shutdown();
void Audio_PostSystemStatus();
// Puts the engine back to its start-up state (tests, relaunch).
void Audio_ResetEngine();
// Test hook: the asset name list alone (lookups by name).
void Audio_SetNamesForTesting(const std::vector<std::string>& names);
// The loader's readers of SOND, AUDO and AGRP: the engine reads them when
// the options select it, the older sound table otherwise (AGRP skipped).
struct Chunk;
bool Sound_LoadChunk(const Chunk& chunk, const DataView& image);
bool Audio_LoadChunk(const Chunk& chunk, const DataView& image);
bool AudioGroup_LoadChunk(const Chunk& chunk, const DataView& image);

// --- Buffer sounds, queues, streams, recording ------------------------------------------------
int32_t Audio_CreateBufferSound(int32_t buffer, int32_t dataType, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels);
int32_t Audio_FreeBufferSound(int32_t id);
// Frees every buffer sound, letting go of their data buffers (shut-down).
void Audio_FreeAllBufferSounds();
int32_t Audio_CreatePlayQueue(int32_t dataType, int32_t rate, int32_t channels);
int32_t Audio_QueueBufferSound(int32_t queue, int32_t buffer, int32_t offset, int32_t length);
int32_t Audio_FreePlayQueue(int32_t queue);
void Audio_PostQueueEvents(CAudioVoice* voice, int32_t queueId, bool shutdown);
void Audio_QueuePass();
int32_t Audio_CreateStream(const char* fileName);
int32_t Audio_DestroyStream(int32_t id);
int32_t Audio_EnumRecorders();
int32_t Audio_GetRecorderInfo(int32_t index);
int32_t Audio_StartRecording(int32_t index);
int32_t Audio_StopRecording(int32_t channel);
void Audio_RecordingPass();
// The capture device of a recorder slot (null when none).
class ALCdevice_struct;
ALCdevice_struct* Audio_RecorderDevice(int32_t channel);
void Audio_FreeAllRecorders();

// Sync groups: the engine's front end (the Ogg player runs them).
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId);

// Asynchronous events of the engine (subtype and a map of pairs).
constexpr int32_t kEventSaveLoad = 72;
constexpr int32_t kEventAudioRecording = 73;
constexpr int32_t kEventAudioPlayback = 74;
constexpr int32_t kEventSystem = 75;
