// Audio groups: group 0 lives in the game data file and is always loaded;
// every other group k lives in "audiogroup<k>.dat" in the bundle folder and
// is loaded on a thread of its own when the game asks, and unloaded again.
#pragma once

#include <cstdint>
#include <vector>

struct CAudioSound;

enum AudioGroupState : int32_t { GROUP_NOT_LOADED = 0, GROUP_LOADING = 1, GROUP_LOADED = 2, GROUP_UNLOADING = 3 };

void CreateGroups(int32_t count);
void DestroyGroups();
int32_t GroupCount();
void SetGroupName(int32_t index, const char* name);
const char* GroupName(int32_t index);  // "<undefined>" when none
void RegisterSounds(const std::vector<CAudioSound*>& sounds);
bool IsGroupLoaded(int32_t index);
int32_t LoadProgress(int32_t index);
bool LoadGroup(int32_t index);
bool UnloadGroup(int32_t index);
int32_t GroupState(int32_t index);
// Called by the load thread after each prepared sound.
void SoundLoaded(int32_t index);
// Once per audio step: finished loads and deferred unloads.
void TickGroups();
