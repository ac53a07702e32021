// Sync groups: several compressed sounds decoded by one thread, mixed
// sample by sample into one 16-bit stream with per-sound gain ramps, and
// played on one source so that layered stems stay aligned.
#include <algorithm>
#include <cstring>

#include "runtime/Platform/Timing.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Audio_OggInternal.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Support/Console.h"

namespace {

constexpr int32_t kMixSamples = kOggPieceBytes / 2;
constexpr float kSilentGain = 0.01f;
constexpr int64_t kTurnMicroseconds = 16000;

int32_t SamplesPerBuffer(const SyncGroup& group) { return kOggPieceBytes / (2 * group.outputChannels); }

void MixIntoGroup(int16_t* mix, const int16_t* samples, int32_t bytes, float g0, float g1) {
  const int32_t n = bytes / 2;
  for (int32_t i = 0; i < n; ++i) {
    const float gain = float(i) / float(n) * (g1 - g0) + g0;
    const int32_t v = int32_t(gain * float(samples[i]) + float(mix[i]));
    mix[i] = int16_t(std::clamp(v, -32767, 32767));
  }
}

void MarkNotBusy(SyncGroup& group, SOggChannel& channel) {
  MutexLock lock(group.lock);
  channel.busy = false;
}

void CloseGroupChannel(SyncGroup& group, SOggChannel& channel) {
  CloseDecoder(channel);
  channel.state = OGG_CLOSED;
  SetStreamProgress(channel, 0);
  MarkNotBusy(group, channel);
}

// Decodes one piece of the channel and mixes it into the mix buffer being
// filled; answers the bytes decoded.
int32_t DecodeAndMix(SyncGroup& group, SOggChannel& channel, bool loop) {
  auto* half = channel.decodeBuffer + size_t(channel.half) * kOggPieceBytes;
  const int32_t got = DecodePiece(channel, half, kOggPieceBytes, loop, group.messages);
  if (got > 0) {
    const float gain = channel.sound != nullptr ? channel.sound->gain : 0.0f;
    MixIntoGroup(group.mix[group.mixIndex].data(), reinterpret_cast<const int16_t*>(half), got,
                 channel.previousGain, gain);
    channel.previousGain = gain;
  }
  channel.half ^= 1;
  return std::max(got, 0);
}

bool OpenGroupChannels(SyncGroup& group, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    SOggChannel& channel = group.channels[size_t(i)];
    if (channel.sound == nullptr) continue;
    if (!OpenChannelSound(channel, &group.messages)) {
      group.messages.Add("failed to open stream file!");
      MutexLock lock(group.lock);
      group.failed = true;
      return false;
    }
    channel.state = OGG_LOOPED;
    SetStreamProgress(channel, 0);
    channel.length = ov_pcm_total(&channel.decoder, -1);
    if (channel.length <= 0) channel.length = INT64_MAX;
    if (channel.sound->gain < kSilentGain) continue;
    if (DecodeAndMix(group, channel, group.loop) == 0) CloseGroupChannel(group, channel);
  }
  return true;
}

void DecodeGroup(SyncGroup& group, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    SOggChannel& channel = group.channels[size_t(i)];
    if (channel.state == OGG_CLOSED || channel.sound == nullptr) continue;
    bool busy;
    {
      MutexLock lock(group.lock);
      busy = channel.busy;
    }
    const int64_t expected = group.queuedTotal % channel.length;
    if ((channel.previousGain >= kSilentGain || channel.sound->gain >= kSilentGain) && busy) {
      SetStreamProgress(channel, channel.buffersPlayed + 1);
      if (ov_pcm_tell(&channel.decoder) != expected) ov_pcm_seek(&channel.decoder, expected);
      if (DecodeAndMix(group, channel, group.loop) <= 0) channel.state = OGG_ENDED;
    }
    if (channel.state == OGG_ENDED) CloseGroupChannel(group, channel);
  }
}

void BufferMix(SyncGroup& group, uint32_t buffer) {
  alBufferData(buffer, group.format, group.mix[group.mixIndex].data(), kOggPieceBytes, group.rate);
}

void StartGroup(SyncGroup& group) {
  for (auto& mix : group.mix) std::fill(mix.begin(), mix.end(), 0);
  group.queuedTotal = 0;
  group.inUse = 0;
  for (size_t i = 0; i < group.channels.size(); ++i) {
    if (group.channels[i].sound != nullptr) group.inUse = int32_t(i) + 1;
  }
  group.mixIndex = 0;
  if (!OpenGroupChannels(group, group.inUse)) return;
  const SOggChannel& first = group.channels[0];
  group.outputChannels = first.streamChannels;
  group.format = first.streamChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  group.rate = first.streamRate > 0 ? first.streamRate : 44100;
  BufferMix(group, group.groupBuffers[0]);
  group.mixIndex = 1;
  group.queuedTotal += SamplesPerBuffer(group);
  group.basePosition = group.queuedTotal;
  DecodeGroup(group, group.inUse);
  BufferMix(group, group.groupBuffers[1]);
  group.queuedTotal += SamplesPerBuffer(group);
  alSourceQueueBuffers(group.source, 2, group.groupBuffers);
  group.basePosition = group.queuedTotal;
  alSourcePlay(group.source);
  alSourcef(group.source, AL_GAIN, 1.0f);
  group.mixIndex = 0;
}

void RefillGroup(SyncGroup& group, bool restart) {
  int32_t processed = 0;
  alGetSourcei(group.source, AL_BUFFERS_PROCESSED, &processed);
  for (int32_t i = 0; i < processed; ++i) {
    uint32_t buffer = 0;
    alSourceUnqueueBuffers(group.source, 1, &buffer);
    group.basePosition = group.queuedTotal + SamplesPerBuffer(group);
    auto& mix = group.mix[group.mixIndex];
    std::fill(mix.begin(), mix.end(), 0);
    DecodeGroup(group, group.inUse);
    BufferMix(group, buffer);
    group.mixIndex ^= 1;
    group.queuedTotal = group.basePosition;
    alSourceQueueBuffers(group.source, 1, &buffer);
  }
  if (restart) {
    alSourcePlay(group.source);
    ++group.restarts;
  }
}

void DropQueue(SyncGroup& group) {
  alSourceStop(group.source);
  int32_t queued = 0;
  alGetSourcei(group.source, AL_BUFFERS_QUEUED, &queued);
  for (int32_t i = 0; i < queued; ++i) alSourceUnqueueBuffers(group.source, 1, nullptr);
}

}  // namespace

int SyncThreadLoop(Thread* self) {
  auto* group = static_cast<SyncGroup*>(self->userData);
  for (;;) {
    const int64_t begin = GetTimeMicroseconds();
    bool failed, stop, start, pause, resume;
    {
      MutexLock lock(group->lock);
      failed = group->failed;
      stop = group->stopRequest, start = group->startRequest;
      pause = group->pauseRequest, resume = group->resumeRequest;
      group->stopRequest = group->startRequest = group->pauseRequest = group->resumeRequest = false;
      SnapshotCommands(group->channels, group->snapshot);
    }
    if (failed || self->stopRequested.load(std::memory_order_relaxed)) {
      DropQueue(*group);
      for (SOggChannel& channel : group->channels) CloseGroupChannel(*group, channel);
      group->alive.store(false);
      return 0;
    }
    int32_t state = 0;
    alGetSourcei(group->source, AL_SOURCE_STATE, &state);
    bool again = false;
    if (start) {
      if (state == AL_PLAYING) {
        group->messages.Add("OggSyncThread already playing, ignoring new play request\n");
        again = true;
      } else {
        StartGroup(*group);
      }
    }
    if (stop) {
      DropQueue(*group);
      group->inUse = 0;
      if (state == AL_PLAYING) RefillGroup(*group, false);
    } else if (group->inUse >= 1 && state == AL_STOPPED) {
      RefillGroup(*group, true);
    } else if (state == AL_PLAYING) {
      RefillGroup(*group, false);
    }
    if (pause && state == AL_PLAYING) alSourcePause(group->source);
    if (resume && state == AL_PAUSED) alSourcePlay(group->source);
    if (again) continue;
    const int64_t spent = GetTimeMicroseconds() - begin;
    if (spent < kTurnMicroseconds) SleepMs(int((kTurnMicroseconds - spent) / 1000));
  }
}

// ---------------------------------------------------------------------------
// COggAudio: the sync group operations

SyncGroup* COggAudio::Group(int32_t group) {
  return group >= 0 && size_t(group) < syncGroups_.size() ? syncGroups_[size_t(group)] : nullptr;
}

int32_t COggAudio::CreateSyncGroup(bool loop) {
  auto* group = new SyncGroup;
  group->loop = loop;
  auto free = std::find(syncGroups_.begin(), syncGroups_.end(), nullptr);
  if (free == syncGroups_.end()) free = syncGroups_.insert(syncGroups_.end(), nullptr);
  group->index = int32_t(free - syncGroups_.begin());
  group->channels.resize(size_t(SyncGroupCapacity()));
  for (SOggChannel& channel : group->channels) {
    channel.ownerLock = &group->lock;
    SetupChannel(channel, 0);
  }
  group->snapshot.assign(group->channels.size(), 0);
  for (auto& mix : group->mix) mix.assign(kMixSamples, 0);
  alGenSources(1, &group->source);
  alSourcef(group->source, AL_GAIN, 0.0f);
  alSourcei(group->source, AL_DISTANCE_MODEL, 0);
  alSourcei(group->source, AL_NO_PANNING, 1);
  alGenBuffers(2, group->groupBuffers);
  group->alive.store(true);
  if (!group->thread.Start(SyncThreadLoop, group, "Ogg Sync Thread", THREAD_BELOW_NORMAL)) {
    DebugConsole->Output("Error %d creating ogg thread\n", int(group->thread.lastError));
    for (SOggChannel& channel : group->channels) FreeChannel(channel);
    alDeleteSources(1, &group->source);
    alDeleteBuffers(2, group->groupBuffers);
    delete group;
    return -1;
  }
  *free = group;
  return group->index;
}

void COggAudio::DestroySyncGroup(int32_t index) {
  SyncGroup* group = Group(index);
  if (group == nullptr) return;
  group->thread.RequestStop();
  group->thread.Join();
  group->messages.Flush(index);
  for (SOggChannel& channel : group->channels) FreeChannel(channel);
  alSourceStop(group->source);
  alSourcei(group->source, AL_BUFFER, 0);
  alDeleteSources(1, &group->source);
  alDeleteBuffers(2, group->groupBuffers);
  delete group;
  syncGroups_[size_t(index)] = nullptr;
  syncCount_ = std::max(syncCount_, index + 1);
}

void COggAudio::StartSyncGroup(int32_t index) {
  SyncGroup* group = Group(index);
  if (group == nullptr) return;
  MutexLock lock(group->lock);
  if (group->soundsAdded > 0) {
    group->startRequest = true;
    group->playing.store(true);
  }
}

void COggAudio::StopSyncGroup(int32_t index) {
  SyncGroup* group = Group(index);
  if (group == nullptr) return;
  MutexLock lock(group->lock);
  group->stopRequest = true;
  group->playing.store(false);
}

void COggAudio::PauseSyncGroup(int32_t index) {
  if (SyncGroup* group = Group(index)) {
    MutexLock lock(group->lock);
    group->pauseRequest = true;
  }
}

void COggAudio::ResumeSyncGroup(int32_t index) {
  if (SyncGroup* group = Group(index)) {
    MutexLock lock(group->lock);
    group->resumeRequest = true;
  }
}

bool COggAudio::SyncGroupIsPlaying(int32_t index) {
  SyncGroup* group = Group(index);
  return group != nullptr && group->playing.load();
}

uint32_t COggAudio::SyncGroupSource(int32_t index) {
  SyncGroup* group = Group(index);
  return group != nullptr ? group->source : 0;
}

float COggAudio::SyncGroupTrackPos(int32_t index) {
  SyncGroup* group = Group(index);
  if (group == nullptr) return -1.0f;
  CAudioSound* first = group->channels.empty() ? nullptr : group->channels[0].pendingSound;
  int32_t rate = 44100;
  if (first != nullptr) {
    if (first->sampleRate <= 0) ProbeSound(first);
    if (first->sampleRate > 0) rate = first->sampleRate;
  }
  int32_t offset = 0;
  alGetSourcei(group->source, AL_SAMPLE_OFFSET, &offset);
  const int64_t base = group->basePosition.load();
  return float(double(offset + base) / double(rate));
}
