// The statistics side of the store client: the user's statistics and
// achievements with the deferred store, leaderboards (found on demand, with
// the requests that wait for a find), score uploads and downloads with the
// store events they produce, and the screenshots the overlay asks for.
// Every operation runs only with a started client; those that need the
// user's statistics answer 0 until they arrive.
#pragma once

#include <cstdint>

constexpr int32_t kLeaderboardMaxEntries = 100;
constexpr int32_t kLeaderboardMaxDetails = 64;
constexpr int32_t kLeaderboardDetailBytes = 256;

double Steam_GetAchievement(const char* name);
double Steam_SetAchievement(const char* name);
double Steam_ClearAchievement(const char* name);
double Steam_GetStatInt(const char* name);
double Steam_GetStatFloat(const char* name);
double Steam_SetStatInt(const char* name, int32_t value);
double Steam_SetStatFloat(const char* name, double value);
double Steam_SetStatAvgRate(const char* name, double count, double seconds);
void Steam_ResetAllStats(bool achievementsToo);
bool Steam_StatsReady();

// 1, or 0 when the user is not logged on.
double Steam_CreateLeaderboard(const char* name, int32_t sort, int32_t display);
// The post id, or -1; a buffer index below 0 sends no details.
double Steam_UploadScore(const char* name, int32_t score, int32_t bufferIndex, bool forceUpdate);
// The request id whose "leaderboard_download" event follows, or -1. Types:
// 0 global, 1 around the user, 2 friends.
double Steam_DownloadScores(const char* name, int32_t type, int32_t start, int32_t end);

double Steam_IsScreenshotRequested();
double Steam_SendScreenshot(const char* fileName, int32_t width, int32_t height);
