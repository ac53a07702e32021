#include "runtime/Extension/AchievementCache.h"

#include <cstring>
#include <list>

#include "runtime/Extension/PlatformServices.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Mutex.h"

namespace {

constexpr const char* kCacheFileSuffix = "achievementcache.dat";
// Kind and value words around the name and its terminator.
constexpr size_t kRecordOverhead = 9;

struct CacheState {
  std::list<AchievementCacheRecord> records;
  std::list<AchievementCacheRecord>::iterator current;
  bool hasCurrent = false;
  AchievementPumpState state = ACHIEVEMENT_PUMP_IDLE;
  int32_t backOff = 0;
  bool available = false;
};
CacheState cache;

Mutex& CacheLock() {
  static Mutex* lock = new Mutex("comsachievementcache");
  return *lock;
}

void PutWord(std::vector<uint8_t>& bytes, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(word >> shift));
}

uint32_t GetWord(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

float AsFloat(uint32_t word) {
  float value;
  std::memcpy(&value, &word, sizeof(value));
  return value;
}

void Remove(std::list<AchievementCacheRecord>::iterator record) {
  if (cache.hasCurrent && cache.current == record) cache.hasCurrent = false;
  cache.records.erase(record);
  AchievementCache_Save();
}

bool AddRecord(uint32_t kind, const char* name, uint32_t value) {
  if (int32_t(cache.records.size()) > kAchievementCacheLimit - 1) return false;
  cache.records.push_back({kind, name != nullptr ? name : "", value});
  return true;
}

void HandOverFirst() {
  cache.current = cache.records.begin();
  cache.hasCurrent = true;
  cache.state = ACHIEVEMENT_PUMP_WAITING;
  const AchievementCacheRecord& record = *cache.current;
  if (record.kind == 1) {
    PlatformHook_PostCachedWord(record.kind, record.name.c_str(), record.value);
  } else if (record.kind == 2 || record.kind == 3) {
    PlatformHook_PostCachedFloat(record.kind, record.name.c_str(), AsFloat(record.value));
  } else {
    Remove(cache.current);
    cache.backOff = kAchievementBackOffSteps;
    cache.state = ACHIEVEMENT_PUMP_BACK_OFF;
  }
}

}  // namespace

std::string AchievementCacheFileName() { return std::string(GetDefaultPlayerName()) + kCacheFileSuffix; }

bool AchievementCache_Add(uint32_t kind, const char* name, uint32_t value) {
  if (!AddRecord(kind, name, value)) return false;
  AchievementCache_Save();
  return true;
}

bool AchievementCache_Save() {
  std::vector<uint8_t> bytes;
  for (const AchievementCacheRecord& record : cache.records) {
    PutWord(bytes, record.kind);
    bytes.insert(bytes.end(), record.name.begin(), record.name.end());
    bytes.push_back(0);
    PutWord(bytes, record.value);
  }
  if (bytes.empty()) return false;
  return SaveFileData(AchievementCacheFileName().c_str(), bytes.data(), int64_t(bytes.size()));
}

void AchievementCache_Load() {
  if (!cache.records.empty()) return;
  int64_t size = 0;
  uint8_t* bytes = LoadFileFromSaveArea(AchievementCacheFileName().c_str(), &size);
  if (bytes == nullptr) return;
  AchievementCache_LoadBytes(bytes, size_t(size));
  MEM_FREE(bytes);
  // Written once with every accepted record (not once per record).
  AchievementCache_Save();
}

void AchievementCache_LoadBytes(const uint8_t* bytes, size_t size) {
  size_t offset = 0;
  while (size > 4 && offset < size - 4) {
    const uint8_t* name = bytes + offset + 4;
    const void* end = std::memchr(name, 0, size - offset - 4);
    if (end == nullptr) break;
    const size_t length = size_t(static_cast<const uint8_t*>(end) - name);
    if (length + kRecordOverhead > size - offset) break;
    AddRecord(GetWord(bytes + offset), reinterpret_cast<const char*>(name), GetWord(name + length + 1));
    offset += length + kRecordOverhead;
  }
}

void AchievementCache_SaveAtExit() {
  AchievementCache_Save();
  PlatformHook_Exit();
}

void AchievementCache_Pump() {
  if (!cache.available || cache.records.empty()) return;
  MutexLock lock(CacheLock());
  switch (cache.state) {
    case ACHIEVEMENT_PUMP_IDLE:
      HandOverFirst();
      break;
    case ACHIEVEMENT_PUMP_POSTED:
      if (cache.hasCurrent) Remove(cache.current);
      cache.state = ACHIEVEMENT_PUMP_IDLE;
      break;
    case ACHIEVEMENT_PUMP_FAILED:
      cache.backOff = kAchievementBackOffSteps;
      cache.state = ACHIEVEMENT_PUMP_BACK_OFF;
      if (cache.hasCurrent) {
        cache.records.splice(cache.records.end(), cache.records, cache.current);
        AchievementCache_Save();
        cache.hasCurrent = false;
      }
      break;
    case ACHIEVEMENT_PUMP_BACK_OFF:
      if (cache.backOff > 0) {
        --cache.backOff;
      } else {
        cache.state = ACHIEVEMENT_PUMP_IDLE;
      }
      break;
    default:
      break;
  }
}

void SetAchievementsAvailable(bool available) { cache.available = available; }
bool AchievementsAvailable() { return cache.available; }

void AchievementCache_ReportPosted(bool posted) {
  MutexLock lock(CacheLock());
  cache.state = posted ? ACHIEVEMENT_PUMP_POSTED : ACHIEVEMENT_PUMP_FAILED;
}

std::vector<AchievementCacheRecord> AchievementCache_Records() {
  return {cache.records.begin(), cache.records.end()};
}

AchievementPumpState AchievementCache_PumpState() { return cache.state; }
int32_t AchievementCache_BackOff() { return cache.backOff; }

void AchievementCache_Clear() {
  MutexLock lock(CacheLock());
  cache.records.clear();
  cache.hasCurrent = false;
  cache.state = ACHIEVEMENT_PUMP_IDLE;
  cache.backOff = 0;
}
