// Audio groups: the group table, loading a group's file and preparing its
// sounds on the "Audio group load thread", progress, unloading and the
// per-step state changes.
#include "runtime/Sound/Audio_Group.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Mutex.h"
#include "runtime/Platform/Thread.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Run/GameData.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Support/Console.h"

namespace {

struct AudioGroup {
  std::atomic<int32_t> state{GROUP_NOT_LOADED};
  int32_t index = 0;
  int32_t soundCount = 0;
  int32_t registered = 0;
  int32_t loaded = 0;  // load thread only while loading
  int32_t progress = 0;  // under progressLock
  uint8_t* data = nullptr;
  int64_t dataSize = 0;
  std::string name;
  std::unique_ptr<Thread> thread;
  Mutex progressLock{"AudioGroupProgress"};
  std::vector<CAudioSound*> sounds;
};

std::vector<AudioGroup*> groups;

const char* const kStateNames[] = {"Unloaded", "Loading...", "Loaded", "Unloading..."};

AudioGroup* Find(int32_t index) {
  return index >= 0 && size_t(index) < groups.size() ? groups[size_t(index)] : nullptr;
}

void SetState(AudioGroup* group, int32_t state) {
  group->state.store(state);
  DebugConsole->Output("Audio group %d -> %s\n", group->index, kStateNames[state]);
}

int LoadThread(Thread* thread) {
  auto* group = static_cast<AudioGroup*>(thread->userData);
  Audio_PrepareGroup(group->index);
  return 0;
}

constexpr uint32_t kAudoTag = MakeChunkTag("AUDO");

}  // namespace

void CreateGroups(int32_t count) {
  DestroyGroups();
  for (int32_t i = 0; i < count; ++i) {
    auto* group = new AudioGroup;
    group->index = i;
    groups.push_back(group);
  }
}

void DestroyGroups() {
  for (AudioGroup* group : groups) {
    if (group->thread) {
      group->thread->RequestStop();
      group->thread->Join();
    }
    MEM_FREE(group->data);
    delete group;
  }
  groups.clear();
}

int32_t GroupCount() { return int32_t(groups.size()); }

void SetGroupName(int32_t index, const char* name) {
  if (AudioGroup* group = Find(index)) group->name = name != nullptr ? name : "";
}

const char* GroupName(int32_t index) {
  AudioGroup* group = Find(index);
  return group != nullptr ? group->name.c_str() : "<undefined>";
}

void RegisterSounds(const std::vector<CAudioSound*>& sounds) {
  if (groups.empty()) return;
  for (AudioGroup* group : groups) {
    group->soundCount = 0;
    group->registered = 0;
    group->sounds.clear();
  }
  for (CAudioSound* sound : sounds) {
    if (AudioGroup* group = sound != nullptr ? Find(sound->group) : nullptr) ++group->soundCount;
  }
  for (CAudioSound* sound : sounds) {
    AudioGroup* group = sound != nullptr ? Find(sound->group) : nullptr;
    if (group != nullptr && group->registered < group->soundCount) {
      group->sounds.push_back(sound);
      ++group->registered;
    }
  }
}

bool IsGroupLoaded(int32_t index) {
  if (index == 0) return true;
  AudioGroup* group = Find(index);
  return group != nullptr && group->state.load() == GROUP_LOADED;
}

int32_t GroupState(int32_t index) {
  AudioGroup* group = Find(index);
  return group != nullptr ? group->state.load() : GROUP_NOT_LOADED;
}

int32_t LoadProgress(int32_t index) {
  if (index == 0) return 100;
  AudioGroup* group = Find(index);
  if (group == nullptr) return 0;
  switch (group->state.load()) {
    case GROUP_LOADED: return 100;
    case GROUP_LOADING: {
      if (!group->thread) return 0;
      MutexLock lock(group->progressLock);
      return group->progress;
    }
    default: return 0;
  }
}

void SoundLoaded(int32_t index) {
  AudioGroup* group = Find(index);
  if (group == nullptr || group->soundCount <= 0) return;
  ++group->loaded;
  MutexLock lock(group->progressLock);
  group->progress = group->loaded * 100 / group->soundCount;
}

bool LoadGroup(int32_t index) {
  AudioGroup* group = index == 0 ? nullptr : Find(index);
  if (group == nullptr || group->soundCount <= 0 || group->state.load() != GROUP_NOT_LOADED) return false;
  char fileName[128];
  snprintf(fileName, sizeof fileName, "audiogroup%d.dat", index);
  int64_t size = 0;
  uint8_t* bytes = LoadFileFromBundle(fileName, &size);
  if (bytes == nullptr) {
    DebugConsole->Output("Failed to load %s\n", fileName);
    return false;
  }
  uint32_t tag = 0, length = 0;
  if (size >= 16) {
    std::memcpy(&tag, bytes + 8, 4);
    std::memcpy(&length, bytes + 12, 4);
  }
  // The chunk's length is checked against the file as well as for 0: the
  // entries are read only inside what the file holds.
  const DataView image(bytes, uint32_t(std::min<int64_t>(size, UINT32_MAX)));
  DataView payload;
  if (size < 16 || tag != kAudoTag || length == 0 || !image.Sub(16, length, payload)) {
    DebugConsole->Output("Format error loading %s\n", fileName);
    MEM_FREE(bytes);
    return false;
  }
  MEM_FREE(group->data);
  group->data = bytes;
  group->dataSize = size;
  if (group->state.load() != GROUP_LOADING) SetState(group, GROUP_LOADING);
  group->loaded = 0;
  {
    MutexLock lock(group->progressLock);
    group->progress = 0;
  }
  if (!Audio_WAVs(payload, image, index)) {
    DebugConsole->Output("Format error loading %s\n", fileName);
    group->state.store(GROUP_NOT_LOADED);
    MEM_FREE(group->data);
    group->data = nullptr;
    return false;
  }
  if (group->thread) group->thread->Join();
  else group->thread = std::make_unique<Thread>();
  if (!group->thread->Start(LoadThread, group, "Audio group load thread", THREAD_NORMAL)) {
    group->state.store(GROUP_NOT_LOADED);
    return false;
  }
  return true;
}

bool UnloadGroup(int32_t index) {
  AudioGroup* group = index == 0 ? nullptr : Find(index);
  if (group == nullptr || group->state.load() != GROUP_LOADED) return false;
  SetState(group, GROUP_UNLOADING);
  Audio_StopGroup(index);
  return true;
}

void TickGroups() {
  for (AudioGroup* group : groups) {
    if (group->index == 0) continue;
    const int32_t state = group->state.load();
    if (state == GROUP_UNLOADING && Audio_GroupIdle(group->index)) {
      for (CAudioSound* sound : group->sounds) {
        AudioSound_ReleaseBuffer(sound);
        sound->audioData = nullptr;
      }
      MEM_FREE(group->data);
      group->data = nullptr;
      SetState(group, GROUP_NOT_LOADED);
    } else if (state == GROUP_LOADING && group->thread && !group->thread->running.load()) {
      group->thread->Join();
      SetState(group, GROUP_LOADED);
      const DsMapPair pairs[] = {{"type", 0, "audiogroup_load"}, {"group_id", double(group->index), nullptr}};
      PostAsyncEvent(CreateDsMapFromPairs(2, pairs), kEventSaveLoad);
    }
  }
}
