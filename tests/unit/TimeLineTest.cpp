// Time lines: moment edits and lookups, the table, the "TMLN" chunk from
// hand-laid bytes and from the writer, and the step's time-line pass.
#include "runtime/Timeline/TimeLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gamedata/tool/TimelineChunkWriter.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Run/GameData.h"
#include "runtime/Script/Script.h"
#include "tests/support/GameDataFixtures.h"
#include "tests/unit/EventTestSupport.h"

namespace {

std::vector<int32_t> TimesOf(const CTimeLine& line) {
  std::vector<int32_t> times;
  for (int32_t i = 0; i < line.GetMomentCount(); ++i) times.push_back(line.GetMomentTime(i));
  return times;
}

TEST(TimeLineMomentTest, MomentsStayInTimeOrderThroughEdits) {
  CTimeLine line;
  line.AddMoment(50, 1);
  line.AddMoment(10, 2);
  line.AddMoment(30, 5);
  EXPECT_EQ(TimesOf(line), (std::vector<int32_t>{10, 30, 50}));
  EXPECT_EQ(line.GetMomentEvent(1), 11u) << "script 5 as 5 x 2 + 1";
  line.AddMoment(30, 7);
  EXPECT_EQ(line.GetMomentEvent(1), 11u) << "an existing time is left alone";
  line.SetMomentScript(30, 7);
  EXPECT_EQ(line.GetMomentEvent(1), 15u);
  line.DeleteMoment(40);
  EXPECT_EQ(line.GetMomentCount(), 3);
  line.DeleteMoment(30);
  EXPECT_EQ(TimesOf(line), (std::vector<int32_t>{10, 50}));
  line.DeleteMoment(99);
  EXPECT_EQ(line.GetMomentCount(), 2);
  EXPECT_EQ(line.GetMomentEvent(5), 0u);
  EXPECT_EQ(line.GetMomentTime(-1), 0);
  EXPECT_EQ(line.FindMoment(50), 1);
  EXPECT_EQ(line.FindMoment(51), -1);

  const struct {
    double position;
    int32_t first, last;
  } lookups[] = {{5, 0, -1}, {10, 0, 0}, {11, 1, 0}, {49.5, 1, 0}, {60, 2, 1}};
  for (const auto& l : lookups) {
    EXPECT_EQ(line.FirstMomentFrom(l.position), l.first) << l.position;
    EXPECT_EQ(line.LastMomentUpTo(l.position), l.last) << l.position;
  }
  CTimeLine empty;
  EXPECT_EQ(empty.FirstMomentFrom(3), 0);
  EXPECT_EQ(empty.LastMomentUpTo(3), -1);
}

class TimeLineTableTest : public ::testing::Test {
 protected:
  void SetUp() override { TimeLine_FreeAll(); }
  void TearDown() override { TimeLine_FreeAll(); }
};

TEST_F(TimeLineTableTest, SlotsKeepTheirIndices) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TimeLine_Add(), i);
  EXPECT_EQ(TimeLine_Add(), 3);
  EXPECT_STREQ(GetTimeLineName(3), "__newtimeline3");
  EXPECT_TRUE(TimeLine_Delete(1));
  EXPECT_FALSE(TimeLine_Exists(1));
  EXPECT_STREQ(GetTimeLineName(1), "<undefined>");
  EXPECT_NE(GetTimeLine(2), nullptr) << "later slots do not move";
  EXPECT_EQ(TimeLine_Find("__newtimeline2"), 2);
  EXPECT_EQ(TimeLine_Count(), 3);
  EXPECT_EQ(GetTimeLineCount(), 4);
  EXPECT_TRUE(TimeLine_Prepare());
}

// --- The chunk -------------------------------------------------------------------

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

bool LoadTimeLineChunk(std::vector<uint8_t>& image, uint32_t payloadOffset, uint32_t payloadLength) {
  const DataView view(image.data(), uint32_t(image.size()));
  Chunk chunk{CHUNK_TMLN, payloadOffset, DataView()};
  view.Sub(payloadOffset, payloadLength, chunk.payload);
  return TimeLine_LoadChunk(chunk, view);
}

// Laid out by hand: slots {record at 12, empty}; the record names
// "tl_a" and holds two moments at 5 and 20, whose action lists follow.
std::vector<uint8_t> HandMadeTimeLineImage() {
  std::vector<uint8_t> image(64, 0);
  PutU32(image, 0, 2);
  PutU32(image, 4, 12);
  PutU32(image, 8, 0);
  PutU32(image, 12, 56);  // name
  PutU32(image, 16, 2);   // moments
  PutU32(image, 20, 5);
  PutU32(image, 24, 36);  // action list of moment 0
  PutU32(image, 28, 20);
  PutU32(image, 32, 44);
  PutU32(image, 36, 0);  // no actions
  PutU32(image, 40, 0);
  PutU32(image, 44, 0);
  PutU32(image, 48, 0);
  std::memcpy(&image[56], "tl_a", 5);
  return image;
}

TEST_F(TimeLineTableTest, ReadsAHandMadeChunkAndRefusesDamagedOnes) {
  std::vector<uint8_t> image = HandMadeTimeLineImage();
  ASSERT_TRUE(LoadTimeLineChunk(image, 0, 12));
  EXPECT_EQ(GetTimeLineCount(), 2);
  EXPECT_FALSE(TimeLine_Exists(1));
  EXPECT_STREQ(GetTimeLineName(1), "<undefined>");
  ASSERT_EQ(TimeLine_Find("tl_a"), 0);
  EXPECT_EQ(TimesOf(*GetTimeLine(0)), (std::vector<int32_t>{5, 20}));
  EXPECT_NE(GetTimeLine(0)->GetMomentEvent(0), 0u) << "loaded moments hold their event";

  const struct {
    const char* what;
    size_t at;
    uint32_t value;
  } damages[] = {{"slots past the chunk", 0, 99},
                 {"moments past the file", 16, 1000},
                 {"negative moment count", 16, 0x80000000},
                 {"an action list past the file", 32, 62},
                 {"a name past the file", 12, 500}};
  for (const auto& d : damages) {
    std::vector<uint8_t> damaged = HandMadeTimeLineImage();
    PutU32(damaged, d.at, d.value);
    EXPECT_FALSE(LoadTimeLineChunk(damaged, 0, 12)) << d.what;
    EXPECT_EQ(GetTimeLineCount(), 0) << d.what;
  }
}

TEST_F(TimeLineTableTest, TheWritersChunkReadsBack) {
  datawriter::GameDescription game = fixtures::MinimalGame();
  datawriter::TimelineDescription line;
  line.name = "tl_wave";
  line.moments = {{0, -1}, {15, -1}, {60, -1}};
  datawriter::AddTimelineChunk(game, {std::nullopt, line});
  std::vector<uint8_t> image = fixtures::WriteImage(game);
  const std::optional<fixtures::ChunkLocation> where = fixtures::FindChunk(image, "TMLN");
  ASSERT_TRUE(where.has_value());
  ASSERT_TRUE(LoadTimeLineChunk(image, where->payloadOffset, where->payloadLength));
  EXPECT_FALSE(TimeLine_Exists(0));
  EXPECT_EQ(TimeLine_Find("tl_wave"), 1);
  EXPECT_EQ(TimesOf(*GetTimeLine(1)), (std::vector<int32_t>{0, 15, 60}));
}

// --- The step's pass ------------------------------------------------------------------

class TimeLinePassTest : public eventtest::ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    TimeLine_FreeAll();
    // Scripts 0..3 run the logging handlers 0..3.
    Script_SetNamesForTesting({"scr_0", "scr_1", "scr_2", "scr_3"});
    for (int i = 0; i < 4; ++i) GetScript(i)->compiled = &eventtest::kHandlerTable[size_t(i)];
    MakeObject(0, "obj_clock");
    SetCurrentRoom(&room_);
    line_ = TimeLine_Add();
    CTimeLine* line = GetTimeLine(line_);
    line->AddMoment(0, 0);
    line->AddMoment(2, 1);
    line->AddMoment(3, 2);
    line->AddMoment(6, 3);
    clock_ = room_.CreateInstance(0, 0, 0);
    clock_->SetTimelineIndex(line_);
    clock_->instanceFlags |= INSTANCE_TIMELINE_RUNNING;
  }
  void TearDown() override {
    room_.Clear();
    SetCurrentRoom(nullptr);
    TimeLine_FreeAll();
    Script_Init();
    ObjectFixture::TearDown();
  }
  // Runs `steps` passes; answers the handlers in the order they ran.
  std::vector<int> Run(int steps) {
    eventtest::Log().clear();
    for (int i = 0; i < steps; ++i) ProcessTimelines();
    return eventtest::LoggedHandlers();
  }
  CRoom room_;
  int32_t line_ = -1;
  CInstance* clock_ = nullptr;
};

TEST_F(TimeLinePassTest, MomentsRunInOrderAtTheSpeedGiven) {
  EXPECT_EQ(Run(3), (std::vector<int>{0, 1})) << "positions 0, 1, 2";
  EXPECT_EQ(eventtest::Log()[1].type, EVENT_TIME_LINE);
  EXPECT_EQ(eventtest::Log()[1].number, 2) << "the moment's time is the event number";
  clock_->SetTimelineSpeed(2.0f);
  EXPECT_EQ(Run(2), (std::vector<int>{2, 3})) << "3 then [5, 7) holds 6";
  EXPECT_EQ(Run(3), (std::vector<int>{})) << "past the end, no loop";
}

TEST_F(TimeLinePassTest, LoopingStartsAgainAfterTheLastMoment) {
  clock_->instanceFlags |= INSTANCE_TIMELINE_LOOPS;
  clock_->SetTimelineSpeed(3.0f);
  // [0, 3), [3, 6), [6, 9); then 9 is past the last moment: back to 0.
  EXPECT_EQ(Run(4), (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST_F(TimeLinePassTest, BackwardsRunsTheMomentsLastFirst) {
  clock_->SetTimelinePosition(7.0f);
  clock_->SetTimelineSpeed(-5.0f);
  EXPECT_EQ(Run(1), (std::vector<int>{3, 2})) << "(2, 7]: 6 then 3";
}

}  // namespace
