// The worker records of the Ogg player: stream threads and sync groups.
// Shared by the streaming and sync-group sources only.
#pragma once

#include <atomic>
#include <vector>

#include "runtime/Sound/Audio_Ogg.h"

struct StreamThread {
  ThreadMessages messages;
  Mutex lock{"OggMutex"};
  std::vector<SOggChannel> channels;
  int32_t index = 0;
  std::vector<uint8_t> snapshot;
  Thread thread;
  std::atomic<bool> alive{false};
};

struct SyncGroup {
  ThreadMessages messages;
  bool failed = false;  // under lock
  std::vector<SOggChannel> channels;
  int32_t soundsAdded = 0;
  int32_t index = 0;
  std::atomic<int64_t> basePosition{0};  // read by the main thread for the track position
  int64_t queuedTotal = 0;
  int32_t restarts = 0;
  std::vector<uint8_t> snapshot;
  Mutex lock{"OggMutex"};
  Thread thread;
  std::atomic<bool> alive{false};
  bool stopRequest = false, startRequest = false, pauseRequest = false, resumeRequest = false;  // under lock
  bool loop = false;
  std::atomic<bool> playing{false};
  std::vector<int16_t> mix[2];
  uint32_t groupBuffers[2] = {0, 0};
  uint32_t source = 0;
  int32_t mixIndex = 0;
  // Kept by the thread between turns.
  int32_t inUse = 0;
  int32_t format = 0;
  int32_t rate = 44100;
  int32_t outputChannels = 1;
};

// Channel commands as a thread takes them in one turn, under its lock.
void SnapshotCommands(std::vector<SOggChannel>& channels, std::vector<uint8_t>& snapshot);
// Stops an open channel's source, drops its queue and closes its decoder.
void CloseChannel(SOggChannel& channel);
// Posts a play command to a channel (caller holds the owner's lock).
void PostPlay(SOggChannel& channel, CAudioSound* sound, bool loop, float offset, uint32_t mask);
int SyncThreadLoop(Thread* thread);
