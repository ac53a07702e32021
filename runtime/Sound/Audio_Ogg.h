// Ogg Vorbis sounds: decoder slots over in-memory data or files, probing a
// sound's length and rate, decoding a whole sound into one AL buffer, and
// COggAudio, which streams compressed sounds onto voices from four decoding
// threads and runs the sync groups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "runtime/Platform/Mutex.h"
#include "runtime/Platform/Thread.h"

struct CAudioSound;
struct CAudioVoice;

// Bytes of one streamed piece (16-bit samples): two halves of the decode
// buffer, one per AL buffer.
constexpr int32_t kOggPieceBytes = 16384;

// Collects a worker thread's messages for the main thread to print (2048
// characters at most; later text is cut off).
struct ThreadMessages {
  void Add(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Prints "(%d): " and the text on the debug console, then clears it.
  void Flush(int32_t index);
  Mutex lock{"OggMutex"};
  std::string text;
};

enum OggCommand : uint8_t { OGG_PLAY = 1, OGG_LOOP = 2, OGG_STOP = 8, OGG_SEEK = 0x10 };
enum OggStreamState : int32_t { OGG_CLOSED = 0, OGG_ONCE = 1, OGG_LOOPED = 2, OGG_ENDED = 3 };

struct SOggChannel {
  OggVorbis_File decoder{};
  bool decoderOpen = false;
  int32_t streamChannels = 1;
  int32_t streamRate = 0;
  uint8_t* decodeBuffer = nullptr;  // two halves of kOggPieceBytes
  int32_t half = 0;
  uint32_t alBuffers[2] = {0, 0};
  bool buffersMade = false;
  uint32_t source = 0;  // 0 in a sync group
  int32_t voiceIndex = -1;
  CAudioSound* sound = nullptr;  // the sound being decoded
  int64_t readPosition = 0;
  int32_t state = OGG_CLOSED;
  bool busy = false;  // under the owner's lock
  uint8_t command = 0;
  CAudioSound* pendingSound = nullptr;
  uint32_t pendingMask = 1;
  int32_t buffersPlayed = 0;
  int32_t seekMilliseconds = 0;
  float seekRequest = 0.0f;
  float startTimeOffset = 0.0f;  // seconds the stream started or last sought at
  // The owner's lock (a stream thread's or a sync group's): the progress
  // fields above are written under it, as the main thread reads them.
  Mutex* ownerLock = nullptr;
  float previousGain = 1.0f;
  int64_t length = INT64_MAX;
};

void InitChannel(SOggChannel& channel);
void SetupChannel(SOggChannel& channel, uint32_t source);
void FreeChannel(SOggChannel& channel);
void CloseDecoder(SOggChannel& channel);
// Sets the played-buffer count (and, when given, the start time) under the
// owner's lock.
void SetStreamProgress(SOggChannel& channel, int32_t buffersPlayed, const float* startTimeOffset = nullptr);
bool OpenFromFile(const char* path, SOggChannel& channel, ThreadMessages* messages);
int OpenFromMemory(SOggChannel& channel);
// Opens the decoder on channel.sound from its file or its memory.
bool OpenChannelSound(SOggChannel& channel, ThreadMessages* messages);
void ProbeSound(CAudioSound* sound);
// Resolves a file-streamed sound's path in the bundle (false when missing).
bool ResolveSoundPath(CAudioSound* sound);
// A whole in-memory sound decoded into a new AL buffer (its samples not
// owned by the buffer); 0 on failure.
uint32_t DecompressOgg(CAudioSound* sound);
// Reads up to `bytes` bytes of 16-bit samples; at the end of a looping
// stream the decoder rewinds. Negative on a decoder error.
int32_t DecodePiece(SOggChannel& channel, uint8_t* out, int32_t bytes, bool loop, ThreadMessages& messages);

struct StreamThread;
struct SyncGroup;

class COggAudio {
 public:
  COggAudio();
  ~COggAudio();

  void Init(int32_t threads, int32_t voices);
  int32_t PlaySound(int32_t voice, CAudioSound* sound, bool loop, float offset, uint32_t mask, int32_t syncGroup);
  void StopChannel(int32_t voice);
  void PauseChannel(int32_t voice);
  void ResumeChannel(int32_t voice);
  void SetChannelPosition(int32_t voice, float seconds);
  // The channel of voice v (group -1) or of group g with that voice index.
  SOggChannel* FindChannel(int32_t voice, int32_t syncGroup = -1);
  void PrepareSoundInfo(CAudioSound* sound);
  void Tick(std::vector<CAudioVoice*>& voices);
  void StopAll();
  // True while the channel of voice v holds a stream that has not finished.
  bool ChannelBusy(int32_t voice);
  // The pieces the voice's stream has played and the time it started at;
  // false when the voice has no channel.
  bool ChannelProgress(int32_t voice, int32_t* buffersPlayed, float* startTimeOffset);

  int32_t CreateSyncGroup(bool loop);
  void DestroySyncGroup(int32_t group);
  void StartSyncGroup(int32_t group);
  void StopSyncGroup(int32_t group);
  void PauseSyncGroup(int32_t group);
  void ResumeSyncGroup(int32_t group);
  bool SyncGroupIsPlaying(int32_t group);
  float SyncGroupTrackPos(int32_t group);
  void SetDebugSyncGroup(int32_t group) { debugSyncGroup_ = group; }
  int32_t DebugSyncGroup() const { return debugSyncGroup_; }
  int32_t SyncGroupCapacity() const { return threadCount_ > 0 ? channelTotal_ / threadCount_ : 0; }
  // The group's source (0 without a group); tests read its queue.
  uint32_t SyncGroupSource(int32_t group);

 private:
  StreamThread* ThreadOf(int32_t voice, bool start);
  bool StartThread(int32_t index);
  SyncGroup* Group(int32_t group);

  std::vector<StreamThread*> threads_;
  std::vector<SyncGroup*> syncGroups_;
  int32_t syncCount_ = 0;
  int32_t threadCount_ = 4;
  int32_t channelTotal_ = 0;
  int32_t debugSyncGroup_ = -1;
};

extern COggAudio OggAudio;
