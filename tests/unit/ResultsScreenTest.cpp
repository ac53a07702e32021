// The mission results screen driven headless: what its Create derives from
// the mission's result, the hold-to-continue of its Draw GUI, and the room
// its Begin Step leaves for.
#include <gtest/gtest.h>

#include "game/GameFunctions.h"
#include "runtime/IO/Input.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;
using missiontest::recorder;

namespace {

constexpr char kRoomGoto[] = "room_goto";
constexpr char kPlaySound[] = "audio_play_sound";
void FakeFalse(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(0); }
void FakeNothing(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {}

class ResultsScreenTest : public missiontest::MissionFixture {
 protected:
  static void SetUpTestSuite() {
    MissionFixture::SetUpTestSuite();
    using missiontest::PointLinkAt;
    PointLinkAt(FN_room_goto, "test_room_goto", missiontest::Record<kRoomGoto>);
    PointLinkAt(FN_audio_play_sound, "test_results_play", missiontest::Record<kPlaySound>);
    for (GameFunctionLink link : {FN_audio_stop_all, FN_audio_pause_sync_group, FN_audio_sound_gain,
                                  FN_audio_sound_pitch, FN_audio_stop_sound}) {
      PointLinkAt(link, "test_results_nothing", FakeNothing);
    }
    PointLinkAt(FN_audio_is_playing, "test_results_silent", FakeFalse);
  }
  void SetUp() override {
    MissionFixture::SetUp();
    IO_Init();
    IO_StartStep();
    global[v::objective] = "destroy";
    global[v::sys_sfx_volume] = 1;
    global[v::bgm_sg] = 0;
    global[v::sys_os] = 0;
    global[v::score_type] = 0;
    global[v::final_score] = 5000;
    global[v::final_rank] = 2;
    global[v::crank][0] = 6000;
    global[v::player_hp_finished] = 0;
    global[v::player_hp_max] = 30;
    global[v::won] = true;
    global[v::gamepadID] = 0;
    global[v::gamepad_select] = gp_face1;
    for (Slot part : {v::score_base, v::score_combo, v::score_counterattack, v::score_accuracy, v::score_weapon,
                      v::score_timebonus}) {
      global[part] = 0;
    }
    Add(lang, "lang");
    Of(Add(ob_objective, "ob_objective"))[v::show_surface] = true;
    world.AddObject(ob_part_spark.number, "ob_part_spark");
  }
  void TearDown() override {
    IO_Shutdown();
    MissionFixture::TearDown();
  }
  CInstance* MakeScreen() {
    CInstance* screen = Add(ob_victoryscreen, "ob_victoryscreen");
    tsl_Object_ob_victoryscreen_Create_0(screen, screen);
    return screen;
  }
};

TEST_F(ResultsScreenTest, TheCreateDerivesTheScreenFromTheMissionsResult) {
  struct Case {
    const char* name;
    const char* objective;
    double hpFinished, hpMax, finalRank;
    std::vector<double> hearts;
    double jingle, rankStop;
  };
  const Case cases[] = {
      {"no hit points left", "destroy", 0, 30, 6, {1, 0, 0}, 90, 0},
      {"12 hit points", "destroy", 12, 30, 2, {2, 0, 0}, 90, 4},
      {"full health, a boss", "boss", 30, 30, 0, {2, 2, 2}, 161, 6},
      {"the ace module", "destroy", 1, 1, 1, {1, 3, 0}, 90, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.Clear();
    global[v::objective] = c.objective;
    global[v::player_hp_finished] = c.hpFinished;
    global[v::player_hp_max] = c.hpMax;
    global[v::final_rank] = c.finalRank;
    Instance screen = Of(MakeScreen());
    std::vector<double> hearts;
    for (int i = 0; i < 3; ++i) hearts.push_back(screen[v::heart_frame][i].Real());
    EXPECT_EQ(hearts, c.hearts);
    EXPECT_EQ(screen[v::rank_stop].Real(), c.rankStop);
    EXPECT_EQ(recorder.Last(kPlaySound), (std::vector<double>{c.jingle, 1, 0}));
    EXPECT_EQ(recorder.Last(missiontest::kGameSetSpeed), (std::vector<double>{60, 0}));
    EXPECT_EQ(screen[v::alarm][0].Real(), 15) << "the music may start 15 steps on";
    EXPECT_EQ(screen[v::alarm][2].Real(), 1) << "the victory save runs in the next step";
  }
}

TEST_F(ResultsScreenTest, ARankTickThrowsMoreSparksAndPlaysAHigherTick) {
  // The unit world's objects carry no event table: the Create's own raise
  // of the tick is made here by hand, with the pitch the Create left.
  CInstance* made = MakeScreen();
  Instance screen = Of(made);
  screen[v::rank_tick_pitch] = 0.95;
  recorder.Clear();
  tsl_Object_ob_victoryscreen_Other_11(made, made);
  EXPECT_EQ(instance_number(ob_part_spark).Real(), 27) << "20 + 6.5 sparks, rounded up";
  EXPECT_TRUE(recorder.calls[kPlaySound].empty()) << "the first burst plays no tick";
  screen[v::rank_stop] = 2;
  tsl_Object_ob_victoryscreen_Other_11(made, made);
  EXPECT_EQ(instance_number(ob_part_spark).Real(), 27 + 33);
  EXPECT_EQ(recorder.Last(kPlaySound), (std::vector<double>{186, 0, 0}));
  EXPECT_NEAR(screen[v::rank_tick_pitch].Real(), 0.99, 1e-9);
  EXPECT_EQ(screen[v::sparkspeed_add].Real(), 3);
}

TEST_F(ResultsScreenTest, HoldingSpaceFromFrame91LeavesForTheCampaignOnItsSixtyNinthFrame) {
  CInstance* made = MakeScreen();
  Instance screen = Of(made);
  recorder.Clear();
  for (int frame = 1; frame <= 90; ++frame) tsl_Object_ob_victoryscreen_Draw_64(made, made);
  IO_OnKeyDown(32, false);
  IO_StartStep();
  int frames = 0;
  while (screen[v::goto_next_room].Real() == 0 && frames < 200) {
    tsl_Object_ob_victoryscreen_Step_1(made, made);
    EXPECT_TRUE(recorder.calls[kRoomGoto].empty()) << "nothing before the hold is complete";
    tsl_Object_ob_victoryscreen_Draw_64(made, made);
    ++frames;
  }
  EXPECT_EQ(frames, 69);
  EXPECT_EQ(screen[v::continue_timer].Real(), 64);

  struct Case {
    const char* name;
    double mission, queue, seen;
    bool showMode;
    double room;  // -1: the conversation is set up instead
  };
  const Case cases[] = {
      {"no conversation pending", 7, -1, 0, false, 1},
      {"the pending conversation was seen", 7, 3, 1, false, 1},
      {"mission 50: the alternative opening", 50, -1, 0, false, 6},
      {"show mode stops after mission 45", 45, -1, 0, true, 14},
      {"mission 24 before its last cutscene", 24, -1, 0, false, 17},
      {"a new conversation goes to the conversation room", 7, 3, 0, false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.Clear();
    global[v::current_mission_played] = c.mission;
    global[v::current_mode_played] = 0;
    global[v::dialogue_queue] = c.queue;
    global[v::story_dialogue][3][0] = c.seen;
    global[v::seen_last_cutscene][0] = 0;
    global[v::sys_showmode] = c.showMode;
    tsl_Object_ob_victoryscreen_Step_1(made, made);
    if (c.room >= 0) {
      EXPECT_EQ(recorder.Last(kRoomGoto), (std::vector<double>{c.room}));
    } else {
      EXPECT_TRUE(recorder.calls[kRoomGoto].empty());
    }
  }
  // The last case's conversation set its own sheet.
  EXPECT_EQ(global[v::dialogue_sheet], "Dialogue/serpent.csv");
}

TEST_F(ResultsScreenTest, ATapOrAHoldBeforeTheDelayDoesNotContinue) {
  CInstance* made = MakeScreen();
  Instance screen = Of(made);
  IO_OnKeyDown(32, false);
  IO_StartStep();
  for (int frame = 1; frame <= 90; ++frame) tsl_Object_ob_victoryscreen_Draw_64(made, made);
  EXPECT_EQ(screen[v::continue_timer].Real(), -5) << "held through the delay: nothing counted";
  tsl_Object_ob_victoryscreen_Draw_64(made, made);
  EXPECT_EQ(screen[v::continue_timer].Real(), -4);
  IO_OnKeyUp(32);
  IO_StartStep();
  for (int frame = 0; frame < 5; ++frame) tsl_Object_ob_victoryscreen_Draw_64(made, made);
  EXPECT_EQ(screen[v::continue_timer].Real(), -5) << "a tap decays again";
  EXPECT_EQ(screen[v::goto_next_room].Real(), 0);
}

}  // namespace
