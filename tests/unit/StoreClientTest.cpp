// The store client: when it is loaded and when not, its failure paths, and
// with a fake client behind the opener the store built-ins the game calls,
// statistics with the deferred store, the overlay and screenshot handlers,
// leaderboards and cloud files.
#include "runtime/Steam/SteamClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/win32/Process.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_Steam.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Run/GameHeader.h"
#include "tests/support/GameDataFixtures.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FakeStoreClient.h"
#include "tests/unit/FileTestSupport.h"

namespace {

std::string AppIdFile() { return HostFolderOf(HostExecutablePath()) + "steam_appid.txt"; }

class StoreClientTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    Steam_Reset();
    FakeStoreClient::Current() = &fake_;
    SetStoreClientOpener(FakeStoreClient::Open);
    GameHeader.storeAppId = 0;
    FreeBuiltinFunctions();
    RegisterMathFunctions();
    DropAsyncRequests();
  }
  void TearDown() override {
    Steam_Reset();
    SetStoreClientOpener(nullptr);
    FakeStoreClient::Current() = nullptr;
    GameHeader.storeAppId = 0;
    DropAsyncRequests();
    FreeBuiltinFunctions();
    ResetDsTables();
    FileTest::TearDown();
  }

  // Registers the store built-ins, which starts the client first.
  void Start(int32_t appId) {
    GameHeader.storeAppId = appId;
    RegisterSteamFunctions();
  }
  void StartWithStats() {
    Start(-480);  // a negative id writes no id file
    ASSERT_TRUE(Steam_IsInitialised());
    fake_.Broadcast(UserStatsReceived_t{480, kStoreResultOK});
    Steam_Update();
  }

  FakeStoreClient fake_;
  TextCaptureConsole debug_;
  tagIConsole* savedDebug_ = nullptr;
};

TEST_F(StoreClientTest, WithoutAnApplicationIdNothingIsLoadedAndBuiltinsAnswerNotAvailable) {
  Start(0);
  EXPECT_FALSE(g_bSteamInitAttempted);
  EXPECT_EQ(console_.text, "");  // no id file, no library, no line
  EXPECT_EQ(CallBuiltin("steam_initialised", {}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("steam_get_achievement", {"ACH_WIN"}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("steam_current_game_language", {}).Text(), "");
  const CallResult id = CallBuiltin("steam_get_user_steam_id", {});
  EXPECT_EQ(id.Kind(), KIND_INT64);
  EXPECT_EQ(id.value().int64, -1);
  EXPECT_EQ(CallBuiltin("steam_activate_overlay_browser", {"x"}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("steam_reset_all_stats", {}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("steam_ugc_create_query_all", {0, 0, 1}).value().int64, -1);
  int index = -1;
  EXPECT_TRUE(FindFunctionIndex("steam_ugc_send_query", &index));
}

TEST_F(StoreClientTest, MissingLibraryTakesTheAbsentPath) {
  FakeStoreClient::Current() = nullptr;
  Start(-123456);
  EXPECT_EQ(console_.text.find("Failed to open"), std::string::npos);  // a negative id writes no file
  EXPECT_NE(console_.text.find("Steam being initialised with appId 123456\n"), std::string::npos);
  EXPECT_NE(console_.text.find("ERROR: Failed to load steam_api.dll error 126\n"), std::string::npos);
  EXPECT_NE(console_.text.find("SteamInit failed: Error loading steam_api.dll\n"), std::string::npos);
  EXPECT_TRUE(g_bSteamInitFailed);
  EXPECT_EQ(CallBuiltin("steam_initialised", {}).Real(), 0.0);
  console_.text.clear();
  Steam_Init();
  EXPECT_EQ(console_.text, "Steam already initialised\n");
}

TEST_F(StoreClientTest, StartFailuresLeaveTheStoreOff) {
  const struct {
    const char* what;
    void (*prepare)(FakeStoreClient&);
    const char* line;
  } cases[] = {
      {"entry point missing", [](FakeStoreClient& f) { f.missingEntryPoints.insert("SteamAPI_UnregisterCallResult"); },
       "ERROR: Failed to find function SteamAPI_UnregisterCallResult error 127\n"
       "Failed LoadSteamLib() call: Failed to find steam api functions\n"
       "SteamInit failed: Failed to find steam api functions\n"},
      {"client not running", [](FakeStoreClient& f) { f.initSafe = false; },
       "SteamInit failed: Steam must be running to play this game (SteamAPI_InitSafe() failed)\n"},
      {"no interfaces", [](FakeStoreClient& f) { f.offersClient = false; },
       "SteamInit failed: Steam client offered no interfaces\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Steam_Reset();
    fake_ = FakeStoreClient();
    console_.text.clear();
    c.prepare(fake_);
    Start(-480);  // a negative id writes no id file
    EXPECT_FALSE(Steam_IsInitialised());
    EXPECT_TRUE(g_bSteamInitFailed);
    EXPECT_NE(console_.text.find(c.line), std::string::npos) << console_.text;
    FreeBuiltinFunctions();
  }
}

TEST_F(StoreClientTest, StartedClientWritesTheIdFileAndAnswersTheGamesQuestions) {
  Start(123456);
  ASSERT_TRUE(Steam_IsInitialised());
  // The one test that writes the file beside the test program.
  EXPECT_EQ(fixtures::ReadTextFile(AppIdFile()), "123456");
  std::filesystem::remove(AppIdFile());
  EXPECT_NE(console_.text.find("LoadSteamLib and _steamInit both ok\n"), std::string::npos);
  EXPECT_EQ(CallBuiltin("steam_initialised", {}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("steam_current_game_language", {}).Text(), "french");
  const CallResult id = CallBuiltin("steam_get_user_steam_id", {});
  EXPECT_EQ(id.Kind(), KIND_INT64);
  EXPECT_EQ(uint64_t(id.value().int64), fake_.steamId);
  EXPECT_EQ(CallBuiltin("steam_get_user_account_id", {}).Real(), 0x42);
  EXPECT_EQ(CallBuiltin("steam_activate_overlay", {5}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("steam_activate_overlay", {6}).Real(), 0.0);
  EXPECT_EQ(fake_.calls.back(), "overlay Achievements");
}

TEST_F(StoreClientTest, AchievementsWaitForTheStatisticsAndStoreInALaterStep) {
  Start(-480);  // a negative id writes no id file
  EXPECT_EQ(CallBuiltin("steam_get_achievement", {"ACH_WIN"}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("steam_set_achievement", {"ACH_WIN"}).Real(), 0.0);
  EXPECT_TRUE(fake_.achieved.empty());
  // Statistics of another application are ignored.
  fake_.Broadcast(UserStatsReceived_t{999, kStoreResultOK});
  Steam_Update();
  EXPECT_EQ(CallBuiltin("steam_stats_ready", {}).Real(), 0.0);
  fake_.Broadcast(UserStatsReceived_t{480, kStoreResultOK});
  Steam_Update();
  EXPECT_NE(console_.text.find("Received stats and achievements from Steam\n"), std::string::npos);
  EXPECT_EQ(CallBuiltin("steam_set_achievement", {"ACH_WIN"}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("steam_get_achievement", {"ACH_WIN"}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("steam_get_achievement", {"NOT_A_NAME"}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("steam_set_stat_int", {"kills", 12}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("steam_get_stat_int", {"kills"}).Real(), 12.0);

  // The store goes out in the next step and is retried until it succeeds.
  fake_.storeStatsAnswer = false;
  Steam_Update();
  Steam_Update();
  fake_.storeStatsAnswer = true;
  Steam_Update();
  Steam_Update();
  EXPECT_EQ(std::count(fake_.calls.begin(), fake_.calls.end(), "StoreStats"), 3);
}

TEST_F(StoreClientTest, OverlayAndScreenshotRequests) {
  Start(-480);  // a negative id writes no id file
  for (uint8_t active : {1, 0, 1}) {
    fake_.Broadcast(GameOverlayActivated_t{active});
    Steam_Update();
    EXPECT_EQ(CallBuiltin("steam_is_overlay_activated", {}).Real(), double(active));
  }
  EXPECT_NE(console_.text.find("Steam overlay now active\nSteam overlay now inactive\nSteam overlay now active\n"),
            std::string::npos);

  fake_.Broadcast(ScreenshotRequested_t{});
  Steam_Update();
  EXPECT_EQ(CallBuiltin("steam_is_screenshot_requested", {}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("steam_is_screenshot_requested", {}).Real(), 0.0);

  EXPECT_EQ(CallBuiltin("steam_send_screenshot", {"screenshot.png", 1280, 720}).Real(), -1.0);
  EXPECT_NE(console_.text.find("steam_send_screenshot: failed to find file screenshot.png\n"), std::string::npos);
  fixtures::WriteTextFile(Save() + "screenshot.png", "png");
  EXPECT_EQ(CallBuiltin("steam_send_screenshot", {"screenshot.png", 1280, 720}).Real(), 77.0);
  EXPECT_EQ(fake_.calls.back(), "Screenshot " + Save() + "screenshot.png 1280x720");
}

TEST_F(StoreClientTest, UploadsWaitForTheLeaderboardFindAndPostTheirEvents) {
  StartWithStats();
  const double first = CallBuiltin("steam_upload_score", {"board", 10}).Real();
  const double second = CallBuiltin("steam_upload_score_ext", {"board", 20, 1}).Real();
  EXPECT_EQ(second, first + 1);
  ASSERT_EQ(std::count(fake_.calls.begin(), fake_.calls.end(), "FindLeaderboard board"), 1);
  const SteamAPICall_t findCall = 1;
  fake_.Complete(findCall, LeaderboardFindResult_t{99, 1});
  Steam_Update();
  // Queued requests go out later one first, each with its own method.
  const std::vector<std::string> expected = {"Upload 20 method 2 details 0", "Upload 10 method 1 details 0"};
  EXPECT_EQ(std::vector<std::string>(fake_.calls.end() - 2, fake_.calls.end()), expected);

  fake_.Complete(fake_.lastCall, LeaderboardScoreUploaded_t{1, 99, 10, 1});
  Steam_Update();
  static std::string seen;
  seen.clear();
  SetAsyncEventObserver([](int subtype, int32_t map) {
    CDS_Map* found = FindDsMap(map);
    ScriptValue key = Text("post_id");
    seen = std::to_string(subtype) + " post " + std::to_string(int(found->Find(key)->value.real));
    FreeValue(key);
  });
  ProcessAsyncEvents();
  SetAsyncEventObserver(nullptr);
  EXPECT_EQ(seen, "69 post " + std::to_string(int(first)));
}

TEST_F(StoreClientTest, DownloadOfAMissingLeaderboardEndsInAFailureEvent) {
  StartWithStats();
  const double id = CallBuiltin("steam_download_scores", {"nothing", 1, 10}).Real();
  EXPECT_EQ(id, AsyncRequestNextId() - 1);
  fake_.Complete(fake_.lastCall, LeaderboardFindResult_t{0, 0});
  Steam_Update();
  EXPECT_NE(console_.text.find("Failed to find leaderboard \"nothing\"\n"), std::string::npos);
  static std::vector<std::string> seen;
  seen.clear();
  SetAsyncEventObserver([](int, int32_t map) {
    CDS_Map* found = FindDsMap(map);
    for (const char* name : {"event_type", "status", "lb_name", "entries"}) {
      ScriptValue key = Text(name);
      const ScriptValue& value = found->Find(key)->value;
      seen.push_back(value.Kind() == KIND_STRING ? TextOf(value) : std::to_string(int(value.real)));
      FreeValue(key);
    }
  });
  ProcessAsyncEvents();
  SetAsyncEventObserver(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaderboard_download", "-1", "0", "0"}));
}

TEST_F(StoreClientTest, DownloadedEntriesBecomeJsonText) {
  StartWithStats();
  CallBuiltin("steam_download_friends_scores", {"board"});
  fake_.Complete(fake_.lastCall, LeaderboardFindResult_t{5, 1});
  Steam_Update();
  EXPECT_EQ(fake_.calls.back(), "Download 2 0 0");
  fake_.Complete(fake_.lastCall, LeaderboardScoresDownloaded_t{5, 1, 2});
  Steam_Update();
  static std::string entries;
  SetAsyncEventObserver([](int, int32_t map) {
    ScriptValue key = Text("entries");
    entries = TextOf(FindDsMap(map)->Find(key)->value);
    FreeValue(key);
  });
  ProcessAsyncEvents();
  SetAsyncEventObserver(nullptr);
  EXPECT_EQ(entries,
            "{\n\"entries\": [\n{ \"name\":\"Ace \\\"Red\\\"\" , \"score\":1000 , \"rank\":1, \"data\":\"RENCQQ==\" },\n"
            "{ \"name\":\"Wing\" , \"score\":999 , \"rank\":2 }\n]}");
}

TEST_F(StoreClientTest, CloudFilesAndPublishing) {
  StartWithStats();
  EXPECT_EQ(CallBuiltin("steam_file_write", {"save.txt", "hello", 5}).Real(), 1.0);
  EXPECT_EQ(std::vector<std::string>(fake_.calls.end() - 3, fake_.calls.end()),
            (std::vector<std::string>{"FileForget save.txt", "FileWrite save.txt", "SetSyncPlatforms save.txt"}));
  EXPECT_EQ(CallBuiltin("steam_file_read", {"save.txt"}).Text(), "hello");
  EXPECT_EQ(CallBuiltin("steam_file_size", {"save.txt"}).Real(), 5.0);
  EXPECT_EQ(CallBuiltin("steam_file_read", {"missing.txt"}).Text(), "");
  EXPECT_EQ(CallBuiltin("steam_get_quota_free", {}).Real(), 600.0);
  EXPECT_EQ(CallBuiltin("steam_file_share", {"missing.txt"}).Real(), 0.0);
  EXPECT_NE(console_.text.find("File share failed: \"missing.txt\" does not exist, must write first\n"),
            std::string::npos);

  EXPECT_EQ(CallBuiltin("steam_publish_workshop_file", {"save.txt", "", "Title", "Text"}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("steam_publish_workshop_file", {"save.txt", "", "Title", "Text"}).Real(), 0.0);
  EXPECT_NE(console_.text.find("Workshop publish already in progress...\n"), std::string::npos);
  fake_.Complete(fake_.lastCall, RemoteStorageFileShareResult_t{kStoreResultOK, 0});
  Steam_Update();
  EXPECT_EQ(fake_.calls.back(), "Publish save.txt");
  fake_.Complete(fake_.lastCall, RemoteStoragePublishFileResult_t{kStoreResultOK, 1});
  Steam_Update();
  EXPECT_NE(console_.text.find("workshop publish success\n"), std::string::npos);
}

// The keys of the last store event the asynchronous pass delivers, as
// "key=value" texts (numbers whole).
std::vector<std::string> DeliverStoreEvents(std::initializer_list<const char*> keys) {
  static std::vector<std::string> seen;
  static std::vector<const char*> wanted;
  seen.clear();
  wanted.assign(keys);
  SetAsyncEventObserver([](int, int32_t map) {
    seen.clear();
    for (const char* name : wanted) {
      ScriptValue key = Text(name);
      const MapEntry* entry = FindDsMap(map)->Find(key);
      FreeValue(key);
      std::string value = "<none>";
      if (entry != nullptr) {
        const ScriptValue& v = entry->value;
        value = v.Kind() == KIND_STRING  ? TextOf(v)
                : v.Kind() == KIND_INT64 ? std::to_string(v.int64)
                                         : std::to_string(int64_t(v.real));
      }
      seen.push_back(std::string(name) + "=" + value);
    }
  });
  ProcessAsyncEvents();
  SetAsyncEventObserver(nullptr);
  return seen;
}

TEST_F(StoreClientTest, QueryResultsListOnlyTheItemsWhoseDetailsCanBeRead) {
  StartWithStats();
  const CallResult query = CallBuiltin("steam_ugc_create_query_all", {0, 0, 1});
  ASSERT_EQ(query.Kind(), KIND_INT64);
  const double id = CallBuiltin("steam_ugc_send_query", {query.value()}).Real();
  fake_.queryResultReadable = {true, false, true};
  fake_.Complete(fake_.lastCall, SteamUGCQueryCompleted_t{501, kStoreResultOK, 3, 7, false});
  Steam_Update();
  std::vector<std::string> seen = DeliverStoreEvents({"id", "event_type", "num_results", "total_matching"});
  EXPECT_EQ(seen, (std::vector<std::string>{"id=" + std::to_string(int(id)), "event_type=ugc_query",
                                            "num_results=3", "total_matching=7"}));
  EXPECT_EQ(fake_.calls.back(), "ReleaseQuery 501");

  // The results list is checked through the list the map owns.
  CallBuiltin("steam_ugc_send_query", {query.value()});
  fake_.Complete(fake_.lastCall, SteamUGCQueryCompleted_t{501, kStoreResultOK, 3, 3, false});
  Steam_Update();
  static int32_t listed = -1;
  SetAsyncEventObserver([](int, int32_t map) {
    ScriptValue key = Text("results_list");
    const MapEntry* entry = FindDsMap(map)->Find(key);
    FreeValue(key);
    listed = entry != nullptr ? FindDsList(int32_t(entry->value.real))->Count() : -1;
  });
  ProcessAsyncEvents();
  SetAsyncEventObserver(nullptr);
  EXPECT_EQ(listed, 2);

  // No results: no list.
  CallBuiltin("steam_ugc_send_query", {query.value()});
  fake_.Complete(fake_.lastCall, SteamUGCQueryCompleted_t{501, kStoreResultOK, 0, 0, true});
  Steam_Update();
  EXPECT_EQ(DeliverStoreEvents({"results_list", "cached_data"}),
            (std::vector<std::string>{"results_list=<none>", "cached_data=1"}));
}

TEST_F(StoreClientTest, InstalledItemFolderIsOpenedBeforeItsEvent) {
  const std::string folder = Outside() + "item42";
  std::filesystem::create_directories(folder);
  fixtures::WriteTextFile(folder + "/level.txt", "x");
  fake_.installedFolders[42] = folder;
  fake_.installedFolders[43] = Outside() + "legacy/item.bin";
  fake_.legacyItems.insert(43);
  StartWithStats();
  EXPECT_FALSE(AllowList_HasPrefixOf(SaveAreaAllowList, (folder + "/level.txt").c_str()));
  fake_.Broadcast(ItemInstalled_t{480, 42});
  fake_.Broadcast(ItemInstalled_t{480, 43});
  Steam_Update();
  EXPECT_TRUE(AllowList_HasPrefixOf(SaveAreaAllowList, (folder + "/level.txt").c_str()));
  EXPECT_TRUE(AllowList_HasPrefixOf(SaveAreaAllowList, (Outside() + "legacy/other.bin").c_str()));
  EXPECT_EQ(DeliverStoreEvents({"event_type", "published_file_id"}),
            (std::vector<std::string>{"event_type=ugc_item_installed", "published_file_id=43"}));
}

TEST_F(StoreClientTest, ItemUpdatesTagsProgressAndRefusedCalls) {
  StartWithStats();
  const CallResult update = CallBuiltin("steam_ugc_start_item_update", {480, 7});
  ASSERT_EQ(update.Kind(), KIND_INT64);
  ScriptValue tags = MakeUndefinedValue();
  ScriptValue element = Text("space");
  WriteVariableSlot(tags, element, 0);
  WriteVariableSlot(tags, MakeRealValue(2), 1);
  WriteVariableSlot(tags, MakeRealValue(3), 2);
  EXPECT_EQ(CallBuiltin("steam_ugc_set_item_tags", {update.value(), Arg(tags)}).Real(), 1.0);
  EXPECT_EQ(fake_.lastTags, (std::vector<std::string>{"space"}));
  FreeValue(element);
  FreeValue(tags);
  EXPECT_EQ(CallBuiltin("steam_ugc_set_item_content", {update.value(), "nowhere"}).Real(), 0.0);
  EXPECT_NE(console_.text.find("ERROR:failed to find content directory nowhere\n"), std::string::npos);
  EXPECT_EQ(CallBuiltin("steam_ugc_get_item_update_progress", {update.value(), -1}).Real(), 1.0);

  // A call the client refuses still answers an id; no event follows.
  const size_t armed = fake_.ArmedCount();
  EXPECT_GE(CallBuiltin("steam_ugc_unsubscribe_item", {7}).Real(), 0.0);
  EXPECT_EQ(fake_.ArmedCount(), armed);
  // Downloads stay inside the save area.
  EXPECT_EQ(CallBuiltin("steam_ugc_download", {5, "../escape.bin"}).Real(), -1.0);
  EXPECT_GE(CallBuiltin("steam_ugc_download", {5, "mods/item.bin"}).Real(), 0.0);
  EXPECT_EQ(fake_.calls.back(), "Download 5 to " + Save() + "mods/item.bin");
}

TEST_F(StoreClientTest, ShutdownWithoutAStartedClientSaysSo) {
  savedDebug_ = DebugConsole;
  DebugConsole = &debug_;
  Steam_Shutdown();
  DebugConsole = savedDebug_;
  EXPECT_EQ(debug_.text, "Not shutting down steam as it is not initialised\n");
}

}  // namespace
