#include "runtime/Steam/SteamUserStats.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Buffer/Buffer.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Steam/SteamClient.h"
#include "runtime/Steam/SteamFeatures.h"
#include "runtime/Support/Checksum.h"
#include "runtime/Support/Console.h"

namespace {

// Names are compared and kept on their first 128 bytes.
constexpr size_t kNameSize = 128;
constexpr int32_t kUploadKeepBest = 1;
constexpr int32_t kUploadForceUpdate = 2;

std::string LeaderboardName(const char* name) {
  std::string kept = name != nullptr ? name : "";
  if (kept.size() >= kNameSize) kept.resize(kNameSize - 1);
  return kept;
}

struct LeaderboardInfo {
  SteamLeaderboard_t handle = 0;
  std::string name;
  bool found = false;
  bool createRequested = false;
};

struct QueuedLeaderboardRequest {
  std::string name;
  bool upload = true;
  int32_t score = 0;
  int32_t postId = 0;
  bool force = false;
  std::vector<int32_t> details;
  int32_t type = 0, start = 0, end = 0;
  int32_t requestId = -1;
};

// What a download's request carries to its event.
struct DownloadResult {
  int32_t requestId = -1;
  bool success = false;
  std::string name;
  struct Entry {
    LeaderboardEntry_t entry;
    std::vector<int32_t> details;
  };
  std::vector<Entry> entries;
};

class UserStatCallbacks;

struct StatsState {
  bool received = false;
  bool storePending = false;
  std::unique_ptr<UserStatCallbacks> callbacks;
  std::vector<LeaderboardInfo> leaderboards;
  std::vector<QueuedLeaderboardRequest> queue;  // front = index 0
  std::map<int32_t, DownloadResult*> downloads;
  int32_t nextPostId = 1;
};
StatsState stats;

ISteamUserStats* UserStats() { return Steam().userStats; }
bool LoggedOn() { return Steam().user != nullptr && Steam().user->BLoggedOn(); }

class UserStatCallbacks {
 public:
  UserStatCallbacks()
      : stored_(this, &UserStatCallbacks::OnStored),
        achievementStored_(this, &UserStatCallbacks::OnAchievementStored),
        received_(this, &UserStatCallbacks::OnReceived) {}

  void OnStored(UserStatsStored_t* record) {
    if (!Steam_IsOwnGameId(record->gameId)) return;
    if (record->result == kStoreResultOK) {
      OutputConsole->Output("StoreStats - success\n");
    } else if (record->result == kStoreResultInvalidParam) {
      OutputConsole->Output("StoreStats - some failed to validate\n");
    } else {
      OutputConsole->Output("Error storing stats\n");
    }
  }
  void OnAchievementStored(UserAchievementStored_t* record) {
    if (Steam_IsOwnGameId(record->gameId)) OutputConsole->Output("achievement store SUCCESS\n");
  }
  void OnReceived(UserStatsReceived_t* record) {
    if (!Steam_IsOwnGameId(record->gameId)) return;
    if (record->result == kStoreResultOK) {
      OutputConsole->Output("Received stats and achievements from Steam\n");
      stats.received = true;
    } else {
      OutputConsole->Output("RequestStats - failed: %d\n", record->result);
    }
  }

 private:
  CCallback<UserStatsStored_t, UserStatCallbacks> stored_;
  CCallback<UserAchievementStored_t, UserStatCallbacks> achievementStored_;
  CCallback<UserStatsReceived_t, UserStatCallbacks> received_;
};

double ChangeResult(bool accepted) {
  if (!accepted) return 0.0;
  stats.storePending = true;
  return 1.0;
}

LeaderboardInfo* FindLeaderboardInfo(const std::string& name) {
  for (LeaderboardInfo& info : stats.leaderboards) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Call results

class CLeaderboardUploadHandler final : public CCallResult<LeaderboardScoreUploaded_t> {
 public:
  explicit CLeaderboardUploadHandler(int32_t postId) : postId_(postId) {}

 protected:
  void OnResult(LeaderboardScoreUploaded_t* record, bool ioFailure) override {
    const char* name = UserStats()->GetLeaderboardName(record->leaderboard);
    if (name == nullptr) name = "";
    double success = 0.0;
    double updated = 0.0;
    if (ioFailure) {
      OutputConsole->Output("IO Error uploading score %d to \"%s\"\n", record->score, name);
    } else if (record->success != 0) {
      OutputConsole->Output(record->scoreChanged != 0 ? "uploaded score %d to lb %s - score was updated\n"
                                                      : "uploaded score %d to lb %s - score was not updated\n",
                            record->score, name);
      success = 1.0;
      updated = record->scoreChanged != 0 ? 1.0 : 0.0;
    } else {
      OutputConsole->Output("Failed to upload score %d to \"%s\"\n", record->score, name);
    }
    const DsMapPair pairs[] = {
        {"event_type", 0, "leaderboard_upload"}, {"lb_name", 0, name},
        {"success", success, nullptr},           {"updated", updated, nullptr},
        {"post_id", double(postId_), nullptr},   {"score", double(record->score), nullptr},
    };
    PostAsyncEvent(CreateDsMapFromPairs(int32_t(std::size(pairs)), pairs), kAsyncEventStore);
    delete this;
  }

 private:
  int32_t postId_;
};

class CLeaderboardDownloadHandler final : public CCallResult<LeaderboardScoresDownloaded_t> {
 public:
  explicit CLeaderboardDownloadHandler(int32_t requestId) : requestId_(requestId) {}

 protected:
  void OnResult(LeaderboardScoresDownloaded_t* record, bool ioFailure) override {
    const auto found = stats.downloads.find(requestId_);
    if (found == stats.downloads.end()) {
      OutputConsole->Output("ERROR: failed to identify context for leaderboard download result\n");
      delete this;
      return;
    }
    DownloadResult& result = *found->second;
    if (ioFailure) {
      OutputConsole->Output("Download leaderboard scores: IO Failure\n");
    } else {
      result.success = true;
      const char* name = UserStats()->GetLeaderboardName(record->leaderboard);
      result.name = LeaderboardName(name);
      const int32_t count = std::clamp(record->entryCount, 0, kLeaderboardMaxEntries);
      OutputConsole->Output("got scores for lb:%s %d entries\n", result.name.c_str(), count);
      for (int32_t i = 0; i < count; ++i) {
        DownloadResult::Entry entry{};
        int32_t details[kLeaderboardMaxDetails] = {};
        UserStats()->GetDownloadedLeaderboardEntry(record->entries, i, &entry.entry, details, kLeaderboardMaxDetails);
        const int32_t kept = std::clamp(entry.entry.details, 0, kLeaderboardMaxDetails);
        entry.details.assign(details, details + kept);
        result.entries.push_back(std::move(entry));
      }
    }
    CompleteAsyncRequest(requestId_, result.success ? 1 : -1, nullptr, 0, 0);
    delete this;
  }

 private:
  int32_t requestId_;
};

void SendUpload(SteamLeaderboard_t handle, const QueuedLeaderboardRequest& request) {
  auto* handler = new CLeaderboardUploadHandler(request.postId);
  handler->Arm(UserStats()->UploadLeaderboardScore(handle, request.force ? kUploadForceUpdate : kUploadKeepBest,
                                                   request.score, request.details.data(),
                                                   int32_t(request.details.size())));
}

void SendDownload(SteamLeaderboard_t handle, const QueuedLeaderboardRequest& request) {
  auto* handler = new CLeaderboardDownloadHandler(request.requestId);
  handler->Arm(UserStats()->DownloadLeaderboardEntries(handle, request.type, request.start, request.end));
}

void FailDownload(int32_t requestId) { CompleteAsyncRequest(requestId, -1, nullptr, 0, 0); }

void SendQueued() {
  for (size_t i = 0; i < stats.queue.size();) {
    const QueuedLeaderboardRequest& request = stats.queue[i];
    const LeaderboardInfo* info = FindLeaderboardInfo(request.name);
    if (info == nullptr || !info->found) {
      ++i;
      continue;
    }
    const char* name = UserStats()->GetLeaderboardName(info->handle);
    if (request.upload) {
      OutputConsole->Output("Sending queued LB post: %s, %d \n", name, request.score);
      SendUpload(info->handle, request);
    } else {
      OutputConsole->Output("Sending queued LB get: %s, %d, %d, %d, %d \n", name, request.requestId, request.type,
                            request.start, request.end);
      SendDownload(info->handle, request);
    }
    stats.queue.erase(stats.queue.begin() + std::ptrdiff_t(i));
  }
}

class CLeaderboardFindHandler final : public CCallResult<LeaderboardFindResult_t> {
 public:
  CLeaderboardFindHandler(std::string name, bool create, int32_t sort, int32_t display)
      : name_(std::move(name)), create_(create), sort_(sort), display_(display) {}

  void Send() {
    Arm(create_ ? UserStats()->FindOrCreateLeaderboard(name_.c_str(), sort_, display_)
                : UserStats()->FindLeaderboard(name_.c_str()));
  }

 protected:
  void OnResult(LeaderboardFindResult_t* record, bool ioFailure) override {
    LeaderboardInfo* info = FindLeaderboardInfo(name_);
    if (info == nullptr) {
      OutputConsole->Output("ERROR: failed to find entry for leaderboard: %s\n", name_.c_str());
    } else if (ioFailure) {
      OutputConsole->Output("IO Error finding leaderboard \"%s\" - retrying\n", name_.c_str());
      Send();
      return;  // the one handler that stays alive
    } else if (record->found != 0) {
      OutputConsole->Output("found leaderboard: %s\n", name_.c_str());
      info->found = true;
      info->handle = record->leaderboard;
      SendQueued();
    } else {
      OutputConsole->Output("Failed to find leaderboard \"%s\"\n", name_.c_str());
      DropLeaderboard(*info);
    }
    delete this;
  }

 private:
  // The leaderboard does not exist: its queued requests go (a download
  // ends in a failure event) and its record leaves the table.
  void DropLeaderboard(LeaderboardInfo& info) {
    const std::string name = info.name;
    for (size_t i = 0; i < stats.queue.size();) {
      if (stats.queue[i].name != name) {
        ++i;
        continue;
      }
      if (!stats.queue[i].upload) FailDownload(stats.queue[i].requestId);
      stats.queue.erase(stats.queue.begin() + std::ptrdiff_t(i));
    }
    info = stats.leaderboards.back();
    stats.leaderboards.pop_back();
  }

  std::string name_;
  bool create_;
  int32_t sort_, display_;
};

// True with the handle when the leaderboard is known; otherwise a find is
// sent (once per name) and the caller queues its request.
bool FindLeaderboard(const std::string& name, SteamLeaderboard_t& handle) {
  if (const LeaderboardInfo* info = FindLeaderboardInfo(name)) {
    handle = info->handle;
    return info->found;
  }
  stats.leaderboards.push_back({0, name, false, false});
  (new CLeaderboardFindHandler(name, false, 0, 0))->Send();
  return false;
}

// The first `length` bytes of the buffer (up to its position) as detail
// words; none for a missing buffer or an empty one.
std::vector<int32_t> DetailsFromBuffer(int32_t bufferIndex) {
  if (bufferIndex < 0) return {};
  IBuffer* buffer = GetBufferByIndex(bufferIndex);
  if (buffer == nullptr) {
    OutputConsole->Output("buffer index %d does not exist - no data will be uploaded\n", bufferIndex);
    return {};
  }
  int32_t length = std::min(buffer->position, buffer->size);
  if (length < 1) return {};
  if (length > kLeaderboardDetailBytes) {
    OutputConsole->Output(
        "steam_upload_score_buffer: requested upload of %d bytes was truncated to max of 256 bytes\n", length);
    length = kLeaderboardDetailBytes;
  }
  uint8_t block[kLeaderboardDetailBytes] = {};
  std::memcpy(block, buffer->data, size_t(length));
  std::vector<int32_t> words(size_t(length + 3) / 4);
  std::memcpy(words.data(), block, words.size() * 4);
  return words;
}

// ---------------------------------------------------------------------------
// The download event

std::string Escaped(const char* text) {
  std::string escaped;
  for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
    if (*c == '"' || *c == '\\') escaped += '\\';
    escaped += *c;
  }
  return escaped;
}

std::string EntriesText(const DownloadResult& result) {
  std::string text = "{\n\"entries\": [\n";
  for (size_t i = 0; i < result.entries.size(); ++i) {
    const DownloadResult::Entry& entry = result.entries[i];
    const char* persona = Steam().friends != nullptr ? Steam().friends->GetFriendPersonaName(entry.entry.user) : "";
    text += "{ \"name\":\"" + Escaped(persona) + "\" , \"score\":" + std::to_string(entry.entry.score) +
            " , \"rank\":" + std::to_string(entry.entry.globalRank);
    if (!entry.details.empty()) {
      std::vector<char> data((entry.details.size() * 4 + 2) / 3 * 4 + 1);
      Base64Encode(entry.details.data(), entry.details.size() * 4, data.data());
      text += std::string(", \"data\":\"") + data.data() + "\" }";
    } else {
      text += " }";
    }
    text += i + 1 < result.entries.size() ? ",\n" : "\n";
  }
  return text + "]}";
}

int BuildDownloadEvent(HTTP_REQ_CONTEXT* request, void* payload, int32_t* map) {
  const auto* result = static_cast<const DownloadResult*>(payload);
  const bool success = request->httpStatus == 1;
  const std::string entries = success ? EntriesText(*result) : "";
  const DsMapPair pairs[] = {
      {"event_type", 0, "leaderboard_download"},
      {"id", double(result->requestId), nullptr},
      {"status", success ? 0.0 : -1.0, nullptr},
      {"lb_name", 0, success ? result->name.c_str() : nullptr},
      {"num_entries", success ? double(result->entries.size()) : 0.0, nullptr},
      {"entries", 0, success ? entries.c_str() : nullptr},
  };
  *map = CreateDsMapFromPairs(int32_t(std::size(pairs)), pairs);
  return kAsyncEventStore;
}

void FreeDownload(HTTP_REQ_CONTEXT* request) {
  auto* result = static_cast<DownloadResult*>(request->payload);
  stats.downloads.erase(result->requestId);
  delete result;
  request->payload = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Set-up and tear-down

void Steam_UserStats_Init() {
  stats.callbacks = std::make_unique<UserStatCallbacks>();
  stats.leaderboards.clear();
  stats.leaderboards.reserve(64);
  stats.received = false;
  stats.storePending = false;
  if (UserStats() != nullptr) UserStats()->RequestCurrentStats();
}

void Steam_UserStats_Final() {
  stats.callbacks.reset();
  stats.leaderboards.clear();
  stats.queue.clear();
  stats.received = false;
  stats.storePending = false;
}

bool Steam_StatsReceived() { return stats.received; }
bool Steam_StatsStorePending() { return stats.storePending; }
void Steam_ClearStatsStorePending() { stats.storePending = false; }

// ---------------------------------------------------------------------------
// Statistics and achievements

double Steam_GetAchievement(const char* name) {
  if (!stats.received || UserStats() == nullptr) return 0.0;
  bool achieved = false;
  if (!UserStats()->GetAchievement(name, &achieved)) return 0.0;
  return achieved ? 1.0 : 0.0;
}

double Steam_SetAchievement(const char* name) {
  if (!stats.received || UserStats() == nullptr) return 0.0;
  return ChangeResult(UserStats()->SetAchievement(name));
}

double Steam_ClearAchievement(const char* name) {
  if (!stats.received || UserStats() == nullptr) return 0.0;
  return ChangeResult(UserStats()->ClearAchievement(name));
}

double Steam_GetStatInt(const char* name) {
  int32_t value = 0;
  if (!stats.received || UserStats() == nullptr || !UserStats()->GetStat(name, &value)) return 0.0;
  return double(value);
}

double Steam_GetStatFloat(const char* name) {
  float value = 0.0f;
  if (!stats.received || UserStats() == nullptr || !UserStats()->GetStat(name, &value)) return 0.0;
  return double(value);
}

double Steam_SetStatInt(const char* name, int32_t value) {
  if (!stats.received || UserStats() == nullptr) return 0.0;
  return ChangeResult(UserStats()->SetStat(name, value));
}

double Steam_SetStatFloat(const char* name, double value) {
  if (!stats.received || UserStats() == nullptr) return 0.0;
  return ChangeResult(UserStats()->SetStat(name, float(value)));
}

double Steam_SetStatAvgRate(const char* name, double count, double seconds) {
  if (!stats.received || UserStats() == nullptr) return 0.0;
  return ChangeResult(UserStats()->UpdateAvgRateStat(name, float(count), seconds));
}

void Steam_ResetAllStats(bool achievementsToo) {
  if (!stats.received || UserStats() == nullptr) return;
  UserStats()->ResetAllStats(achievementsToo);
  stats.storePending = true;
}

bool Steam_StatsReady() { return stats.received; }

// ---------------------------------------------------------------------------
// Leaderboards

double Steam_CreateLeaderboard(const char* name, int32_t sort, int32_t display) {
  if (!LoggedOn() || UserStats() == nullptr) {
    OutputConsole->Output("Create leaderboard failed: must be logged on\n");
    return 0.0;
  }
  const std::string kept = LeaderboardName(name);
  LeaderboardInfo* info = FindLeaderboardInfo(kept);
  if (info == nullptr) {
    stats.leaderboards.push_back({0, kept, false, false});
    info = &stats.leaderboards.back();
  }
  if (info->found || info->createRequested) return 1.0;
  info->createRequested = true;
  (new CLeaderboardFindHandler(kept, true, sort, display))->Send();
  return 1.0;
}

double Steam_UploadScore(const char* name, int32_t score, int32_t bufferIndex, bool forceUpdate) {
  if (!LoggedOn() || UserStats() == nullptr) {
    OutputConsole->Output("Upload score failed: must be logged on\n");
    return -1.0;
  }
  QueuedLeaderboardRequest request;
  request.name = LeaderboardName(name);
  request.score = score;
  request.postId = stats.nextPostId;
  request.force = forceUpdate;
  request.details = DetailsFromBuffer(bufferIndex);
  SteamLeaderboard_t handle = 0;
  if (FindLeaderboard(request.name, handle)) {
    SendUpload(handle, request);
  } else {
    stats.queue.insert(stats.queue.begin(), std::move(request));
  }
  return double(stats.nextPostId++);
}

double Steam_DownloadScores(const char* name, int32_t type, int32_t start, int32_t end) {
  if (!LoggedOn() || UserStats() == nullptr) {
    OutputConsole->Output("Download scores failed: must be logged on\n");
    return -1.0;
  }
  auto* result = new DownloadResult();
  auto* record = new HTTP_REQ_CONTEXT(nullptr, 0, BuildDownloadEvent, FreeDownload, result, false);
  result->requestId = record->id;
  stats.downloads[record->id] = result;
  QueuedLeaderboardRequest request;
  request.name = LeaderboardName(name);
  request.upload = false;
  request.type = type;
  request.start = start;
  request.end = end;
  request.requestId = record->id;
  SteamLeaderboard_t handle = 0;
  if (FindLeaderboard(request.name, handle)) {
    SendDownload(handle, request);
  } else {
    stats.queue.insert(stats.queue.begin(), std::move(request));
  }
  return double(record->id);
}

// ---------------------------------------------------------------------------
// Screenshots

double Steam_IsScreenshotRequested() { return Steam_TakeScreenshotRequest() ? 1.0 : 0.0; }

double Steam_SendScreenshot(const char* fileName, int32_t width, int32_t height) {
  std::string path;
  if (FileExistsInSaveArea(fileName)) {
    path = SaveAreaPathOf(fileName);
  } else if (FileExistsInBundle(fileName)) {
    path = BundlePathOf(fileName);
  } else {
    OutputConsole->Output("steam_send_screenshot: failed to find file %s\n", fileName);
    return -1.0;
  }
  if (Steam().screenshots == nullptr) return -1.0;
  return double(Steam().screenshots->AddScreenshotToLibrary(path.c_str(), nullptr, width, height));
}
