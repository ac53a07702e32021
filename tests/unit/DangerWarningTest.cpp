// The rocket and wrong-way warning controller driven headless: the stage
// ends when no rocket is near, each stage loops its own warning at its own
// gain, the all-clear plays once, and the side strips raise the wrong way.
#include <gtest/gtest.h>

#include <set>

#include "game/GameFunctions.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;

namespace {

// The sound device as the warnings see it: which sounds play, their gains.
struct FakeAudio {
  std::set<int> playing;
  std::map<int, double> gain;
  std::vector<int> started;
} audio;

void FakePlay(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  audio.playing.insert(KVGI32(args, 0));
  audio.started.push_back(KVGI32(args, 0));
  result = MakeRealValue(1);
}
void FakeIsPlaying(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(audio.playing.count(KVGI32(args, 0)) ? 1 : 0);
}
void FakeStop(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { audio.playing.erase(KVGI32(args, 0)); }
void FakeGain(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  audio.gain[KVGI32(args, 0)] = KVGR(args, 1);
}

class DangerWarningTest : public missiontest::MissionFixture {
 protected:
  static void SetUpTestSuite() {
    MissionFixture::SetUpTestSuite();
    missiontest::PointLinkAt(FN_audio_play_sound, "test_audio_play_sound", FakePlay);
    missiontest::PointLinkAt(FN_audio_is_playing, "test_audio_is_playing", FakeIsPlaying);
    missiontest::PointLinkAt(FN_audio_stop_sound, "test_audio_stop_sound", FakeStop);
    missiontest::PointLinkAt(FN_audio_sound_gain, "test_audio_sound_gain", FakeGain);
  }
  void SetUp() override {
    MissionFixture::SetUp();
    audio = FakeAudio{};
    global[v::won] = false;
    global[v::sys_sfx_volume] = 0.5;
    world.room.width = 5000;
    jet = Add(ob_player, "ob_player", 2500, 1000);
    world.AddObject(ob_enemy1_rocket.number, "ob_enemy1_rocket",
                    world.AddObject(ob_enemy_rocket_papa.number, "ob_enemy_rocket_papa"));
    control = Add(ob_dangercontrol, "ob_dangercontrol", 2500, 1000);
    tsl_Object_ob_dangercontrol_Create_0(control, control);
  }
  void EndStep() { tsl_Object_ob_dangercontrol_Step_2(control, control); }

  CInstance* jet = nullptr;
  CInstance* control = nullptr;
};

TEST_F(DangerWarningTest, EachStageLoopsItsWarningAndTheEndPlaysTheAllClear) {
  EndStep();
  EXPECT_TRUE(audio.started.empty()) << "no all-clear at mission start";

  // A near rocket: the rockets set the stage; each stage has its own loop.
  CInstance* rocket = Add(ob_enemy1_rocket, "ob_enemy1_rocket", 2600, 1000);
  const double gains[] = {0.3, 0.6, 0.9, 1};
  for (int stage = 1; stage <= 4; ++stage) {
    global[v::danger_stage] = stage;
    EndStep();
    EXPECT_EQ(audio.playing, (std::set<int>{36 + stage})) << stage;
    EXPECT_DOUBLE_EQ(audio.gain[36 + stage], 0.5 * gains[stage - 1]) << stage;
  }

  // The rocket flies off past 1500 px: the warning ends (5), the loop keeps
  // playing until the HUD turns 5 into 0; then the all-clear, once.
  Of(rocket)[v::x] = 2500 + 2000;  // through the accessor: its bounding box moves too
  EndStep();
  EXPECT_EQ(global[v::danger_stage].Real(), 5);
  EXPECT_EQ(audio.playing, (std::set<int>{40}));
  global[v::danger_stage] = 0;
  audio.started.clear();
  EndStep();
  EndStep();
  EXPECT_EQ(audio.started, (std::vector<int>{111}));
  EXPECT_EQ(audio.gain[111], 0.5);
  EXPECT_EQ(audio.playing, (std::set<int>{111}));
}

TEST_F(DangerWarningTest, WithNoRocketTheWarningEndsAndAWinSilencesIt) {
  global[v::danger_stage] = 2;
  EndStep();
  EXPECT_EQ(global[v::danger_stage].Real(), 5) << "no rocket near";

  // A boss locks the stage: never 5 here, but a win still ends it at once.
  global[v::danger_stage] = 3;
  global[v::lock_danger] = 1;
  EndStep();
  EXPECT_EQ(global[v::danger_stage].Real(), 3);
  EXPECT_EQ(audio.playing.count(39), 1u);
  global[v::won] = true;
  EndStep();
  EXPECT_EQ(global[v::danger_stage].Real(), 0);
  EXPECT_EQ(audio.playing, (std::set<int>{111}));
}

TEST_F(DangerWarningTest, TheSideStripsRaiseTheWrongWayWarning) {
  struct Case {
    double x;
    double stage;
    const char* side;
  };
  const Case path[] = {
      {2500, 0, "left"},  {960, 0, "left"},   {959, 1, "left"},   {2500, 2, "left"},
      {4041, 1, "right"}, {4040, 1, "right"}, {3000, 2, "right"}, {4100, 1, "right"},
  };
  for (const Case& c : path) {
    jet->x = float(c.x);
    EndStep();
    EXPECT_EQ(global[v::wrongway_stage].Real(), c.stage) << c.x;
    EXPECT_EQ(global[v::wrongway_side], c.side) << c.x;
  }
  EXPECT_EQ(control->x, 4100.0f) << "the controller follows the jet";
}

}  // namespace
