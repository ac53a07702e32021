// The mission score object driven headless: the rank tables its Create
// builds, the per-frame tally, the final score and rank, and the save made
// when a won mission room is left without the results screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/GameFunctions.h"
#include "runtime/IO/Sandbox.h"
#include "tests/unit/ConsoleCaptureSupport.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;

namespace {

class ScoreSystemTest : public missiontest::MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    global[v::sys_showmode] = false;
    global[v::last_room] = 9999;
    global[v::current_mission_played] = 2;
    global[v::current_mode_played] = 0;
    global[v::score_type] = 0;
    global[v::score_roll_max_mult] = 2;
    global[v::won] = false;
    global[v::dfx_stage] = -1;
    global[v::objective] = "destroy";
    global[v::objective_progress] = 0;
    global[v::objective_goal] = 4;
    global[v::debug_collectstats] = 0;
    global[v::player_hp_finished] = 0;
    global[v::player_hp_max] = 100;
    for (int n = 0; n <= 50; ++n) {
      for (int mode = 0; mode <= 1; ++mode) {
        global[v::s_mission_rank][n][mode] = 7;
        global[v::s_mission_ace][n][mode] = 0;
        global[v::s_mission_complete][n][mode] = 0;
      }
    }
    score = Add(ob_scoresystem, "ob_scoresystem");
    tsl_Object_ob_scoresystem_Create_0(score, score);
  }
  void Step() { tsl_Object_ob_scoresystem_Step_0(score, score); }
  Instance Score() { return Of(score); }
  // Thresholds of mission 0, mode 0, by rank index: S+ first.
  void SetThresholds(std::initializer_list<double> fromTop) {
    const Slot tables[] = {v::rank_ss, v::rank_s, v::rank_a, v::rank_b, v::rank_c, v::rank_d};
    int rank = 0;
    for (double value : fromTop) Score()[tables[rank++]][0][0] = value;
  }

  CInstance* score = nullptr;
};

TEST_F(ScoreSystemTest, TheCreateBuildsTheRankTablesOfEveryMissionAndMode) {
  struct Case {
    const char* name;
    int mission, column;
    double ss, s, a, b, c, d, perfect;
  };
  const Case cases[] = {
      {"by time: rising from S+ to D", 2, 0, 3500, 4375, 5600, 7000, 8750, 10500, 3500},
      {"by score: falling from S+ to D", 0, 0, 4800, 4320, 3360, 2400, 1440, 720, 4000},
      {"New Game Plus, fractional D", 10, 1, 12867, 12867 * 0.9, 12867 * 0.7, 12867 * 0.5, 12867 * 0.3, 1930.05, 3350},
      {"by score in the campaign", 27, 0, 8080, 8080 * 0.9, 8080 * 0.7, 8080 * 0.5, 8080 * 0.3, 8080 * 0.15, 300000},
      {"by time in New Game Plus", 27, 1, 2700, 3375, 4320, 5400, 6750, 8100, 2700},
      {"campaign thresholds and default par in New Game Plus", 50, 1, 2000, 1800, 1400, 1000, 600, 300, 216000},
      {"no entry: the defaults", 44, 1, 4500, 2500, 2000, 1500, 1000, 500, 216000},
      {"set by hand", 22, 1, 80000, 74000, 68000, 62000, 56000, 50000, 10800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double expected[] = {c.ss, c.s, c.a, c.b, c.c, c.d, c.perfect};
    const Slot tables[] = {v::rank_ss, v::rank_s, v::rank_a, v::rank_b, v::rank_c, v::rank_d, v::perfect_time};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(Score()[tables[i]][c.mission][c.column].Real(), expected[i], 1e-6) << i;
  }
  EXPECT_EQ(global[v::score_timebonus].Real(), 10495) << "mission 2's D less 5";
  EXPECT_EQ(global[v::crank][6].Real(), 9000000000.0);
  EXPECT_EQ(Score()[v::prev_score_mult].Real(), 1);

  // The arcade mode and a mission number outside the tables start with no bonus.
  for (const auto& [mission, mode] : {std::pair{2, 2}, {77, 0}}) {
    global[v::current_mission_played] = mission;
    global[v::current_mode_played] = mode;
    tsl_Object_ob_scoresystem_Create_0(score, score);
    EXPECT_EQ(global[v::score_timebonus].Real(), 0) << mission << " " << mode;
  }
}

TEST_F(ScoreSystemTest, TheFinalScoringRanksAWonMissionOnce) {
  struct Case {
    const char* name;
    double type, result, hpFinished;
    double storedRank, storedAce;
    double rank, ace, bestRank;
  };
  const Case cases[] = {
      {"score 4500: A", 0, 4500, 50, 7, 0, 2, 0, 2},
      {"score exactly 4000: B", 0, 4000, 50, 7, 0, 3, 0, 3},
      {"score 900: below D", 0, 900, 50, 7, 0, 6, 0, 6},
      {"S+ at full health: ace 2", 0, 7000, 100, 7, 0, 0, 2, 0},
      {"below S+ at full health: ace 1", 0, 5500, 100, 7, 0, 1, 1, 1},
      {"a stored ace 2 is kept", 0, 5500, 100, 0, 2, 1, 2, 0},
      {"time 5000: A", 1, 5000, 50, 7, 0, 2, 0, 2},
      {"time exactly 3600: S", 1, 3600, 50, 7, 0, 1, 0, 1},
      {"time 11000: below D", 1, 11000, 50, 3, 0, 6, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    global[v::current_mission_played] = 0;
    tsl_Object_ob_scoresystem_Create_0(score, score);
    global[v::score_type] = c.type;
    if (c.type == 1) {
      SetThresholds({3600, 4500, 5760, 7200, 9000, 10800});
      global[v::score_time_frames] = c.result;
    } else {
      SetThresholds({6000, 5000, 4000, 3000, 2000, 1000});
      global[v::score_hit] = c.result;
      Score()[v::perfect_time][0][0] = 1;  // par time over: no time bonus
      global[v::score_time_frames] = 10;
    }
    global[v::player_hp_finished] = c.hpFinished;
    global[v::s_mission_rank][0][0] = c.storedRank;
    global[v::s_mission_ace][0][0] = c.storedAce;
    global[v::won] = true;
    Step();
    EXPECT_EQ(global[v::final_score].Real(), c.result);
    EXPECT_EQ(global[v::final_rank].Real(), c.rank);
    EXPECT_EQ(global[v::s_mission_ace][0][0].Real(), c.ace);
    EXPECT_EQ(global[v::s_mission_rank][0][0].Real(), c.bestRank);
    EXPECT_EQ(global[v::crank][0].Real(), c.type == 1 ? 3600 : 6000);
    EXPECT_EQ(global[v::crank][5].Real(), c.type == 1 ? 10800 : 1000);
    EXPECT_EQ(global[v::s_mission_complete][0][0].Real(), c.type == 1 ? 2 : 0);
    EXPECT_EQ(Score()[v::score_lock].Real(), 1);

    // Scored once: a later request changes nothing and stays set.
    global[v::score_hit] = 1e9;
    global[v::score_time_frames] = 1;
    Score()[v::set_score_now] = 1;
    Step();
    EXPECT_EQ(global[v::final_rank].Real(), c.rank);
    EXPECT_EQ(Score()[v::set_score_now].Real(), 1);
    global[v::won] = false;
  }
}

TEST_F(ScoreSystemTest, TheTallyDecaysTheMultipliersAndRunsTheClock) {
  // The lock: a rise in the rounded multiplier holds it 120 frames, a fall 30.
  struct Lock {
    double previous, now, timerAfter;
  };
  for (const Lock& lock : {Lock{2.3, 2.4, -1}, Lock{2.4, 2.6, 119}, Lock{2.6, 2.4, 29}}) {
    Score()[v::prev_score_mult] = lock.previous;
    Score()[v::mult_lock_timer] = 0;
    global[v::score_mult] = lock.now;
    Step();
    EXPECT_EQ(Score()[v::mult_lock_timer].Real(), lock.timerAfter) << lock.previous << " to " << lock.now;
  }
  // With the lock run out the multiplier falls by 0.002 + 0.001 per point above 1.
  for (const auto& [mult, after] : {std::pair{3.0, 2.996}, {2.0, 1.997}, {1.0, 1.0}, {0.5, 1.0}, {5.0, 3.0}}) {
    Score()[v::prev_score_mult] = mult;
    Score()[v::mult_lock_timer] = -10;
    global[v::score_mult] = mult;
    Step();
    EXPECT_NEAR(global[v::score_mult].Real(), after, 1e-9) << mult;
  }
  global[v::score_roll_mult] = 2;
  for (int frame = 0; frame < 250; ++frame) Step();
  EXPECT_EQ(global[v::score_roll_mult].Real(), 0);

  // The clock runs only while the started jet flies.
  CInstance* jet = Add(ob_player, "ob_player");
  for (Slot field : {v::dead, v::outro}) Of(jet)[field] = 0;
  Of(jet)[v::started] = 1;
  global[v::score_time_frames] = 0;
  Step();
  EXPECT_EQ(global[v::score_time_frames].Real(), 1);
  Of(jet)[v::dead] = true;
  Step();
  global[v::won] = true;
  Of(jet)[v::dead] = false;
  Score()[v::score_lock] = 1;
  Step();
  EXPECT_EQ(global[v::score_time_frames].Real(), 1);
}

TEST_F(ScoreSystemTest, PastParTimeAwardsShrinkAndTheBonusRunsOut) {
  global[v::current_mission_played] = 0;  // C 1440, par 4000 frames
  tsl_Object_ob_scoresystem_Create_0(score, score);
  struct Case {
    double frames, bonus, softlock;
  };
  for (const Case& c : {Case{0, 1440, 1}, Case{2000, 720, 1}, Case{4000, 0, 1}, Case{4001, 0, 1 - 1.0 / 1800}}) {
    global[v::time_penalty_softlock] = 1;
    global[v::score_time_frames] = c.frames;
    Step();
    EXPECT_NEAR(global[v::score_timebonus].Real(), c.bonus, 1e-9) << c.frames;
    EXPECT_NEAR(global[v::time_penalty_softlock].Real(), c.softlock, 1e-12) << c.frames;
  }
}

TEST_F(ScoreSystemTest, TheGoalProgressIsAShareBetween0And1) {
  Add(ob_player, "ob_player");
  world.AddObject(ob_hackspot.number, "ob_hackspot");
  struct Case {
    const char* objective;
    double progress, goal, expected;
  };
  for (const Case& c : {Case{"destroy", 3, 4, 0.75}, Case{"destroy", 9, 4, 1}, Case{"hack", 1, 1, 0}}) {
    global[v::objective] = c.objective;
    global[v::objective_progress] = c.progress;
    global[v::objective_goal] = c.goal;
    Step();
    EXPECT_EQ(global[v::defeat_sc_progress].Real(), c.expected) << c.objective << " " << c.progress;
  }
  // Two hack points, one half done and one untouched.
  for (double timer : {300.0, 0.0}) {
    CInstance* spot = Add(ob_hackspot, "ob_hackspot");
    Of(spot)[v::timer] = timer;
    Of(spot)[v::hack_time] = 10;
  }
  Step();
  EXPECT_EQ(global[v::defeat_sc_progress].Real(), 0.25);
}

class PostMissionSaveTest : public ScoreSystemTest {
 protected:
  void SetUp() override {
    ScoreSystemTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("post-mission-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    SetSaveAreaFolder((folder_.string() + "/").c_str());
    global[v::saveslot_selected] = "saveslot1.ini";
    global[v::sys_os] = 0;
    global[v::debug_ini_opens] = 0;
    global[v::dialogue_amount] = 50;
    global[v::sys_version] = "1.1.10";
    ini_open_custom("saveslot1.ini");
    sc_ini_save_initialize();
    ini_close();
    ini_open_custom("saveslot1.ini");
    sc_ini_save_load();
    ini_close();
  }
  void TearDown() override {
    SetSaveAreaFolder(nullptr);
    std::filesystem::remove_all(folder_);
    ScoreSystemTest::TearDown();
  }
  std::string Slot() const {
    std::ifstream file(folder_ / "saveslot1.ini");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string LeaveRoom() {
    OutputCapture capture;
    tsl_Object_ob_scoresystem_Other_5(score, score);
    return capture.console.All();
  }
  std::filesystem::path folder_;
};

TEST_F(PostMissionSaveTest, ASaveBeforeTheStartUpCountIsSetWritesNoStoryRowsAndEnds) {
  global[v::dialogue_amount] = Value();
  global[v::won] = true;
  ini_open_custom("saveslot1.ini");
  sc_ini_save();
  ini_close();
  global[v::dialogue_amount] = 50;
  EXPECT_NE(Slot().find("cs_seen_49_1"), std::string::npos) << "the rows the initialisation wrote are kept";
  ini_open_custom("saveslot1.ini");
  global[v::dialogue_amount] = "many";
  sc_ini_save_load();
  ini_close();
  SUCCEED() << "both ended";
}

TEST_F(PostMissionSaveTest, AWonMissionLeftWithoutTheResultsScreenIsSaved) {
  global[v::s_mission_rank][3][0] = 1;  // a new best rank to keep
  struct Case {
    const char* name;
    bool won, jetDead, resultsScreen, saves;
  };
  const Case cases[] = {
      {"not won", false, false, false, false},
      {"won, jet dead", true, true, false, false},
      {"won, jet alive", true, false, false, true},
      {"won, results screen saves for itself", true, false, true, false},
  };
  CInstance* jet = Add(ob_player, "ob_player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    global[v::won] = c.won;
    global[v::player_hp_finished] = 80;
    Of(jet)[v::dead] = c.jetDead;
    if (c.resultsScreen) Add(ob_victoryscreen, "ob_victoryscreen");
    const std::string before = Slot();
    const std::string log = LeaveRoom();
    EXPECT_EQ(log.find("POST-MISSION SAVE INITIALIZED") != std::string::npos, c.saves) << log;
    EXPECT_EQ(Slot() != before, c.saves);
    EXPECT_EQ(global[v::player_hp_finished].Real(), 0);
  }
}

}  // namespace
