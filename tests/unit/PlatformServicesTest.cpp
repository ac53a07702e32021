// The platform services' own machinery: the achievement cache file and its
// pump, the OS pause event of the platform step, the queue of script calls
// from platform code, and the OS layer's URL and language rules.
#include "runtime/Extension/PlatformServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "host/win32/PlatformQueries.h"
#include "runtime/DataStructures/DsQueue.h"
#include "runtime/Extension/AchievementCache.h"
#include "tests/fuzz/AchievementCacheFuzz.h"
#include "tests/support/GameDataFixtures.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

// Two records {1, "ach_a", 7} and {2, "board", 1.5f} as the file holds them.
const std::vector<uint8_t> kTwoRecords = {
    0x01, 0x00, 0x00, 0x00, 'a', 'c', 'h', '_', 'a', 0x00, 0x07, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 'b', 'o', 'a', 'r', 'd', 0x00, 0x00, 0x00, 0xC0, 0x3F,
};

class PlatformServicesTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    AchievementCache_Clear();
    SetAchievementsAvailable(false);
    PlatformServices_Reset();
    savedDebug_ = DebugConsole;
    DebugConsole = &debug_;
  }
  void TearDown() override {
    AchievementCache_Clear();
    SetAchievementsAvailable(false);
    PlatformServices_Reset();
    DebugConsole = savedDebug_;
    FileTest::TearDown();
  }

  std::string CacheFile() const { return Save() + AchievementCacheFileName(); }
  std::vector<uint8_t> CacheBytes() const {
    std::ifstream file(CacheFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  TextCaptureConsole debug_;
  tagIConsole* savedDebug_ = nullptr;
};

TEST_F(PlatformServicesTest, CacheFileLoadsInOrderAndIsRewrittenTheSame) {
  EXPECT_EQ(AchievementCacheFileName(), "playerachievementcache.dat");
  fixtures::WriteFile(CacheFile(), kTwoRecords);
  AchievementCache_Load();
  const std::vector<AchievementCacheRecord> records = AchievementCache_Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, 1u);
  EXPECT_EQ(records[0].name, "ach_a");
  EXPECT_EQ(records[0].value, 7u);
  EXPECT_EQ(records[1].name, "board");
  float value;
  std::memcpy(&value, &records[1].value, 4);
  EXPECT_EQ(value, 1.5f);
  EXPECT_EQ(CacheBytes(), kTwoRecords);
}

TEST_F(PlatformServicesTest, DamagedCacheFilesKeepOnlyTheWholeRecords) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t kept;
  } cases[] = {
      {"truncated value", {kTwoRecords.begin(), kTwoRecords.end() - 2}, 1},
      {"name without its end", {1, 0, 0, 0, 'a', 'b'}, 0},
      {"only a kind", {1, 0, 0, 0}, 0},
      {"empty", {}, 0},
      {"empty name", {5, 0, 0, 0, 0, 1, 2, 3, 4}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunAchievementCacheInput(c.bytes.data(), c.bytes.size()), c.kept) << c.what;
  }
}

TEST_F(PlatformServicesTest, CacheRefusesPastItsLimitAndAnEmptyListLeavesTheFile) {
  // A file of one record more than the limit loads up to the limit.
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i <= kAchievementCacheLimit; ++i) {
    bytes.insert(bytes.end(), {1, 0, 0, 0, 'a', 0, uint8_t(i), 0, 0, 0});
  }
  fixtures::WriteFile(CacheFile(), bytes);
  AchievementCache_Load();
  EXPECT_EQ(AchievementCache_Records().size(), size_t(kAchievementCacheLimit));
  const auto written = std::filesystem::last_write_time(CacheFile());
  const auto size = std::filesystem::file_size(CacheFile());
  EXPECT_FALSE(AchievementCache_Add(1, "refused", 0));
  EXPECT_EQ(AchievementCache_Records().size(), size_t(kAchievementCacheLimit));
  EXPECT_EQ(std::filesystem::file_size(CacheFile()), size);
  EXPECT_EQ(std::filesystem::last_write_time(CacheFile()), written);

  AchievementCache_Clear();
  EXPECT_FALSE(AchievementCache_Save());  // nothing to write: the old file stays
  EXPECT_EQ(std::filesystem::file_size(CacheFile()), size);
}

TEST_F(PlatformServicesTest, PumpPostsDropsAndBacksOffByThePlatformsAnswer) {
  AchievementCache_Add(1, "first", 1);
  AchievementCache_Add(9, "odd kind", 0);
  AchievementCache_Add(2, "second", 0);
  // Unavailable: the pump does nothing.
  AchievementCache_Pump();
  EXPECT_EQ(AchievementCache_PumpState(), ACHIEVEMENT_PUMP_IDLE);

  SetAchievementsAvailable(true);
  AchievementCache_Pump();  // "first" handed over
  EXPECT_EQ(AchievementCache_PumpState(), ACHIEVEMENT_PUMP_WAITING);
  AchievementCache_ReportPosted(false);
  AchievementCache_Pump();  // failed: to the back, back-off
  EXPECT_EQ(AchievementCache_PumpState(), ACHIEVEMENT_PUMP_BACK_OFF);
  EXPECT_EQ(AchievementCache_Records().back().name, "first");
  // The next record is handed over 602 steps after the failure was seen.
  for (int step = 0; step < kAchievementBackOffSteps; ++step) AchievementCache_Pump();
  EXPECT_EQ(AchievementCache_PumpState(), ACHIEVEMENT_PUMP_BACK_OFF);
  AchievementCache_Pump();
  EXPECT_EQ(AchievementCache_PumpState(), ACHIEVEMENT_PUMP_IDLE);
  AchievementCache_Pump();  // a kind the pump cannot post is dropped at once
  EXPECT_EQ(AchievementCache_PumpState(), ACHIEVEMENT_PUMP_BACK_OFF);
  ASSERT_EQ(AchievementCache_Records().size(), 2u);
  EXPECT_EQ(AchievementCache_Records().front().name, "second");
}

TEST_F(PlatformServicesTest, PostedRecordLeavesTheList) {
  AchievementCache_Add(3, "score", 0);
  SetAchievementsAvailable(true);
  AchievementCache_Pump();
  AchievementCache_ReportPosted(true);
  AchievementCache_Pump();
  EXPECT_TRUE(AchievementCache_Records().empty());
  EXPECT_EQ(AchievementCache_PumpState(), ACHIEVEMENT_PUMP_IDLE);
}

TEST_F(PlatformServicesTest, PauseEventHoldsForExactlyOneStep) {
  OSPause_Register();
  EXPECT_FALSE(OSPause_ThisFrame());
  PlatformServices_Step();
  EXPECT_TRUE(OSPause_ThisFrame());
  PlatformServices_Step();
  EXPECT_FALSE(OSPause_ThisFrame());
  PlatformServices_Step();
  EXPECT_EQ(debug_.text, "Pause event has been registered for this frame\nPause event has been unregistered\n");
}

TEST_F(PlatformServicesTest, CallbackQueueSkipsEntriesThatNameNoScript) {
  ResetDsTables();
  ScriptCallbackQueueIndex = CreateDsQueue();
  CDS_Queue* queue = FindDsQueue(ScriptCallbackQueueIndex);
  ScriptValue notAScript = Text("not a script");
  queue->Enqueue(notAScript);
  FreeValue(notAScript);
  queue->Enqueue(MakeRealValue(-1));
  ScriptCallbackQueue_Run();
  EXPECT_TRUE(queue->Empty());
  ResetDsTables();
}

TEST_F(PlatformServicesTest, UrlSlashesAndSchemes) {
  const struct {
    const char* given;
    const char* normalised;
  } slashes[] = {
      {"http://a.b//c///d", "http://a.b/c/d"},
      {"http:\\\\a.b\\c", "http://a.b/c"},
      {"//host/x", "/host/x"},
      {"https:///x", "https://x"},
  };
  for (const auto& c : slashes) EXPECT_EQ(NormaliseUrlSlashes(c.given), c.normalised) << c.given;

  for (const char* allowed : {"http://x", "HTTPS://x", "mailto:a@b"}) EXPECT_TRUE(HostUrlSchemeAllowed(allowed));
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x", "no scheme",
                              "http://x\n--option"}) {
    EXPECT_FALSE(HostUrlSchemeAllowed(refused)) << refused;
  }
  // The opener gets the address as one argument, never through a shell.
  EXPECT_EQ(HostUrlOpenCommand("http://x/a b;c"), (std::vector<std::string>{"xdg-open", "http://x/a b;c"}));
}

TEST_F(PlatformServicesTest, RefusedAddressAnswersOneAndReportsTheLaunchFailure) {
  for (const char* url : {"http://x/\"quoted\"", "ftp://host/file"}) {
    ClearErrors();
    EXPECT_EQ(OpenURL(url), 1.0) << url;
    EXPECT_EQ(LastError(), "Could not launch openUrl");
  }
}

TEST_F(PlatformServicesTest, LanguageCodesComeFromThePlatformTable) {
  const struct {
    const char* locale;
    const char* code;
  } cases[] = {{"da_DK.UTF-8", "da"}, {"cs_CZ", "cs"}, {"km_KH", "kh"}, {"nb_NO.UTF-8", "no"},
               {"xx_YY", "--"},       {"", "--"},      {"C", "--"}};
  for (const auto& c : cases) EXPECT_EQ(LanguageCodeFor(LocaleLanguagePart(c.locale)), c.code) << c.locale;
  EXPECT_EQ(LocaleCountryPart("de_at.UTF-8@euro"), "AT");
  EXPECT_EQ(LocaleCountryPart("C"), "");
}

}  // namespace
