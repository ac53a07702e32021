// The achievement cache: a persistent queue of achievement and score posts
// waiting for the platform's achievement service. It is kept in the save
// area ("playerachievementcache.dat"), loaded once at registration, written
// on every change and at shut-down, and drained one record per step by a
// pump that hands a record to the platform and drops or re-queues it by the
// platform's answer.
//
// File: the records in list order, each a u32 kind (little-endian), the
// name with its terminating zero, and the 32-bit value word (little-endian).
// No header, count or checksum; a truncated last record is ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Records past this count are refused.
constexpr int32_t kAchievementCacheLimit = 2049;
// Steps the pump waits after a failed post.
constexpr int32_t kAchievementBackOffSteps = 600;

// Pump states; a platform reports 2 or 3 under the cache lock.
enum AchievementPumpState : int32_t {
  ACHIEVEMENT_PUMP_IDLE = 0,
  ACHIEVEMENT_PUMP_WAITING = 1,
  ACHIEVEMENT_PUMP_POSTED = 2,
  ACHIEVEMENT_PUMP_FAILED = 3,
  ACHIEVEMENT_PUMP_BACK_OFF = 4,
};

struct AchievementCacheRecord {
  uint32_t kind;
  std::string name;
  uint32_t value;  // a word for kind 1, a float's bits for kinds 2 and 3
};

// The name of the cache file in the save area.
std::string AchievementCacheFileName();

// Appends a record and rewrites the file; false (nothing changes) once the
// cache is full.
bool AchievementCache_Add(uint32_t kind, const char* name, uint32_t value);
// Writes the whole list; an empty list writes nothing (the file keeps its
// content). Answers the writer's success.
bool AchievementCache_Save();
// Fills an empty list from the file (nothing when it is missing).
void AchievementCache_Load();
// Appends the records of a file's bytes, up to the first one that does not
// fit; writes nothing.
void AchievementCache_LoadBytes(const uint8_t* bytes, size_t size);
// Shut-down: saves once more, then the platform's exit hook.
void AchievementCache_SaveAtExit();
// One step of the pump.
void AchievementCache_Pump();
// Whether the platform's achievement service is available and logged in.
void SetAchievementsAvailable(bool available);
bool AchievementsAvailable();

// A platform's report on the record it was handed (any thread).
void AchievementCache_ReportPosted(bool posted);

// Inspection and reset (diagnostics, tests).
std::vector<AchievementCacheRecord> AchievementCache_Records();
AchievementPumpState AchievementCache_PumpState();
int32_t AchievementCache_BackOff();
void AchievementCache_Clear();
