// Ogg Vorbis decoding (whole sounds and probing) and the stream threads
// that feed compressed sounds onto voices in 16384-byte pieces.
#include "runtime/Sound/Audio_Ogg.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Audio_OggInternal.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Support/Console.h"

COggAudio OggAudio;

namespace {

constexpr size_t kMessageLimit = 2048;
constexpr int64_t kTurnMicroseconds = 16000;
constexpr long kInvalidArgument = -131;  // the decoder's OV_EINVAL

// --- Memory callbacks over the sound's compressed bytes ----------------------

size_t MemoryRead(void* buffer, size_t size, size_t count, void* source) {
  auto* channel = static_cast<SOggChannel*>(source);
  const CAudioSound* sound = channel->sound;
  const int64_t left = int64_t(sound->compressedSize) - channel->readPosition;
  const int64_t n = std::max<int64_t>(0, std::min<int64_t>(int64_t(size * count), left));
  if (n > 0) std::memcpy(buffer, sound->compressedData + channel->readPosition, size_t(n));
  channel->readPosition += n;
  return size_t(n);
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* channel = static_cast<SOggChannel*>(source);
  const int64_t size = channel->sound->compressedSize;
  const int64_t low = int32_t(uint32_t(uint64_t(offset)));
  int64_t position;
  switch (whence) {
    case SEEK_SET: position = low; break;
    case SEEK_CUR: position = channel->readPosition + low; break;
    case SEEK_END: position = size - low; break;
    default: return -1;
  }
  // A position outside the data is clamped into it and refused.
  if (position < 0 || position > size) {
    channel->readPosition = std::clamp<int64_t>(position, 0, size);
    return -1;
  }
  channel->readPosition = position;
  return 0;
}

int MemoryClose(void*) { return 0; }
long MemoryTell(void* source) { return long(static_cast<SOggChannel*>(source)->readPosition); }

const ov_callbacks kMemoryCallbacks = {MemoryRead, MemorySeek, MemoryClose, MemoryTell};

int32_t StreamFormat(const SOggChannel& channel) {
  return channel.streamChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// Fills the channel's current half and hands it to the AL buffer; the half
// switches. Answers the bytes decoded (0 at the end or on an error).
int32_t FillBuffer(SOggChannel& channel, uint32_t buffer, bool loop, ThreadMessages& messages) {
  uint8_t* half = channel.decodeBuffer + size_t(channel.half) * kOggPieceBytes;
  const int32_t got = DecodePiece(channel, half, kOggPieceBytes, loop, messages);
  if (got > 0) alBufferData(buffer, StreamFormat(channel), half, got, channel.streamRate);
  channel.half ^= 1;
  return std::max(got, 0);
}

void ClearBusy(StreamThread& thread, SOggChannel& channel) {
  MutexLock lock(thread.lock);
  channel.busy = false;
}

// Decodes into both halves from the first and queues what was filled. A
// sound with nothing left to decode closes the channel and frees it
// instead (false): there is nothing to play.
bool FillAndQueueBoth(StreamThread& thread, SOggChannel& channel, bool loop) {
  channel.half = 0;
  if (FillBuffer(channel, channel.alBuffers[0], loop, thread.messages) == 0) {
    CloseChannel(channel);
    ClearBusy(thread, channel);
    return false;
  }
  const bool second = FillBuffer(channel, channel.alBuffers[1], loop, thread.messages) > 0;
  alSourceQueueBuffers(channel.source, second ? 2 : 1, channel.alBuffers);
  return true;
}

void StartChannel(StreamThread& thread, SOggChannel& channel, bool loop, int32_t offsetMs) {
  if (!OpenChannelSound(channel, &thread.messages)) {
    // A sound that cannot be opened never starts: its voice is released by
    // the next step, and it stays silent.
    ClearBusy(thread, channel);
    return;
  }
  channel.state = loop ? OGG_LOOPED : OGG_ONCE;
  SetStreamProgress(channel, 0);
  alSourcei(channel.source, AL_BUFFER, 0);
  if (const int32_t error = alGetError()) thread.messages.Add("AL Error %x detaching buffer", error);
  alSourcei(channel.source, AL_LOOPING, 0);
  if (const int32_t error = alGetError()) thread.messages.Add("AL Error %x set looping to false", error);
  const float startTime = offsetMs > 0 ? float(offsetMs) / 1000.0f : 0.0f;
  if (offsetMs > 0) ov_time_seek(&channel.decoder, offsetMs / 1000.0);
  SetStreamProgress(channel, 0, &startTime);
  if (!FillAndQueueBoth(thread, channel, loop)) return;
  alSetPlayMask(channel.pendingMask);
  alSourcePlay(channel.source);
}

void RefillChannel(StreamThread& thread, SOggChannel& channel, bool loop) {
  int32_t processed = 0;
  alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
  for (int32_t i = 0; i < processed; ++i) {
    uint32_t buffer = 0;
    alSourceUnqueueBuffers(channel.source, 1, &buffer);
    SetStreamProgress(channel, channel.buffersPlayed + 1);
    // The half to fill is the one the unqueued buffer played from.
    channel.half = buffer == channel.alBuffers[0] ? 0 : 1;
    if (FillBuffer(channel, buffer, loop, thread.messages) == 0) channel.state = OGG_ENDED;
    else alSourceQueueBuffers(channel.source, 1, &buffer);
  }
  int32_t state = 0;
  alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
  if (state != AL_STOPPED) return;
  if (channel.state == OGG_ENDED) {
    CloseChannel(channel);
    ClearBusy(thread, channel);
  } else {
    alSourcePlay(channel.source);  // ran dry before the refill
  }
}

void SeekChannel(StreamThread& thread, SOggChannel& channel, int32_t ms) {
  if (channel.state == OGG_CLOSED) return;
  int32_t before = 0;
  alGetSourcei(channel.source, AL_SOURCE_STATE, &before);
  alSourceStop(channel.source);
  int32_t queued = 0;
  alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
  for (int32_t i = 0; i < queued; ++i) alSourceUnqueueBuffers(channel.source, 1, nullptr);
  const float startTime = float(ms) / 1000.0f;
  SetStreamProgress(channel, 0, &startTime);
  ov_time_seek(&channel.decoder, ms / 1000.0);
  if (!FillAndQueueBoth(thread, channel, channel.state == OGG_LOOPED)) return;
  alSourcePlay(channel.source);
  alSourcef(channel.source, AL_SAMPLE_OFFSET, 0);
  if (before == AL_PAUSED) alSourcePause(channel.source);
}

int StreamThreadLoop(Thread* self) {
  auto* thread = static_cast<StreamThread*>(self->userData);
  for (;;) {
    const int64_t begin = GetTimeMicroseconds();
    {
      MutexLock lock(thread->lock);
      SnapshotCommands(thread->channels, thread->snapshot);
    }
    if (self->stopRequested.load(std::memory_order_relaxed)) {
      for (SOggChannel& channel : thread->channels) {
        CloseChannel(channel);
        ClearBusy(*thread, channel);
      }
      thread->alive.store(false);
      return 0;
    }
    for (size_t i = 0; i < thread->channels.size(); ++i) {
      SOggChannel& channel = thread->channels[i];
      const uint8_t command = thread->snapshot[i];
      if (command == 0 && channel.state == OGG_CLOSED) continue;
      if ((command & OGG_PLAY) != 0 || command == OGG_STOP) {
        CloseChannel(channel);
        if (command == OGG_STOP) ClearBusy(*thread, channel);
      }
      if ((command & OGG_PLAY) != 0) {
        StartChannel(*thread, channel, (command & OGG_LOOP) != 0,
                     (command & OGG_SEEK) != 0 ? channel.seekMilliseconds : 0);
      } else if ((command & OGG_SEEK) != 0) {
        SeekChannel(*thread, channel, channel.seekMilliseconds);
      }
      if (channel.state != OGG_CLOSED) RefillChannel(*thread, channel, channel.state == OGG_LOOPED);
    }
    const int64_t spent = GetTimeMicroseconds() - begin;
    if (spent < kTurnMicroseconds) SleepMs(int((kTurnMicroseconds - spent) / 1000));
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Messages and channels

void ThreadMessages::Add(const char* format, ...) {
  char piece[kMessageLimit];
  va_list args;
  va_start(args, format);
  vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  MutexLock guard(lock);
  text.append(piece, std::min(std::strlen(piece), kMessageLimit - std::min(text.size(), kMessageLimit)));
}

void ThreadMessages::Flush(int32_t index) {
  std::string taken;
  {
    MutexLock guard(lock);
    taken.swap(text);
  }
  if (!taken.empty()) DebugConsole->Output("(%d): %s", index, taken.c_str());
}

void SnapshotCommands(std::vector<SOggChannel>& channels, std::vector<uint8_t>& snapshot) {
  snapshot.resize(channels.size());
  for (size_t i = 0; i < channels.size(); ++i) {
    SOggChannel& channel = channels[i];
    snapshot[i] = channel.command;
    channel.sound = channel.pendingSound;
    channel.command = 0;
    channel.seekMilliseconds = int32_t(channel.seekRequest * 1000.0f);
  }
}

void PostPlay(SOggChannel& channel, CAudioSound* sound, bool loop, float offset, uint32_t mask) {
  channel.command = uint8_t(OGG_PLAY | (loop ? OGG_LOOP : 0) | (offset > 0.0f ? OGG_SEEK : 0));
  channel.seekRequest = offset > 0.0f ? offset : 0.0f;
  channel.pendingSound = sound;
  channel.pendingMask = mask;
  channel.busy = true;
  channel.buffersPlayed = 0;
  if (channel.buffersMade) {
    alBufferSetName(channel.alBuffers[0], sound->fileName.c_str());
    alBufferSetName(channel.alBuffers[1], sound->fileName.c_str());
  }
}

void InitChannel(SOggChannel& channel) {
  channel = SOggChannel();
}

void SetupChannel(SOggChannel& channel, uint32_t source) {
  channel.source = source;
  Audio_CheckALError("SOggChannel before alGenBuffers");
  alGenBuffers(2, channel.alBuffers);
  channel.buffersMade = Audio_CheckALError("SOggChannel alGenBuffers") == AL_NO_ERROR;
  channel.decodeBuffer = static_cast<uint8_t*>(MEM_ALLOC(2 * kOggPieceBytes, true));
}

void CloseDecoder(SOggChannel& channel) {
  if (channel.decoderOpen) ov_clear(&channel.decoder);
  channel.decoderOpen = false;
}

void FreeChannel(SOggChannel& channel) {
  if (channel.buffersMade) alDeleteBuffers(2, channel.alBuffers);
  channel.buffersMade = false;
  MEM_FREE(channel.decodeBuffer);
  channel.decodeBuffer = nullptr;
  CloseDecoder(channel);
}

void CloseChannel(SOggChannel& channel) {
  if (channel.state == OGG_CLOSED) return;
  if (channel.source != 0) {
    alSourceStop(channel.source);
    int32_t queued = 0;
    alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
    for (int32_t i = 0; i < queued; ++i) alSourceUnqueueBuffers(channel.source, 1, nullptr);
  }
  CloseDecoder(channel);
  channel.state = OGG_CLOSED;
  SetStreamProgress(channel, 0);
}

void SetStreamProgress(SOggChannel& channel, int32_t buffersPlayed, const float* startTimeOffset) {
  if (channel.ownerLock != nullptr) channel.ownerLock->Lock();
  channel.buffersPlayed = buffersPlayed;
  if (startTimeOffset != nullptr) channel.startTimeOffset = *startTimeOffset;
  if (channel.ownerLock != nullptr) channel.ownerLock->Unlock();
}

// Only one or two interleaved channels can be played (the mixer's formats);
// a stream of more is refused rather than mixed as garbage.
namespace {
bool TakeStreamInfo(SOggChannel& channel, ThreadMessages* messages) {
  const vorbis_info* info = ov_info(&channel.decoder, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
    if (messages != nullptr) messages->Add("unsupported Ogg stream layout\n");
    CloseDecoder(channel);
    return false;
  }
  channel.streamChannels = info->channels;
  channel.streamRate = int32_t(info->rate);
  return true;
}
}  // namespace

bool OpenFromFile(const char* path, SOggChannel& channel, ThreadMessages* messages) {
  FILE* file = OpenFileUTF8(path, "rb");
  if (file == nullptr) {
    if (messages != nullptr) messages->Add("Could not open Ogg file %s\n", path);
    return false;
  }
  std::memset(&channel.decoder, 0, sizeof channel.decoder);
  const int result = ov_open(file, &channel.decoder, nullptr, 0);
  if (result != 0) {
    fclose(file);
    if (messages != nullptr) messages->Add("ov_open error %d\n", result);
    return false;
  }
  channel.decoderOpen = true;
  return true;
}

int OpenFromMemory(SOggChannel& channel) {
  channel.readPosition = 0;
  std::memset(&channel.decoder, 0, sizeof channel.decoder);
  if (channel.sound == nullptr || channel.sound->compressedData == nullptr) return OV_EREAD;
  const int result = ov_open_callbacks(&channel, &channel.decoder, nullptr, 0, kMemoryCallbacks);
  channel.decoderOpen = result == 0;
  return result;
}

bool OpenChannelSound(SOggChannel& channel, ThreadMessages* messages) {
  CAudioSound* sound = channel.sound;
  if (sound == nullptr) return false;
  if (sound->streamed) {
    if (!OpenFromFile(sound->resolvedPath.c_str(), channel, messages)) return false;
  } else if (const int result = OpenFromMemory(channel); result != 0) {
    if (messages != nullptr) messages->Add("ov_open_callbacks error %d\n", result);
    return false;
  }
  return TakeStreamInfo(channel, messages);
}

int32_t DecodePiece(SOggChannel& channel, uint8_t* out, int32_t bytes, bool loop, ThreadMessages& messages) {
  int32_t filled = 0;
  bool rewoundWithoutData = false;
  while (filled < bytes) {
    int bitstream = 0;
    const long got = ov_read(&channel.decoder, reinterpret_cast<char*>(out + filled), bytes - filled, 0, 2, 1,
                             &bitstream);
    if (got < 0) {
      messages.Add("ov_read error: %d\n", int(got));
      return -1;
    }
    if (got > 0) {
      filled += int32_t(got);
      rewoundWithoutData = false;
      continue;
    }
    // A stream that yields nothing even from its start would rewind forever.
    if (!loop || rewoundWithoutData) break;
    if (const int result = ov_raw_seek(&channel.decoder, 0); result != 0) {
      messages.Add("ov_raw_seek error %d\n", result);
      break;
    }
    rewoundWithoutData = true;
  }
  return filled;
}

bool ResolveSoundPath(CAudioSound* sound) {
  const std::string path = BundlePathOf(sound->fileName.c_str());
  if (path.empty() || !FileExistsInBundle(sound->fileName.c_str())) {
    DebugConsole->Output("can't find file for %s at %s\n", sound->fileName.c_str(), path.c_str());
    return false;
  }
  sound->resolvedPath = path;
  return true;
}

void ProbeSound(CAudioSound* sound) {
  SOggChannel channel;
  channel.sound = sound;
  if (sound->streamed) {
    if (sound->resolvedPath.empty() && !ResolveSoundPath(sound)) return;
    if (!OpenFromFile(sound->resolvedPath.c_str(), channel, nullptr)) return;
  } else if (OpenFromMemory(channel) != 0) {
    return;
  }
  const vorbis_info* info = ov_info(&channel.decoder, -1);
  const ogg_int64_t total = ov_pcm_total(&channel.decoder, -1);
  if (info != nullptr && info->rate > 0) {
    sound->length = total == kInvalidArgument ? 0.0f : float(double(total) / double(info->rate));
    sound->sampleRate = int32_t(info->rate);
    sound->channels = info->channels;
    sound->sampleCount = total;
  }
  CloseDecoder(channel);
}

uint32_t DecompressOgg(CAudioSound* sound) {
  if (sound->compressedData == nullptr || sound->compressedSize <= 0) return 0;
  DebugConsole->Output("Decoding ogg %s ...\n", sound->fileName.c_str());
  SOggChannel channel;
  channel.sound = sound;
  if (const int result = OpenFromMemory(channel); result != 0) {
    DebugConsole->Output("Error %d opening ogg stream for %s\n", result, sound->fileName.c_str());
    return 0;
  }
  ThreadMessages messages;
  if (!TakeStreamInfo(channel, &messages)) {
    DebugConsole->Output("Error %d opening ogg stream for %s\n", OV_EBADHEADER, sound->fileName.c_str());
    return 0;
  }
  const int32_t frameBytes = channel.streamChannels == 1 ? 2 : 4;
  const int64_t size = int64_t(ov_pcm_total(&channel.decoder, -1)) * frameBytes;
  // A length the decoder cannot give, or one past what a buffer can hold,
  // is refused rather than allocated.
  if (size <= 0 || size > INT32_MAX) {
    DebugConsole->Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n", int32_t(size),
                         sound->fileName.c_str());
    CloseDecoder(channel);
    return 0;
  }
  auto* block = static_cast<uint8_t*>(MEM_ALLOC(uint32_t(size), true));
  int64_t decoded = 0;
  while (decoded < size) {
    int bitstream = 0;
    const long got = ov_read(&channel.decoder, reinterpret_cast<char*>(block + decoded), int(size - decoded), 0, 2,
                             1, &bitstream);
    if (got < 0) DebugConsole->Output("ov_read error: %d\n", int(got));
    if (got < 1) break;
    decoded += got;
  }
  if (decoded != size) {
    DebugConsole->Output("Ogg unexpected decompressed size: %d (expected: %d)\n", int32_t(decoded), int32_t(size));
  }
  decoded -= decoded % frameBytes;
  uint32_t buffer = 0;
  alGenBuffers(1, &buffer);
  if (decoded > 0) {
    alBufferData(buffer, StreamFormat(channel), block, int32_t(decoded), channel.streamRate);
  } else {
    // A corrupt sound plays silence: the buffer gets no samples.
    MEM_FREE(block);
    block = nullptr;
  }
  Audio_CheckALError("DecompressOgg: alBufferData");
  CloseDecoder(channel);
  if (block == nullptr) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

// ---------------------------------------------------------------------------
// COggAudio: stream threads

COggAudio::COggAudio() = default;
COggAudio::~COggAudio() = default;

void COggAudio::Init(int32_t threads, int32_t voices) {
  threadCount_ = std::max(threads, 1);
  channelTotal_ = voices - voices % threadCount_;
  threads_.assign(size_t(threadCount_), nullptr);
}

bool COggAudio::StartThread(int32_t index) {
  auto* thread = new StreamThread;
  thread->index = index;
  const int32_t perThread = channelTotal_ / threadCount_;
  thread->channels.resize(size_t(perThread));
  for (int32_t i = 0; i < perThread; ++i) {
    const int32_t voice = index + i * threadCount_;
    SOggChannel& channel = thread->channels[size_t(i)];
    channel.voiceIndex = voice;
    channel.ownerLock = &thread->lock;
    SetupChannel(channel, size_t(voice) < Audio.sources.size() ? Audio.sources[size_t(voice)] : 0);
  }
  thread->snapshot.assign(size_t(perThread), 0);
  thread->alive.store(true);
  if (!thread->thread.Start(StreamThreadLoop, thread, "OggThread", THREAD_TIME_CRITICAL)) {
    DebugConsole->Output("Error %d creating ogg thread\n", int(thread->thread.lastError));
    for (SOggChannel& channel : thread->channels) FreeChannel(channel);
    delete thread;
    return false;
  }
  threads_[size_t(index)] = thread;
  return true;
}

StreamThread* COggAudio::ThreadOf(int32_t voice, bool start) {
  // Voices past the last whole share of the threads have no channel.
  if (voice < 0 || voice >= channelTotal_ || threads_.empty()) return nullptr;
  const int32_t index = voice % threadCount_;
  if (threads_[size_t(index)] == nullptr && (!start || !StartThread(index))) return nullptr;
  return threads_[size_t(index)];
}

int32_t COggAudio::PlaySound(int32_t voice, CAudioSound* sound, bool loop, float offset, uint32_t mask,
                             int32_t syncGroup) {
  if (sound == nullptr) return -1;
  if (sound->streamed && sound->resolvedPath.empty()) {
    DebugConsole->Output("COggAudio::PlaySound- could not find audio file for sound %s\n", sound->fileName.c_str());
    return -1;
  }
  if (syncGroup >= 0) {
    SyncGroup* group = Group(syncGroup);
    if (group == nullptr) return -1;
    const int32_t slot = group->soundsAdded++;
    if (slot >= int32_t(group->channels.size())) {
      DebugConsole->Output("Too many sounds added to sync group, not adding this one.\n");
      return slot;
    }
    MutexLock lock(group->lock);
    PostPlay(group->channels[size_t(slot)], sound, loop, offset, mask);
    return slot;
  }
  StreamThread* thread = ThreadOf(voice, true);
  if (thread == nullptr) return -1;
  const int32_t slot = voice / threadCount_;
  MutexLock lock(thread->lock);
  PostPlay(thread->channels[size_t(slot)], sound, loop, offset, mask);
  return slot;
}

void COggAudio::StopChannel(int32_t voice) {
  StreamThread* thread = ThreadOf(voice, true);
  if (thread == nullptr) return;
  MutexLock lock(thread->lock);
  thread->channels[size_t(voice / threadCount_)].command = OGG_STOP;
}

void COggAudio::PauseChannel(int32_t voice) {
  if (voice < 0 || size_t(voice) >= Audio.sources.size()) return;
  int32_t state = 0;
  alGetSourcei(Audio.sources[size_t(voice)], AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourcePause(Audio.sources[size_t(voice)]);
}

void COggAudio::ResumeChannel(int32_t voice) {
  if (voice < 0 || size_t(voice) >= Audio.sources.size()) return;
  int32_t state = 0;
  alGetSourcei(Audio.sources[size_t(voice)], AL_SOURCE_STATE, &state);
  if (state == AL_PAUSED) alSourcePlay(Audio.sources[size_t(voice)]);
}

void COggAudio::SetChannelPosition(int32_t voice, float seconds) {
  StreamThread* thread = ThreadOf(voice, true);
  if (thread == nullptr) return;
  MutexLock lock(thread->lock);
  SOggChannel& channel = thread->channels[size_t(voice / threadCount_)];
  channel.command |= OGG_SEEK;
  channel.seekRequest = seconds;
}

SOggChannel* COggAudio::FindChannel(int32_t voice, int32_t syncGroup) {
  if (syncGroup >= 0) {
    SyncGroup* group = Group(syncGroup);
    if (group == nullptr) return nullptr;
    for (SOggChannel& channel : group->channels) {
      if (channel.voiceIndex == voice) return &channel;
    }
    return nullptr;
  }
  StreamThread* thread = ThreadOf(voice, false);
  return thread != nullptr ? &thread->channels[size_t(voice / threadCount_)] : nullptr;
}

bool COggAudio::ChannelProgress(int32_t voice, int32_t* buffersPlayed, float* startTimeOffset) {
  StreamThread* thread = ThreadOf(voice, false);
  if (thread == nullptr) return false;
  MutexLock lock(thread->lock);
  const SOggChannel& channel = thread->channels[size_t(voice / threadCount_)];
  *buffersPlayed = channel.buffersPlayed;
  *startTimeOffset = channel.startTimeOffset;
  return true;
}

bool COggAudio::ChannelBusy(int32_t voice) {
  StreamThread* thread = ThreadOf(voice, false);
  if (thread == nullptr) return false;
  MutexLock lock(thread->lock);
  return thread->channels[size_t(voice / threadCount_)].busy;
}

void COggAudio::PrepareSoundInfo(CAudioSound* sound) {
  if (sound != nullptr) ProbeSound(sound);
}

void COggAudio::Tick(std::vector<CAudioVoice*>& voices) {
  for (StreamThread* thread : threads_) {
    if (thread == nullptr) continue;
    thread->messages.Flush(thread->index);
    for (SOggChannel& channel : thread->channels) {
      if (channel.voiceIndex >= int32_t(voices.size())) break;
      CAudioVoice* voice = voices[size_t(channel.voiceIndex)];
      if (!voice->active || !voice->streamed) continue;
      bool busy;
      {
        MutexLock lock(thread->lock);
        busy = channel.busy;
      }
      if (!busy) Audio_ResetVoice(voice);
    }
  }
  for (size_t i = Audio.streams.size(); i-- > 0;) {
    CAudioSound* stream = Audio.streams[i];
    if (stream == nullptr || !stream->destroyed) continue;
    bool inUse = false;
    for (StreamThread* thread : threads_) {
      if (thread == nullptr) continue;
      MutexLock lock(thread->lock);
      for (const SOggChannel& channel : thread->channels) {
        inUse = inUse || (channel.busy && (channel.sound == stream || channel.pendingSound == stream));
      }
    }
    if (inUse) continue;
    AudioSound_Free(stream);
    delete stream;
    Audio.streams[i] = nullptr;
  }
  for (size_t g = 0; g < syncGroups_.size(); ++g) {
    SyncGroup* group = syncGroups_[g];
    if (group == nullptr) continue;
    group->messages.Flush(int32_t(g));
    bool failed;
    {
      MutexLock lock(group->lock);
      failed = group->failed;
    }
    if (failed) DestroySyncGroup(int32_t(g));
  }
}

void COggAudio::StopAll() {
  for (StreamThread*& thread : threads_) {
    if (thread == nullptr) continue;
    thread->thread.RequestStop();
    thread->thread.Join();
    for (SOggChannel& channel : thread->channels) FreeChannel(channel);
    delete thread;
    thread = nullptr;
  }
  threads_.clear();
  for (size_t g = 0; g < syncGroups_.size(); ++g) DestroySyncGroup(int32_t(g));
  syncGroups_.clear();
}
